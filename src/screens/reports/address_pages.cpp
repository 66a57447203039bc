/*
 * Lists the parties of an operation and edits one of them. Two tables, one for texts and one for
 * role flags, tie each form field to a member of OperationAddress. The form's layout, the starting
 * values in opened() and the record built in submit() are all made by walking these tables, so a
 * field added there reaches all three.
 */
#include "address_pages.h"

#include "app_routing.h"
#include "record_writer.h"
#include "remote_helper.h"

#include <algorithm>
#include <array>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

// The key in the form part names the value in the page's value map; the member pointer says where
// the same value sits in an OperationAddress.
struct TextField {
    FormField form;
    QString OperationAddress::*field;
};

// The texts in the order of the form.
const std::array<TextField, 9> &textFields()
{
    // The array size must match the number of entries. With fewer entries than the size, the
    // remaining ones would hold null member pointers, which opened() and submit() dereference.
    static const std::array<TextField, 9> fields{{
        {{u"titel"_s, u"Titel"_s}, &OperationAddress::title},
        {{u"anrede"_s, u"Anrede"_s}, &OperationAddress::salutation},
        {{u"name2"_s, u"Vorname/Firma"_s, FormField::Text, u"Geben Sie einen Vornamen oder Firmennamen ein"_s},
         &OperationAddress::name2},
        {{u"name1"_s, u"Nachname/Abteilung"_s}, &OperationAddress::name1},
        {{u"strasse"_s, u"Straße"_s}, &OperationAddress::street},
        {{u"hausnummer"_s, u"Hausnummer"_s}, &OperationAddress::houseNumber},
        {{u"plz"_s, u"PLZ"_s}, &OperationAddress::postalCode},
        {{u"ort"_s, u"Ort"_s}, &OperationAddress::city},
        {{u"bemerkung"_s, u"Bemerkung"_s}, &OperationAddress::remark},
    }};
    return fields;
}

struct RoleField {
    FormField form;
    bool OperationAddress::*flag;
};

// The role switches in the order of the form.
const std::array<RoleField, 4> &roleFields()
{
    static const std::array<RoleField, 4> fields{{
        {{u"geschaedigter"_s, u"Geschädigter"_s, FormField::Switch}, &OperationAddress::injuredParty},
        {{u"verursacher"_s, u"Verursacher"_s, FormField::Switch}, &OperationAddress::causer},
        {{u"eigentuemer"_s, u"Eigentümer"_s, FormField::Switch}, &OperationAddress::owner},
        {{u"kostentraeger"_s, u"Kostenträger"_s, FormField::Switch}, &OperationAddress::costBearer},
    }};
    return fields;
}

// The roles first, then the texts: the order of the form.
QList<FormField> formFields()
{
    QList<FormField> form;
    for (const RoleField &role : roleFields())
        form << role.form;
    for (const TextField &field : textFields())
        form << field.form;
    return form;
}

}  // namespace

Row addressListButton(const OperationAddress &address)
{
    QStringList lines{address.addressType(), address.name2 + u' ' + address.name1};
    const QStringList place{address.street, address.houseNumber, address.postalCode, address.city};
    // The address line is added when at least one of its parts is filled, so a party with only a
    // city still gets one.
    if (std::any_of(place.begin(), place.end(), [](const QString &part) { return !part.isEmpty(); }))
        lines << place.join(u' ');
    Row row;
    row.lines = lines;
    row.firstSmallLine = 2;
    return row;
}

// The key "address" is also that of the editor's record kind below; change both together.
AddressesPageController::AddressesPageController(QObject *parent)
    // The loader logs a failure under "operation addresses 1" itself.
    : RecordListTabController(recordListOptions(u"Adressen laden..."_s), Routes::reportsOperationsAddressesEdit, u"address"_s,
                              parent)
{
}

QCoro::Task<QList<RecordListTabController::ListedRecord>> AddressesPageController::loadOperationRecords(QString operationId)
{
    const QList<OperationAddress> addresses = co_await loadRemoteOperationAddresses(operationId);
    co_return listedRecords(addresses, addressListButton);
}

AddressEditPageController::AddressEditPageController(QObject *parent) : EditorPageController(formFields(), parent)
{
    setRecordKind(recordKind<OperationAddress>(u"address"_s, u"Adresse"_s, URLType::operationAddresses));
}

void AddressEditPageController::opened(const QVariantMap &)
{
    // When a party is added there is no edited record, and the defaults of a new OperationAddress
    // fill the form.
    const OperationAddress edited = editedRecord<OperationAddress>().value_or(OperationAddress());
    QVariantMap values;
    for (const TextField &field : textFields())
        values.insert(field.form.key, edited.*field.field);
    for (const RoleField &role : roleFields())
        values.insert(role.form.key, edited.*role.flag);
    setValues(values);
}

QString AddressEditPageController::deleteTag() const
{
    return u"operation addresses 3"_s;
}

QCoro::Task<QVariant> AddressEditPageController::submit()
{
    // The party is sent anew: an empty id, the texts as typed and the flags.
    OperationAddress address;
    // The operation's id is not a form field and has to be set by hand, or the party would not
    // name its operation.
    address.operationId = operation().id;
    for (const TextField &field : textFields())
        address.*field.field = text(field.form.key);
    for (const RoleField &role : roleFields())
        address.*role.flag = values().value(role.form.key).toBool();
    // The presence of the id tells adding from changing. The body and the request must agree on
    // it, so both are derived from this one value.
    const std::optional<QString> id = editedId();
    const JsonParams body = address.toParams(!id);

    co_await storeRecord(URLType::operationAddresses, id, body);
    co_return QVariant();
}

}  // namespace torvel
