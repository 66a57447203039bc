#include "address_pages.h"

#include "app_routing.h"
#include "detail_record_requests.h"
#include "remote_helper.h"

#include <algorithm>
#include <array>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

struct TextField {
    QString key;
    QString OperationAddress::*field;
};

// The texts in the order of the form.
const std::array<TextField, 9> &textFields()
{
    static const std::array<TextField, 9> fields{{
        {u"titel"_s, &OperationAddress::title},
        {u"anrede"_s, &OperationAddress::salutation},
        {u"name2"_s, &OperationAddress::name2},
        {u"name1"_s, &OperationAddress::name1},
        {u"strasse"_s, &OperationAddress::street},
        {u"hausnummer"_s, &OperationAddress::houseNumber},
        {u"plz"_s, &OperationAddress::postalCode},
        {u"ort"_s, &OperationAddress::city},
        {u"bemerkung"_s, &OperationAddress::remark},
    }};
    return fields;
}

struct RoleField {
    QString key;
    bool OperationAddress::*flag;
};

// The role switches in the order of the form.
const std::array<RoleField, 4> &roleFields()
{
    static const std::array<RoleField, 4> fields{{
        {u"geschaedigter"_s, &OperationAddress::injuredParty},
        {u"verursacher"_s, &OperationAddress::causer},
        {u"eigentuemer"_s, &OperationAddress::owner},
        {u"kostentraeger"_s, &OperationAddress::costBearer},
    }};
    return fields;
}

const QString nameKey = u"name2"_s;

}  // namespace

Row addressListButton(const OperationAddress &address)
{
    QStringList lines{address.addressType(), address.name2 + u' ' + address.name1};
    const QStringList place{address.street, address.houseNumber, address.postalCode, address.city};
    if (std::any_of(place.begin(), place.end(), [](const QString &part) { return !part.isEmpty(); }))
        lines << place.join(u' ');
    Row row;
    row.lines = lines;
    row.firstSmallLine = 2;
    return row;
}

AddressesPageController::AddressesPageController(QObject *parent)
    // The loader logs a failure under "operation addresses 1" itself.
    : RecordListTabController(u"Adressen laden..."_s, QString(), Routes::reportsOperationsAddressesEdit, u"address"_s, parent)
{
}

QCoro::Task<QList<RecordListTabController::ListedRecord>> AddressesPageController::loadRecords(QString operationId)
{
    const QList<OperationAddress> addresses = co_await loadRemoteOperationAddresses(operationId);
    QList<ListedRecord> records;
    records.reserve(addresses.size());
    for (const OperationAddress &address : addresses)
        records << ListedRecord{addressListButton(address), QVariant::fromValue(address)};
    co_return records;
}

AddressEditPageController::AddressEditPageController(QObject *parent) : EditorPageController(parent) {}

void AddressEditPageController::opened(const QVariantMap &arguments)
{
    const QVariant given = arguments.value(u"address"_s);
    if (given.canConvert<OperationAddress>()) {
        m_edited = given.value<OperationAddress>();
        setEditing(true);
    }
    QVariantMap values;
    for (const TextField &field : textFields())
        values.insert(field.key, m_edited.*field.field);
    for (const RoleField &role : roleFields())
        values.insert(role.key, m_edited.*role.flag);
    setValues(values);
}

QString AddressEditPageController::heading() const
{
    return editing() ? u"Adresse bearbeiten"_s : u"Adresse hinzufügen"_s;
}

QString AddressEditPageController::deleteTag() const
{
    return u"operation addresses 3"_s;
}

std::optional<QString> AddressEditPageController::refusal() const
{
    // The form shows its message under "Vorname/Firma".
    if (text(nameKey).isEmpty())
        return QString();
    return std::nullopt;
}

QCoro::Task<QVariant> AddressEditPageController::submit()
{
    // The party is sent anew: an empty id, the texts as typed and the flags.
    OperationAddress address;
    address.operationId = operation().id;
    for (const TextField &field : textFields())
        address.*field.field = text(field.key);
    for (const RoleField &role : roleFields())
        address.*role.flag = values().value(role.key).toBool();
    const std::optional<QString> editedId = editing() ? std::optional(m_edited.id) : std::nullopt;
    const JsonParams body = address.toParams(!editedId);

    co_await saveDetailRecord(URLType::operationAddresses, editedId, body);
    co_return QVariant();
}

QCoro::Task<void> AddressEditPageController::erase()
{
    const QString id = m_edited.id;
    co_await deleteDetailRecord(URLType::operationAddresses, id);
}

}  // namespace torvel
