#include "reports_operations_page.h"

#include "app_routing.h"
#include "clock_helper.h"
#include "debug_helper.h"
#include "errors.h"
#include "format_helper.h"
#include "local_database_helper.h"
#include "operations_helper.h"
#include "plattform_helper.h"
#include "json_read.h"
#include "ui_port.h"
#include "operations_list_base.h"

#include <QPointer>
#include <QSet>

namespace {
const QString loadingText = QStringLiteral("Einsätze laden...");
const QList<OperationState> openStates{OperationState::open, OperationState::personalClosed};

void showLoadingUnlessShown(bool silent)
{
    if (!silent && !uiPort().isLoadingShown())
        uiPort().showLoading(loadingText);
}
}  // namespace

ReportsOperationsPageController::ReportsOperationsPageController(QObject *parent) : QObject(parent), m_windows(platformIsWindows()) {}

Row ReportsOperationsPageController::operationRow(const LocalOperation &operation, bool hasNotes)
{
    Row row{OperationsListBaseController::operationListLines(operation)};
    if (operation.isLocal) {
        row.background = localBackground;
        row.textColor = Qt::white;
    } else if (hasNotes) {
        row.background = notesBackground;
        row.textColor = Qt::white;
    } else {
        row.background = Qt::white;
        row.textColor = plainText;
    }
    return row;
}

void ReportsOperationsPageController::show(QList<LocalOperation> operations)
{
    QList<Row> rows;
    rows.reserve(operations.size());
    for (const LocalOperation &operation : operations)
        rows << operationRow(operation, m_hasNotes.value(operation.id));
    m_operations = std::move(operations);
    m_rows.setRows(std::move(rows));
}

void ReportsOperationsPageController::start()
{
    // The silent fetch and the first reload run side by side.
    if (!m_windows)
        ::launch(fetchFromServer(true));
    ::launch(reloadOperations(false));
}

QCoro::Task<void> ReportsOperationsPageController::reloadOperations(bool silent)
{
    showLoadingUnlessShown(silent);
    if (m_windows)
        co_await reloadFromServer();
    else
        co_await reloadFromDatabase();
}

QCoro::Task<void> ReportsOperationsPageController::reloadFromDatabase()
{
    QPointer<ReportsOperationsPageController> self(this);
    const std::optional<QList<LocalOperation>> operations = co_await loadLocalOperations();
    if (!operations) {
        // The overlay must not outlive the failed load.
        uiPort().dismissLoading();
        uiPort().showError(QStringLiteral("Fehler bei der Verbindung zur lokalen Datenbank"));
        co_return;
    }
    QHash<QString, bool> notes;
    for (const LocalOperation &operation : *operations) {
        const QString id = operation.id;
        const std::optional<QList<LocalOperationLog>> logs = co_await loadLocalOperationLogs(id);
        if (logs)
            notes.insert(id, !logs->isEmpty());
    }
    uiPort().dismissLoading();
    if (!self)
        co_return;
    for (auto it = notes.cbegin(); it != notes.cend(); ++it)
        m_hasNotes.insert(it.key(), it.value());
    show(*operations);
}

QCoro::Task<void> ReportsOperationsPageController::reloadFromServer()
{
    QPointer<ReportsOperationsPageController> self(this);
    LoadOperationsOptions options;
    options.onlyLastDays = false;
    options.status = openStates;
    std::optional<QList<Operation>> loaded;
    try {
        loaded = co_await loadOperations(options);
    } catch (...) {
        addLogMessage(QStringLiteral("operations 4"), errorText(std::current_exception()));
    }
    uiPort().dismissLoading();
    if (!loaded) {
        uiPort().showError(QStringLiteral("Fehler bei der Verbindung zum Server"));
        co_return;
    }
    if (!self)
        co_return;
    QList<LocalOperation> operations;
    operations.reserve(loaded->size());
    for (const Operation &operation : *loaded)
        operations << operation.createLocalOperation();
    show(std::move(operations));
}

QCoro::Task<void> ReportsOperationsPageController::fetchFromServer(bool silent)
{
    QPointer<ReportsOperationsPageController> self(this);
    if (!silent)
        uiPort().showLoading(loadingText);
    bool failed = false;
    try {
        LoadOperationsOptions options;
        options.status = openStates;
        const QList<Operation> fetched = co_await loadOperations(options);
        // The copies are written one after another without waiting; the database keeps their order.
        for (const Operation &operation : fetched)
            ::launch(insertLocalOperation(operation.createLocalOperation()));

        const std::optional<QList<LocalOperation>> stored = co_await loadLocalOperations();
        QStringList serverIds;
        for (const LocalOperation &operation : stored.value_or(QList<LocalOperation>())) {
            if (operation.onlineId && !operation.isLocal)
                serverIds << *operation.onlineId;
        }
        if (!serverIds.isEmpty()) {
            const QList<QJsonObject> answers = co_await loadOperationsByIds(serverIds);
            const QSet<QString> copies(serverIds.cbegin(), serverIds.cend());
            for (const QJsonObject &answer : answers) {
                const QString status = json_read::valueText(answer.value(QStringLiteral("torvel_status")));
                const QString id = json_read::anyValueAsText(answer, QStringLiteral("id"), QString());
                // Only copies of server operations are ever removed here, never one made on the device.
                if (status != QLatin1String("0") && status != QLatin1String("1") && copies.contains(id))
                    co_await deleteLocalOperation(id);
            }
        }
    } catch (...) {
        failed = true;
        if (!silent)
            addLogMessage(QStringLiteral("local operation save 1"), errorText(std::current_exception()));
    }
    if (failed) {
        if (!silent) {
            uiPort().dismissLoading();
            uiPort().showError(QStringLiteral("Fehler beim Laden"));
        }
        co_return;
    }
    if (self)
        co_await self->reloadOperations(silent);
    else if (!silent)
        uiPort().dismissLoading();
}

QCoro::Task<void> ReportsOperationsPageController::createLocalOperation()
{
    QPointer<ReportsOperationsPageController> self(this);
    const QDateTime now = currentDateTime();
    LocalOperation operation;
    operation.id = createNewId();
    operation.isLocal = true;
    operation.begin = now;
    operation.year = now.date().year();
    operation.number = 0;
    operation.subcase = QStringLiteral("Neuer Einsatz ") + formatTime(now);
    bool saved = false;
    try {
        co_await insertLocalOperation(operation);
        saved = true;
    } catch (...) {
        addLogMessage(QStringLiteral("local operation create 1"), errorText(std::current_exception()));
    }
    if (!saved) {
        uiPort().showError(QStringLiteral("Fehler beim Speichern"));
        co_return;
    }
    if (self)
        co_await self->reloadOperations(false);
}

QCoro::Task<void> ReportsOperationsPageController::openOperation(int index)
{
    if (index < 0 || index >= m_operations.size())
        co_return;
    QPointer<ReportsOperationsPageController> self(this);
    const QVariantMap arguments{{QStringLiteral("operation"), QVariant::fromValue(m_operations.at(index))}};
    const QString route = Routes::reportsOperationsShow;
    co_await uiPort().pushRoute(route, arguments);
    if (self)
        co_await self->reloadOperations(false);
}
