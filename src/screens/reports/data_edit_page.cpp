/*
 * Edits the master data of an operation that came from the server. One table ties each form field
 * to a member of Operation, and its keys also name the values in the request body. opened() fills
 * the form from the operation and starts loadSubcases(), which adds the pick list later. refusal()
 * turns down local operations and saving while offline; submit() writes the local copy and then
 * patches the server.
 */
#include "data_edit_page.h"

#include "errors.h"

#include "user_helper.h"

#include "local_database_helper.h"
#include "page_action.h"
#include "record_writer.h"
#include "remote_helper.h"

#include <array>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

struct DataField {
    FormField form;
    QString Operation::*field;
};

// The form's fields: the value key, which is the operation's JSON key, and the operation's
// field, in the order of the form and of the body.
const std::array<DataField, 9> &dataFields()
{
    // The size must match the entries: a missing one would leave a null member pointer that
    // opened() and submit() dereference. A changed key also changes the name under which the
    // server receives the value.
    static const std::array<DataField, 9> fields{{
        {{u"objektname"_s, u"Objektname"_s}, &Operation::objectName},
        {{u"eoplz"_s, u"PLZ"_s}, &Operation::zip},
        {{u"eoort"_s, u"Ort"_s}, &Operation::city},
        {{u"eostrasse"_s, u"Straße"_s}, &Operation::street},
        {{u"eohausnummer"_s, u"Hausnummer"_s}, &Operation::streetNumber},
        {{u"eoortsteil"_s, u"Bemerkung"_s}, &Operation::comment2},
        {{u"aaoalarmstichwort"_s, u"Stichwort"_s, FormField::Text, u"Geben Sie ein Stichwort ein"_s}, &Operation::subcase},
        {{u"aaoalarmkuerzel"_s, u"AAO Stichwort"_s, FormField::Text, u"Wählen Sie ein AAO Stichwort aus"_s, {}, true},
         &Operation::subcaseNumber},
        {{u"meldung"_s, u"Meldung"_s}, &Operation::comment},
    }};
    return fields;
}

QList<FormField> formFields()
{
    QList<FormField> form;
    for (const DataField &field : dataFields())
        form << field.form;
    return form;
}

// Must equal the key in the table above, or the offers go to a field that does not exist.
const QString subcaseKey = u"aaoalarmkuerzel"_s;

}  // namespace

DataEditPageController::DataEditPageController(QObject *parent) : EditorPageController(formFields(), parent) {}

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
    // An empty text is still a refusal, unlike std::nullopt; it just carries no message. This test
    // comes before the offline one, so a local operation gets no offline message.
    if (operation().isLocal)
        return QString();
    // The data go to the server with the device's copy; without the server the copy is not
    // changed either (the synchronisation carries only the report and the notes).
    if (serverOffline())
        return OfflineError().text();
    return std::nullopt;
}

void DataEditPageController::opened(const QVariantMap &)
{
    QVariantMap values;
    for (const DataField &field : dataFields())
        values.insert(field.form.key, operation().*field.field);
    setValues(values);
    // Started after the values are set, so the form shows the stored data without waiting for the
    // pick list.
    launch(this, loadSubcases());
}

QCoro::Task<void> DataEditPageController::loadSubcases()
{
    PageGuard page(this);
    const QString unlogged;  // loadRemoteSubcases logs its own failure
    std::optional<QList<Subcase>> loaded = co_await attempt(unlogged, loadRemoteSubcases());
    page.check();
    if (!loaded)
        co_return;
    QVariantList entries;
    for (const Subcase &subcase : *loaded) {
        entries << QVariantMap{{u"value"_s, subcase.abbreviation},
                               {u"title"_s, subcase.abbreviation + u" ("_s + subcase.name + u")"_s}};
    }
    setOffers(subcaseKey, entries);
}

QCoro::Task<QVariant> DataEditPageController::submit()
{
    // A copy of the whole operation, so members without a form field keep their values in the
    // local copy, while the body holds only the fields of the table.
    LocalOperation changed = operation();
    JsonParams body;
    for (const DataField &field : dataFields()) {
        const QString value = text(field.form.key);
        changed.*field.field = value;
        body.insert(field.form.key, value);
    }
    const QString id = changed.onlineId.value_or(QString());

    // The order matters: an exception from the local write ends the save before anything is sent.
    co_await updateLocalOperation(changed);
    co_await patchRecord(URLType::operations, id, body);
    co_return QVariant::fromValue(changed);
}

}  // namespace torvel
