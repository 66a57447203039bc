#pragma once

// Loaders, one rule for the whole data layer:
// - A server loader fails with the error of its request or conversion after adding it to the
//   diagnostic log under its tag. loadReportOperation has no tag of its own: it passes the
//   error on unlogged, and its callers log under theirs; so does loadAndSortEnginePersonal
//   with a failed GET of the registrations. Server loaders are made of the steps in
//   remote_loading.h.
// - A local database loader never fails: it logs under its tag and completes with nothing
//   (std::nullopt), which always means "could not be read". The local writers pass their
//   failures on unlogged; without a database they do nothing.
// - Finding nothing is no failure: an empty list, or nothing for a single record
//   (std::optional of one record means "there is none").

// Loading the detail records of one operation and the master data the editing pages offer.
// Each call sends one GET, completes with the records of the answer in the answer's order and
// skips elements without "id". A paged answer is read strictly: null is empty, anything else
// than an object fails.

#include "address_model.h"
#include "engine_model.h"
#include "material_model.h"
#include "message_model.h"
#include "operation_engine_model.h"
#include "operation_file_model.h"
#include "operation_material_model.h"
#include "operation_organisation_model.h"
#include "operation_personal_model.h"
#include "operation_report_model.h"
#include "organisation_model.h"
#include "strip_model.h"
#include "subcase_model.h"
#include "taskforce_message_model.h"
#include "taskforce_reporter_model.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace torvel {

// Messages by date and time (newest first with sortDesc), 100 from skip on.
// Log tag "operation messages 1".
QCoro::Task<QList<Message>> loadRemoteMessages(QString operationId, int skip = 0, bool sortDesc = false);

// Attachments by title, without content and times; onlyMessages: those of a message.
// Log tag "operation files 1".
QCoro::Task<QList<OperationFile>> loadRemoteFiles(QString operationId, bool onlyMessages = false);

// One attachment with its content, read from its record's address. Log tag "operation files 2".
QCoro::Task<OperationFile> loadSingleRemoteFile(QString fileId);

// One stored document's record as the server sends it. Log tag "operation documents 1".
QCoro::Task<QJsonObject> loadSingleRemoteDocument(QString documentId);

// Operation keywords by short code. Log tag "subcases 1".
QCoro::Task<QList<Subcase>> loadRemoteSubcases();

// The first stored report of the operation, or nothing. Log tag "operation report 1".
QCoro::Task<std::optional<OperationReport>> loadRemoteReport(QString operationId);

// Serviceable vehicles of the master data by radio call name. Log tag "operation engines 3".
QCoro::Task<QList<Engine>> loadRemoteEngines();

// The operation's vehicles by radio call name. Log tag "operation engines 1".
QCoro::Task<QList<OperationEngine>> loadRemoteOperationEngines(QString operationId);

// Alarm loops by date, time and loop, 100 from skip on. Log tag "operation messages 2".
QCoro::Task<QList<Strip>> loadRemoteStrips(QString operationId, int skip);

// Registrations by last and first name; onlyFullTime (which wins) or onlyCertificate narrow
// them. Log tag "operation personal 2".
QCoro::Task<QList<OperationPersonal>> loadOperationPersonal(QString operationId, bool onlyCertificate = false,
                                                            bool onlyFullTime = false);

// The operation's parties. Log tag "operation addresses 1".
QCoro::Task<QList<OperationAddress>> loadRemoteOperationAddresses(QString operationId);

// The operation's supporting organisations. Log tag "operation organisations 1".
QCoro::Task<QList<OperationOrganisation>> loadRemoteOperationOrganisations(QString operationId);

// The catalogue of organisations. Log tag "organisations 1".
QCoro::Task<QList<Organisation>> loadRemoteOrganisations();

// The materials used at the operation. Log tag "materials 2".
QCoro::Task<QList<OperationMaterial>> loadRemoteOperationMaterials(QString operationId);

// The materials of the master data (services left out). Log tag "materials 1".
QCoro::Task<QList<MaterialModel>> loadRemoteMaterials();

// The staff's predefined message subjects, the first page in the server's order. Log tag
// "taskforce messages 1".
QCoro::Task<QList<TaskforceMessage>> loadRemoteTaskforceMessages();

// The staff's predefined senders and receivers, likewise. Log tag "taskforce reporters 1".
QCoro::Task<QList<TaskforceReporter>> loadRemoteTaskforceReporters();

}  // namespace torvel
