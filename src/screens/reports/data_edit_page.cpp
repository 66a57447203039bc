#include "data_edit_page.h"

#include "http_helper.h"
#include "local_database_helper.h"
#include "remote_helper.h"

#include <array>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

struct DataField {
    QString key;
    QString Operation::*field;
};

// The form's fields: the value key, which is the operation's JSON key, and the operation's
// field, in the order of the form and of the body.
const std::array<DataField, 9> &dataFields()
{
    static const std::array<DataField, 9> fields{{
        {u"objektname"_s, &Operation::objectName},
        {u"eoplz"_s, &Operation::zip},
        {u"eoort"_s, &Operation::city},
        {u"eostrasse"_s, &Operation::street},
        {u"eohausnummer"_s, &Operation::streetNumber},
        {u"eoortsteil"_s, &Operation::comment2},
        {u"aaoalarmstichwort"_s, &Operation::subcase},
        {u"aaoalarmkuerzel"_s, &Operation::subcaseNumber},
        {u"meldung"_s, &Operation::comment},
    }};
    return fields;
}

}  // namespace

DataEditPageController::DataEditPageController(QObject *parent) : EditorPageController(parent) {}

QString DataEditPageController::heading() const
{
    return u"Stammdaten bearbeiten"_s;
}

QString DataEditPageController::saveTag() const
{
    return u"operation data save 1"_s;
}

std::optional<QString> DataEditPageController::refusal() const
{
    if (operation().isLocal)
        return QString();
    return std::nullopt;
}

void DataEditPageController::opened(const QVariantMap &)
{
    QVariantMap values;
    for (const DataField &field : dataFields())
        values.insert(field.key, operation().*field.field);
    setValues(values);
    launch(this, loadSubcases());
}

QVariantList DataEditPageController::subcases() const
{
    QVariantList entries;
    for (const Subcase &subcase : m_subcases) {
        entries << QVariantMap{{u"value"_s, subcase.abbreviation},
                               {u"title"_s, subcase.abbreviation + u" ("_s + subcase.name + u")"_s}};
    }
    return entries;
}

QCoro::Task<void> DataEditPageController::loadSubcases()
{
    PageGuard page(this);
    const QString unlogged;  // loadRemoteSubcases logs its own failure
    std::optional<QList<Subcase>> loaded = co_await attempt(unlogged, loadRemoteSubcases());
    page.check();
    if (!loaded)
        co_return;
    m_subcases = std::move(*loaded);
    emit subcasesChanged();
}

QCoro::Task<QVariant> DataEditPageController::submit()
{
    LocalOperation changed = operation();
    JsonParams body;
    for (const DataField &field : dataFields()) {
        const QString value = text(field.key);
        changed.*field.field = value;
        body.insert(field.key, value);
    }
    const std::optional<JsonParams> params = body;
    const QString url = serverUrl(URLType::operations) + changed.onlineId.value_or(QString());

    co_await updateLocalOperation(changed);
    co_await httpRequest(url, params, HttpType::patch);
    co_return QVariant::fromValue(changed);
}

}  // namespace torvel
