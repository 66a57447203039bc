#include "organisation_pages.h"

#include "app_routing.h"
#include "detail_record_requests.h"
#include "remote_helper.h"

#include <algorithm>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {
const QString nameKey = u"organisation"_s;
const QString contactKey = u"ansprechpartner"_s;
const QString additionKey = u"organisationzusatz"_s;
}  // namespace

Row organisationListButton(const OperationOrganisation &organisation)
{
    QString headline = organisation.name + u' ';
    if (!organisation.addition.isEmpty())
        headline += u'(' + organisation.addition + u')';
    Row row;
    row.lines << headline;
    if (!organisation.contactPerson.isEmpty())
        row.lines << organisation.contactPerson;
    row.firstSmallLine = 1;
    return row;
}

OrganisationsPageController::OrganisationsPageController(QObject *parent)
    // The loader logs a failure under "operation organisations 1" itself.
    : RecordListTabController(u"Organisationen laden..."_s, QString(), Routes::reportsOperationsOrganisationsEdit,
                              u"organisation"_s, parent)
{
}

QCoro::Task<QList<RecordListTabController::ListedRecord>> OrganisationsPageController::loadRecords(QString operationId)
{
    const QList<OperationOrganisation> organisations = co_await loadRemoteOperationOrganisations(operationId);
    QList<ListedRecord> records;
    records.reserve(organisations.size());
    for (const OperationOrganisation &organisation : organisations)
        records << ListedRecord{organisationListButton(organisation), QVariant::fromValue(organisation)};
    co_return records;
}

OrganisationEditPageController::OrganisationEditPageController(QObject *parent) : EditorPageController(parent) {}

void OrganisationEditPageController::opened(const QVariantMap &arguments)
{
    const QVariant given = arguments.value(u"organisation"_s);
    if (given.canConvert<OperationOrganisation>()) {
        m_edited = given.value<OperationOrganisation>();
        setEditing(true);
    }
    setValues({{nameKey, m_edited.name}, {contactKey, m_edited.contactPerson}, {additionKey, m_edited.addition}});
    launch(this, loadCatalogue());
}

QVariantList OrganisationEditPageController::organisations() const
{
    QVariantList suggestions;
    for (const Organisation &organisation : m_catalogue)
        suggestions << QVariantMap{{u"value"_s, organisation.name}};
    return suggestions;
}

QCoro::Task<void> OrganisationEditPageController::loadCatalogue()
{
    PageGuard page(this);
    const QString unlogged;  // loadRemoteOrganisations logs its own failure
    std::optional<QList<Organisation>> loaded = co_await attempt(unlogged, loadRemoteOrganisations());
    page.check();
    if (!loaded)
        co_return;
    std::sort(loaded->begin(), loaded->end(), [](const Organisation &a, const Organisation &b) { return a.name < b.name; });
    m_catalogue = std::move(*loaded);
    emit organisationsChanged();
}

QString OrganisationEditPageController::heading() const
{
    return editing() ? u"Organisation bearbeiten"_s : u"Organisation hinzufügen"_s;
}

QString OrganisationEditPageController::deleteTag() const
{
    return u"operation organisations 3"_s;
}

std::optional<QString> OrganisationEditPageController::refusal() const
{
    // The form shows its message under "Bezeichnung".
    if (text(nameKey).isEmpty())
        return QString();
    return std::nullopt;
}

QCoro::Task<QVariant> OrganisationEditPageController::submit()
{
    // The entry is sent anew: an empty id and the texts as typed.
    OperationOrganisation organisation;
    organisation.operationId = operation().id;
    organisation.name = text(nameKey);
    organisation.contactPerson = text(contactKey);
    organisation.addition = text(additionKey);
    const std::optional<QString> editedId = editing() ? std::optional(m_edited.id) : std::nullopt;
    const JsonParams body = organisation.toParams(!editedId);

    co_await saveDetailRecord(URLType::operationOrganisations, editedId, body);
    co_return QVariant();
}

QCoro::Task<void> OrganisationEditPageController::erase()
{
    const QString id = m_edited.id;
    co_await deleteDetailRecord(URLType::operationOrganisations, id);
}

}  // namespace torvel
