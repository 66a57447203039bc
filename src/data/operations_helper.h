#pragma once

// Loaders, one rule for the whole data layer:
// - A server loader fails with the error of its request or conversion after adding it to the
//   diagnostic log under its tag. loadReportOperation has no tag of its own: it passes the
//   error on unlogged, and its callers log under theirs.
// - A local database loader never fails: it logs under its tag and completes with nothing
//   (std::nullopt), which always means "could not be read". The local writers pass their
//   failures on unlogged; without a database they do nothing.
// - Finding nothing is no failure: an empty list, or nothing for a single record
//   (std::optional of one record means "there is none").

// Reading operations from the server.

#include "operation_model.h"
#include "operation_personal_model.h"
#include "report_operation_model.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QStringList>

namespace torvel {

struct LoadOperationsOptions {
    bool onlyLastDays = true;
    int perPage = 100;
    int skip = 0;
    bool sortAsc = false;
    QList<OperationState> status{OperationState::open};
    bool taskForce = false;
};

// The operations in the given states, by year and number; logs "operations 2" and fails on error.
QCoro::Task<QList<Operation>> loadOperations(LoadOperationsOptions options = {});

// The raw maps ("id" and "torvel_status") of these operations; logs "operations 6" on error.
QCoro::Task<QList<QJsonObject>> loadOperationsByIds(QStringList ids);

// The operation with every detail list embedded; nothing when the answer holds no "id". No log
// tag: failures are passed on unlogged.
QCoro::Task<std::optional<ReportOperation>> loadReportOperation(QString id);

// The registration names the operation's leader: first and last name are the same (exactly).
bool personIsOperationLeader(const OperationPersonal &registration, const Operation &operation);

// The query loadOperations sends, in its order.
JsonParams loadOperationsQuery(const LoadOperationsOptions &options);

}  // namespace torvel
