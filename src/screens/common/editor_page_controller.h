#pragma once

// The shared behaviour of the pages that edit one record of an operation (EditorPage.qml): the
// title, the form's declared fields and values (FormController), the record being edited,
// saving behind the overlay "Speichern..." and deleting behind the standard prompt. A page's
// controller derives from it and states only its own part: its fields, the kind of record it
// edits (argument key, noun, collection), its log tags, the values it starts with, when it
// refuses to save, and its request.
//
// Saving: the fields validate first (each failing one shows its message, and the page adds the
// toast invalidFormMessage() when it has one), then refusal() (silently or with an error toast);
// then submit() runs behind the overlay.
// Its value is the page's result: the toast "Gespeichert" and the page closes with it. A
// failure of submit() is logged under saveTag() and answered with "Fehler beim Speichern"; the
// page stays open with the entered values.
//
// An editor whose save the user is not to wait for states its saveMode(): quiet (no overlay and
// no toast; a failure keeps the page open and shows nothing) or withoutWaiting (submit() starts
// its writes and the page closes at once with its value).
//
// Deleting, while canDelete() (an existing record is edited, unless the editor says otherwise):
// the prompt "Löschen?" with deleteQuestion(), then erase() (the record's DELETE through the record writer) behind
// the overlay "Löschen..."; on success the page closes without a toast and without a result, a
// failure is logged under deleteTag() and answered with "Fehler beim Löschen".
//
// submit() and erase() run to their end even when the page closes meanwhile (a save half done
// is worse than a page that is gone): they take what they need from the page before their
// first await and do not touch it after.

#include "form_controller.h"
#include "http_helper.h"
#include "launcher.h"

#include <QCoro/QCoroTask>
#include <QMetaType>

#include <optional>

namespace torvel {

// The record an editor adds or changes: the key of the route's arguments it comes under, its
// type, the noun of the heading ("Adresse" gives "Adresse hinzufügen" / "Adresse bearbeiten")
// and the server's collection of such records, which its deletion addresses.
struct EditedRecord {
    QString argumentKey;
    QString noun;
    URLType collection;
    QMetaType type;
    QString (*idOf)(const QVariant &record) = nullptr;
};

template<typename Record>
EditedRecord recordKind(QString argumentKey, QString noun, URLType collection)
{
    return {std::move(argumentKey), std::move(noun), collection, QMetaType::fromType<Record>(),
            [](const QVariant &record) { return record.value<Record>().id; }};
}

class EditorPageController : public torvel::FormController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each editor page creates the controller of its own kind.")
    // An existing record is edited.
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
    // The view offers "Löschen".
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY editingChanged)
public:
    enum class SaveMode {
        shown,           // behind the overlay "Speichern...", with "Gespeichert" or "Fehler beim Speichern"
        quiet,           // the same without overlay and toasts: a failure shows nothing
        withoutWaiting,  // submit() starts its writes; the page closes at once
    };

    // "<heading>: <operation title> - Dokumentation"; an editor whose title reads otherwise
    // overrides it.
    QString title() const override;
    bool editing() const { return m_editing; }
    // Whether "Löschen" is offered: while an existing record is edited.
    virtual bool canDelete() const { return m_editing; }

    // The view's actions: "Speichern" (and the last field's Enter), "Löschen".
    Q_INVOKABLE void save() { launch(this, saveRecord()); }
    Q_INVOKABLE void remove() { launch(this, deleteRecord()); }

    // The steps behind them; awaited directly by tests.
    QCoro::Task<void> saveRecord();
    QCoro::Task<void> deleteRecord();

signals:
    void editingChanged();

protected:
    EditorPageController(QList<FormField> fields, QObject *parent);

    // The record this editor adds or edits; an editor of the operation itself sets none.
    void setRecordKind(EditedRecord kind) { m_kind = std::move(kind); }
    // The edited record from the route's arguments; nothing while one is added.
    template<typename Record>
    std::optional<Record> editedRecord() const
    {
        if (!m_editing)
            return std::nullopt;
        return m_record.value<Record>();
    }
    // The edited record's id; nothing while one is added.
    std::optional<QString> editedId() const;

    // "<noun> hinzufügen" / "<noun> bearbeiten"; an editor without record kind names its own.
    virtual QString heading() const;
    // The log tags of a failed save and a failed delete.
    virtual QString saveTag() const = 0;
    virtual QString deleteTag() const { return QString(); }

    // Whether the save stops after the fields validated and before anything is sent: nothing
    // goes on, an empty text stops silently, any other text stops with that error toast.
    virtual std::optional<QString> refusal() const { return std::nullopt; }
    // The error toast when a field does not validate; empty: none, the fields' messages say it.
    virtual QString invalidFormMessage() const { return QString(); }
    virtual SaveMode saveMode() const { return SaveMode::shown; }

    // The save's requests; the value is the result the page closes with.
    virtual QCoro::Task<QVariant> submit() = 0;
    // The delete prompt's question; an editor of another kind of thing names its own.
    virtual QString deleteQuestion() const;
    // The delete's request: the edited record's DELETE.
    virtual QCoro::Task<void> erase();
    // The record was deleted: the page closes.
    virtual void deleted();

private:
    void received(const QVariantMap &arguments) override;

    std::optional<EditedRecord> m_kind;
    QVariant m_record;
    bool m_editing = false;
};

}  // namespace torvel
