#include "form_controller.h"

#include "debug_helper.h"
#include "format_helper.h"

#include <QtDebug>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {
// The kind as the views name it.
QString kindName(FormField::Kind kind)
{
    switch (kind) {
    case FormField::Text:
        return u"text"_s;
    case FormField::Number:
        return u"number"_s;
    case FormField::MultiLine:
        return u"multiLine"_s;
    case FormField::DateTime:
        return u"dateTime"_s;
    case FormField::PickList:
        return u"pickList"_s;
    case FormField::Switch:
        return u"switch"_s;
    case FormField::Email:
        return u"email"_s;
    case FormField::Info:
        return u"info"_s;
    }
    return QString();
}

// The hint a field shows: its own, else its caption.
QString shownHint(const FormField &field, const QString &hint)
{
    return hint.isEmpty() ? field.caption : hint;
}
}  // namespace

FormController::FormController(QList<FormField> fields, QObject *parent)
    : PageController(parent, Opening::once), m_fields(std::move(fields))
{
    for (const FormField &field : m_fields) {
        if (field.kind == FormField::Switch)
            m_values.insert(field.key, false);
        m_hints.insert(field.key, shownHint(field, field.hint));
    }
}

// The pointer leads into m_fields, which is const, so it stays valid as long as the controller
// does.
const FormField *FormController::declared(const QString &key) const
{
    for (const FormField &field : m_fields) {
        if (field.key == key)
            return &field;
    }
    return nullptr;
}

void FormController::refuse(const QString &key) const
{
    // metaObject() is virtual, so the message names the concrete page's class rather than this
    // base.
    const QString text = u"%1: kein Feld \"%2\" deklariert"_s.arg(QString::fromLatin1(metaObject()->className()), key);
    qWarning().noquote() << text;
    addLogMessage(u"form"_s, text);
}

QVariantMap FormController::field(const QString &key) const
{
    const FormField *found = declared(key);
    if (!found) {
        refuse(key);
        return {};
    }
    return {{u"key"_s, found->key},
            {u"caption"_s, found->caption},
            {u"kind"_s, kindName(found->kind)},
            {u"hint"_s, m_hints.value(key)},
            {u"message"_s, found->requiredMessage},
            {u"readOnly"_s, found->readOnly},
            {u"minLines"_s, found->minLines},
            {u"submitsOnEnter"_s, found->submitsOnEnter},
            {u"masked"_s, found->masked}};
}

QVariantList FormController::fieldsForView() const
{
    QVariantList list;
    for (const FormField &declaration : m_fields)
        list << field(declaration.key);
    return list;
}

std::optional<QDateTime> FormController::dateTime(const QString &key) const
{
    const QDateTime value = m_values.value(key).toDateTime();
    return value.isValid() ? std::optional<QDateTime>(value) : std::nullopt;
}

QVariant FormController::normalised(const FormField &field, const QVariant &value) const
{
    switch (field.kind) {
    case FormField::DateTime: {
        // QML hands over a Date, null or undefined; anything that is no valid date-time unsets.
        const QDateTime time = value.toDateTime();
        return time.isValid() ? QVariant(time.toLocalTime()) : QVariant();
    }
    case FormField::Switch:
        return value.toBool();
    default:
        // Numbers are kept as text too: 12 is stored as "12", so a later "12" is no change. Null
        // and undefined become an empty text.
        return value.isValid() && !value.isNull() ? QVariant(value.toString()) : QVariant(QString());
    }
}

void FormController::setValue(const QString &key, const QVariant &value)
{
    const FormField *found = declared(key);
    if (!found) {
        refuse(key);
        return;
    }
    const QVariant taken = normalised(*found, value);
    // contains() is needed because a missing key reads as an invalid variant, which equals an
    // unset date; without it the first unsetting would store nothing. Comparing the normalised
    // value also stops a view that writes back what it was just shown.
    if (m_values.contains(key) && m_values.value(key) == taken)
        return;
    m_values.insert(key, taken);
    if (m_errors.remove(key) > 0)
        emit errorsChanged();
    emit valuesChanged();
}

void FormController::setValues(const QVariantMap &values)
{
    // Keys not in the given map keep their values, and an undeclared key does not stop the others.
    // One signal covers the whole batch.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const FormField *found = declared(it.key());
        if (!found) {
            refuse(it.key());
            continue;
        }
        m_values.insert(it.key(), normalised(*found, it.value()));
    }
    emit valuesChanged();
}

void FormController::setOffers(const QString &key, const QVariantList &offers)
{
    if (!declared(key)) {
        refuse(key);
        return;
    }
    m_offers.insert(key, offers);
    emit offersChanged();
}

void FormController::setHint(const QString &key, const QString &hint)
{
    const FormField *found = declared(key);
    if (!found) {
        refuse(key);
        return;
    }
    const QString shown = shownHint(*found, hint);
    if (m_hints.value(key).toString() == shown)
        return;
    m_hints.insert(key, shown);
    emit hintsChanged();
}

void FormController::setBounds(const QString &key, const std::optional<QDateTime> &minimum,
                               const std::optional<QDateTime> &maximum)
{
    if (!declared(key)) {
        refuse(key);
        return;
    }
    QVariantMap limits;
    if (minimum)
        limits.insert(u"minimum"_s, *minimum);
    if (maximum)
        limits.insert(u"maximum"_s, *maximum);
    // A key without bounds reads as an empty map, so clearing limits that were never set emits
    // nothing.
    if (m_bounds.value(key).toMap() == limits)
        return;
    m_bounds.insert(key, limits);
    emit boundsChanged();
}

QString FormController::fieldError(const FormField &field) const
{
    const QVariant value = m_values.value(field.key);
    if (field.kind == FormField::DateTime) {
        const std::optional<QDateTime> time = dateTime(field.key);
        if (!time)
            return field.requiredMessage;
        const QVariantMap limits = limitsOnSave(field.key);
        const QDateTime minimum = limits.value(u"minimum"_s).toDateTime();
        const QDateTime maximum = limits.value(u"maximum"_s).toDateTime();
        if (minimum.isValid() && *time < minimum)
            return u"Datum darf nicht kleiner sein als "_s + formatDateTime(minimum);
        if (maximum.isValid() && *time > maximum)
            return u"Datum darf nicht größer sein als "_s + formatDateTime(maximum);
        return QString();
    }
    if (field.kind == FormField::Switch || field.kind == FormField::Info)
        return QString();
    return value.toString().isEmpty() ? field.requiredMessage : QString();
}

bool FormController::validate()
{
    QVariantMap errors;
    for (const FormField &field : m_fields) {
        if (!counts(field.key))
            continue;
        const QString error = fieldError(field);
        if (!error.isEmpty())
            errors.insert(field.key, error);
    }
    // The whole map is replaced, which also drops old errors of fields that no longer count.
    m_errors = errors;
    emit errorsChanged();
    return m_errors.isEmpty();
}

}  // namespace torvel
