#pragma once

// The shared behaviour of the pages that edit one record of an operation (EditorPage.qml): the
// title, the form's values, saving behind the overlay "Speichern..." and deleting behind the
// standard prompt. A page's controller derives from it and states only its own part: the
// heading, its log tags, the values it starts with, when it refuses to save, and its requests.
//
// Saving: the view's form may stop first (with the toast invalidFormMessage() when there is
// one), then refusal() (silently or with an error toast); then submit() runs behind the overlay.
// Its value is the page's result: the toast "Gespeichert" and the page closes with it. A
// failure of submit() is logged under saveTag() and answered with "Fehler beim Speichern"; the
// page stays open with the entered values.
//
// Deleting, only while an existing record is edited: the prompt "Löschen?", then erase() behind
// the overlay "Löschen..."; on success the page closes without a toast and without a result, a
// failure is logged under deleteTag() and answered with "Fehler beim Löschen".
//
// submit() and erase() run to their end even when the page closes meanwhile (a save half done
// is worse than a page that is gone): they take what they need from the page before their
// first await and do not touch it after.

#include "launcher.h"
#include "local_operation_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace torvel {

class EditorPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each editor page creates the controller of its own kind.")
    // The route's argument map, handed over once by the view when it is complete.
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    // "<heading>: <operation title> - Dokumentation"
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    // An existing record is edited: the view offers "Löschen".
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
    // The form's values by key; the fields read theirs and write it back with setValue.
    Q_PROPERTY(QVariantMap values READ values NOTIFY valuesChanged)
public:
    const QVariantMap &arguments() const { return m_arguments; }
    // Takes "operation" (a LocalOperation) and lets the page start with opened(). Only the first
    // call counts: a page opens once.
    void setArguments(const QVariantMap &arguments);

    QString title() const;
    bool editing() const { return m_editing; }
    const LocalOperation &operation() const { return m_operation; }

    const QVariantMap &values() const { return m_values; }
    QString text(const QString &key) const { return m_values.value(key).toString(); }
    Q_INVOKABLE void setValue(const QString &key, const QVariant &value);

    // The view's actions, after the form was validated ("Speichern") and after "Löschen".
    Q_INVOKABLE void save() { launch(this, saveRecord()); }
    Q_INVOKABLE void remove() { launch(this, deleteRecord()); }

    // The view's form did not validate ("Speichern" or the last field's submit): the fields show
    // their messages, and the page adds the toast invalidFormMessage() when it has one.
    Q_INVOKABLE void formInvalid();

    // The steps behind them; awaited directly by tests.
    QCoro::Task<void> saveRecord();
    QCoro::Task<void> deleteRecord();

signals:
    void argumentsChanged();
    void titleChanged();
    void editingChanged();
    void valuesChanged();

protected:
    explicit EditorPageController(QObject *parent = nullptr);

    // The page has its arguments: fill the values (setValues) and start loading what the form
    // offers (launch(this, ...)).
    virtual void opened(const QVariantMap &arguments) { Q_UNUSED(arguments) }

    // "Fahrzeug hinzufügen", "Stammdaten bearbeiten", ...
    virtual QString heading() const = 0;
    // The log tags of a failed save and a failed delete.
    virtual QString saveTag() const = 0;
    virtual QString deleteTag() const { return QString(); }

    // Whether the save stops before anything is sent: nothing goes on, an empty text stops
    // silently, any other text stops with that error toast.
    virtual std::optional<QString> refusal() const { return std::nullopt; }
    // The error toast when the form does not validate; empty: none, the fields' messages say it.
    virtual QString invalidFormMessage() const { return QString(); }

    // The save's requests; the value is the result the page closes with.
    virtual QCoro::Task<QVariant> submit() = 0;
    // The delete's request; an editor that sets editing overrides it (and deleteTag).
    virtual QCoro::Task<void> erase();

    void setEditing(bool editing);
    void setValues(const QVariantMap &values);

private:
    QVariantMap m_arguments;
    bool m_opened = false;
    LocalOperation m_operation;
    bool m_editing = false;
    QVariantMap m_values;
};

}  // namespace torvel
