/*
 * Lists the organisations recorded for an operation and edits a single entry. The list loads the
 * entries by operation id and builds a row from each. The editor fills its form from the edited
 * entry, or with blanks for a new one, and fetches name suggestions in the background. On saving
 * it builds a fresh record from the form and stores it under the edited id, if there is one.
 */
#include "organisation_pages.h"

#include "app_routing.h"
#include "page_action.h"
#include "record_writer.h"
#include "remote_helper.h"

#include <algorithm>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {
// These keys tie the form fields to their values: the constructor declares them, opened() fills
// them, submit() reads them back, and the suggestions hang on the first.
const QString nameKey = u"organisation"_s;
const QString contactKey = u"ansprechpartner"_s;
const QString additionKey = u"organisationzusatz"_s;
}  // namespace

Row organisationListButton(const OperationOrganisation &organisation)
{
    // The name "Bauhof" with the addition "Nord" gives "Bauhof (Nord)".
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
    : RecordListTabController(recordListOptions(u"Organisationen laden..."_s), Routes::reportsOperationsOrganisationsEdit,
                              u"organisation"_s, parent)
{
}

QCoro::Task<QList<RecordListTabController::ListedRecord>> OrganisationsPageController::loadOperationRecords(QString operationId)
{
    const QList<OperationOrganisation> organisations = co_await loadRemoteOperationOrganisations(operationId);
    co_return listedRecords(organisations, organisationListButton);
}

OrganisationEditPageController::OrganisationEditPageController(QObject *parent)
    : EditorPageController({{nameKey, u"Bezeichnung"_s, FormField::Text, u"Bitte geben Sie eine Bezeichnung ein"_s},
                            {contactKey, u"Ansprechpartner"_s},
                            {additionKey, u"Zusatz"_s}},
                           parent)
{
    setRecordKind(recordKind<OperationOrganisation>(u"organisation"_s, u"Organisation"_s, URLType::operationOrganisations));
}

void OrganisationEditPageController::opened(const QVariantMap &)
{
    const OperationOrganisation edited = editedRecord<OperationOrganisation>().value_or(OperationOrganisation());
    setValues({{nameKey, edited.name}, {contactKey, edited.contactPerson}, {additionKey, edited.addition}});
    // Launched rather than awaited, so the form is filled without waiting for the catalogue.
    launch(this, loadCatalogue());
}

QCoro::Task<void> OrganisationEditPageController::loadCatalogue()
{
    PageGuard page(this);
    const QString unlogged;  // loadRemoteOrganisations logs its own failure
    std::optional<QList<Organisation>> loaded = co_await attempt(unlogged, loadRemoteOrganisations());
    page.check();
    if (!loaded)
        co_return;
    // QString's < compares code units, so capitals come before small letters and umlauts after
    // both: "Zoll", "bund", "Ärzte".
    std::sort(loaded->begin(), loaded->end(), [](const Organisation &a, const Organisation &b) { return a.name < b.name; });
    QVariantList suggestions;
    for (const Organisation &organisation : *loaded)
        suggestions << QVariantMap{{u"value"_s, organisation.name}};
    setOffers(nameKey, suggestions);
}

QString OrganisationEditPageController::deleteTag() const
{
    return u"operation organisations 3"_s;
}

QCoro::Task<QVariant> OrganisationEditPageController::submit()
{
    // The entry is sent anew: an empty id and the texts as typed.
    OperationOrganisation organisation;
    organisation.operationId = operation().id;
    organisation.name = text(nameKey);
    organisation.contactPerson = text(contactKey);
    organisation.addition = text(additionKey);
    const std::optional<QString> id = editedId();
    // True for a new entry, which has no edited id, and false when an existing one is changed.
    const JsonParams body = organisation.toParams(!id);

    // An exception from the write is not caught here and leaves submit() through the awaited task.
    co_await storeRecord(URLType::operationOrganisations, id, body);
    co_return QVariant();
}

}  // namespace torvel
