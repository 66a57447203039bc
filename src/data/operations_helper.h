#pragma once

// Reading operations from the server.

#include "operation_model.h"
#include "report_operation_model.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QStringList>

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

// The operation with every detail list embedded; nothing when the answer holds no "id". Failures
// are passed on unlogged: the callers log them under their own tags.
QCoro::Task<std::optional<ReportOperation>> loadReportOperation(QString id);

// The query loadOperations sends, in its order.
JsonParams loadOperationsQuery(const LoadOperationsOptions &options);
