#pragma once

// "Organisationen": the organisations, authorities and companies that supported an operation,
// and the editor that adds, changes or deletes one. The name may be typed freely or taken from
// the server's catalogue of organisations.

#include "editor_page_controller.h"
#include "operation_organisation_model.h"
#include "list_page.h"


namespace torvel {

// The row of an entry: the name and its addition in parentheses, and below it, small, the
// contact person when there is one.
Row organisationListButton(const OperationOrganisation &organisation);

class OrganisationsPageController : public torvel::RecordListTabController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit OrganisationsPageController(QObject *parent = nullptr);

protected:
    QCoro::Task<QList<ListedRecord>> loadOperationRecords(QString operationId) override;
};

// Values: "organisation" (required), "ansprechpartner", "organisationzusatz". A failed save is
// not logged; a failed delete is logged under "operation organisations 3".
class OrganisationEditPageController : public torvel::EditorPageController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit OrganisationEditPageController(QObject *parent = nullptr);

    // Loads the catalogue into the suggestions of "Bezeichnung" (its names by code units); a
    // failure leaves them empty and shows nothing (the loader has logged it under
    // "organisations 1").
    QCoro::Task<void> loadCatalogue();

protected:
    void opened(const QVariantMap &arguments) override;
    QString saveTag() const override { return QString(); }
    QString deleteTag() const override;
    QCoro::Task<QVariant> submit() override;
};

}  // namespace torvel
