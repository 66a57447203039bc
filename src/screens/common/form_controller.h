#pragma once

// The values of a form and their fields, declared once here in C++: each field's key (the JSON
// key it is saved under), caption, kind, whether it is required (with its message) and what
// the view offers for it. The views (EditorPage, SheetForm) place the fields by key, or make
// them all from the declaration; every field reads its caption, kind and message from it, shows
// values[key] and writes back with setValue. A value for a key that is not declared is refused
// with a warning. validate() checks the required fields and the date-time bounds and gives
// each failing field its message in errors; a change of a value takes its error away.
//
// A form opens once: the controller takes the first arguments the view hands it (PageController
// reads the operation from them), and then opened() lets the page start.

#include "page_controller.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace torvel {

struct FormField {
    enum Kind {
        Text,
        Number,     // a text typed on a numeric keyboard
        MultiLine,  // grows from minLines; Ctrl+Enter is its Enter
        DateTime,   // a QDateTime, or nothing while unset; bounded by bounds[key]
        PickList,   // one of offers[key] by its "value"
        Switch,     // a bool
        Email,      // a one-line text typed on the keyboard for e-mail addresses; any text is taken
        Info,       // read-only: shows its hint (which setHint may change later), holds no value
    };

    QString key{};
    QString caption{};
    Kind kind = Text;
    QString requiredMessage{};  // the message of a required field left empty; empty: optional
    QString hint{};             // the placeholder; empty: the caption
    bool readOnly = false;      // filled by picking from offers[key] only
    int minLines = 1;
    bool submitsOnEnter = true;  // false: Enter does nothing in this field
    bool masked = false;         // each typed character shows as "•" (copying it is refused)

    bool required() const { return !requiredMessage.isEmpty(); }
};

class FormController : public torvel::PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each page or sheet creates the controller of its own kind.")
    // The declared fields in order: [{key, caption, kind ("text", "number", "multiLine",
    // "dateTime", "pickList", "switch", "email", "info"), hint, message, readOnly, minLines,
    // submitsOnEnter, masked}].
    Q_PROPERTY(QVariantList fields READ fieldsForView CONSTANT)
    // The hint of every field by key: the declared one (or the caption) until setHint changes it.
    Q_PROPERTY(QVariantMap hints READ hints NOTIFY hintsChanged)
    Q_PROPERTY(QVariantMap values READ values NOTIFY valuesChanged)
    // The message of each field that did not validate, by key.
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY errorsChanged)
    // What a pick list or a text field's suggestions offer, by key: [{value, title?}].
    Q_PROPERTY(QVariantMap offers READ offers NOTIFY offersChanged)
    // The limits of the date-time fields, by key: {minimum, maximum} (either may be missing).
    Q_PROPERTY(QVariantMap bounds READ bounds NOTIFY boundsChanged)
public:
    const QList<FormField> &fields() const { return m_fields; }
    // The declaration of the key; a key that is not declared gives nothing and a warning.
    Q_INVOKABLE QVariantMap field(const QString &key) const;

    const QVariantMap &values() const { return m_values; }
    QString text(const QString &key) const { return m_values.value(key).toString(); }
    std::optional<QDateTime> dateTime(const QString &key) const;
    // Takes a declared key's value in its kind's form (QML dates become local date-times, an
    // invalid date unsets); refuses an undeclared key with a warning.
    Q_INVOKABLE void setValue(const QString &key, const QVariant &value);

    const QVariantMap &errors() const { return m_errors; }
    const QVariantMap &hints() const { return m_hints; }
    const QVariantMap &offers() const { return m_offers; }
    const QVariantMap &bounds() const { return m_bounds; }

    // Checks every field; the failing ones get their message in errors. True when all pass.
    bool validate();

signals:
    void valuesChanged();
    void errorsChanged();
    void hintsChanged();
    void offersChanged();
    void boundsChanged();

protected:
    FormController(QList<FormField> fields, QObject *parent);

    // opened(arguments): the arguments are there; fill the values and start loading what the
    // form offers.
    // Whether the field counts now; a field that does not (the arrival while its switch is off)
    // is not validated.
    virtual bool counts(const QString &key) const
    {
        Q_UNUSED(key)
        return true;
    }
    // The limits a date-time field is checked against when the form is saved: the shown ones
    // (bounds[key]) unless a form compares its fields with each other beyond them.
    virtual QVariantMap limitsOnSave(const QString &key) const { return m_bounds.value(key).toMap(); }
    // Replaces the values; keys that are not declared are refused with a warning.
    void setValues(const QVariantMap &values);
    void setOffers(const QString &key, const QVariantList &offers);
    // Replaces a declared field's hint (empty: the caption), such as an Info field's once what it
    // tells has loaded; the text field shows the new one.
    void setHint(const QString &key, const QString &hint);
    void setBounds(const QString &key, const std::optional<QDateTime> &minimum, const std::optional<QDateTime> &maximum);

private:
    const FormField *declared(const QString &key) const;
    QVariant normalised(const FormField &field, const QVariant &value) const;
    QString fieldError(const FormField &field) const;
    QVariantList fieldsForView() const;
    void refuse(const QString &key) const;

    const QList<FormField> m_fields;
    QVariantMap m_values;
    QVariantMap m_errors;
    QVariantMap m_hints;
    QVariantMap m_offers;
    QVariantMap m_bounds;
};

}  // namespace torvel
