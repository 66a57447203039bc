#include "reports_operations_page.h"

#include "connection_state.h"
#include "errors.h"
#include "user_helper.h"

#include "sync_helper.h"

#include "app_routing.h"
#include "clock_helper.h"
#include "format_helper.h"
#include "local_database_helper.h"
#include "operations_helper.h"
#include "plattform_helper.h"
#include "json_read.h"
#include "launcher.h"
#include "page_action.h"
#include "sync_helper.h"
#include "ui_port.h"
#include "operations_list_base.h"

#include <QSet>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

const QString loadingText = u"Einsätze laden..."_s;
const QList<OperationState> openStates{OperationState::open, OperationState::personalClosed};

// Steps 2 to 5 of a fetch: copies the open operations of the last seven days into the local
// database and drops the copies whose operation has moved on.
QCoro::Task<void> copyOpenOperations()
{
    LoadOperationsOptions options;
    options.status = openStates;
    const QList<Operation> fetched = co_await loadOperations(options);
    // A copy keeps what the device changed and the server has not received yet.
    const std::optional<QList<LocalOperation>> before = co_await loadLocalOperations();
    QHash<QString, LocalOperation> onDevice;
    for (const LocalOperation &operation : before.value_or(QList<LocalOperation>()))
        onDevice.insert(operation.id, operation);
    for (const Operation &operation : fetched) {
        const std::optional<LocalOperation> existing =
            onDevice.contains(operation.id) ? std::optional(onDevice.value(operation.id)) : std::nullopt;
        QCoro::Task<LocalOperation> copying = fetchedCopy(operation.createLocalOperation(), existing);
        const std::optional<LocalOperation> copy = co_await attempt(QString(), std::move(copying));
        // The copies are written one after another without waiting; the database keeps their order.
        launch(insertLocalOperation(copy.value_or(operation.createLocalOperation())));
    }

    const std::optional<QList<LocalOperation>> stored = co_await loadLocalOperations();
    QStringList serverIds;
    for (const LocalOperation &operation : stored.value_or(QList<LocalOperation>())) {
        if (operation.onlineId && !operation.isLocal)
            serverIds << *operation.onlineId;
    }
    if (serverIds.isEmpty())
        co_return;
    const QList<QJsonObject> answers = co_await loadOperationsByIds(serverIds);
    const QSet<QString> copies(serverIds.cbegin(), serverIds.cend());
    for (const QJsonObject &answer : answers) {
        const QString status = json_read::valueText(answer.value(u"torvel_status"_s));
        const QString id = json_read::anyValueAsText(answer, u"id"_s, QString());
        // Only copies of server operations are ever removed here, never one made on the device.
        if (status != QLatin1String("0") && status != QLatin1String("1") && copies.contains(id))
            co_await deleteLocalOperation(id);
    }
}

// For each operation whose notes could be read, whether it has at least one.
QCoro::Task<QHash<QString, bool>> notesOf(QList<LocalOperation> operations)
{
    QHash<QString, bool> notes;
    for (const LocalOperation &operation : operations) {
        const QString id = operation.id;
        const std::optional<QList<LocalOperationLog>> logs = co_await loadLocalOperationLogs(id);
        if (logs)
            notes.insert(id, !logs->isEmpty());
    }
    co_return notes;
}

// A new operation made on the device at now.
LocalOperation deviceOperation(const QDateTime &now)
{
    LocalOperation operation;
    operation.id = createNewId();
    operation.isLocal = true;
    operation.begin = now;
    operation.year = now.date().year();
    operation.number = 0;
    operation.subcase = u"Neuer Einsatz "_s + formatTime(now);
    return operation;
}

}  // namespace

ReportsOperationsPageController::ReportsOperationsPageController(QObject *parent)
    : PageController(parent), m_windows(platformIsWindows())
{
    // Back online with everything sent: the list fetches as on opening.
    connect(&connectionState(), &ConnectionState::caughtUp, this, [this] {
        if (!m_windows)
            launch(this, fetchFromServer(true));
    });
}

Row ReportsOperationsPageController::operationRow(const LocalOperation &operation, bool hasNotes)
{
    // The device kind wins over notes: an operation made on the device is shown as such even when
    // hasNotes is true.
    const RowListModel::Kind kind = operation.isLocal ? RowListModel::DeviceOperation
                                    : hasNotes        ? RowListModel::OperationWithNotes
                                                      : RowListModel::Plain;
    return Row{OperationsListBaseController::operationListLines(operation), kind};
}

void ReportsOperationsPageController::show(QList<LocalOperation> operations)
{
    QList<Row> rows;
    rows.reserve(operations.size());
    // An id missing from m_hasNotes counts as having no notes. On Windows that holds for each
    // operation, since the notes are read only in the other branch of the reload.
    for (const LocalOperation &operation : operations)
        rows << operationRow(operation, m_hasNotes.value(operation.id));
    // The move has to follow the loop, which still reads the list. Rows and m_operations share one
    // order, so a row index also finds its operation in openOperation().
    m_operations = std::move(operations);
    m_rows.setRows(std::move(rows));
}

// Where a local database is used, the reload can show its present contents without waiting for the
// server; a successful fetch then reloads once more.
void ReportsOperationsPageController::start()
{
    // The silent fetch and the first reload run side by side.
    if (!m_windows)
        launch(this, fetchFromServer(true));
    launch(this, reloadOperations(false));
}

QCoro::Task<void> ReportsOperationsPageController::reloadOperations(bool silent)
{
    PageGuard page(this);
    // The reload ends the loading under way, also one a fetch began.
    OverlayGuard overlay = silent ? OverlayGuard::joining() : OverlayGuard::joining(loadingText);
    if (m_windows) {
        LoadOperationsOptions options;
        options.onlyLastDays = false;
        options.status = openStates;
        const std::optional<QList<Operation>> loaded = co_await attempt(u"operations 4"_s, loadOperations(options));
        // The overlay is dismissed ahead of the error message and the page check, so neither path
        // leaves it standing.
        overlay.dismiss();
        if (!loaded) {
            uiPort().showError(u"Fehler bei der Verbindung zum Server"_s);
            co_return;
        }
        page.check();
        QList<LocalOperation> operations;
        operations.reserve(loaded->size());
        for (const Operation &operation : *loaded)
            operations << operation.createLocalOperation();
        show(std::move(operations));
    } else {
        const std::optional<QList<LocalOperation>> operations = co_await loadLocalOperations();
        // The local loader reports failure as an empty optional, which differs from a database
        // that holds no operations: that gives an empty list and no error.
        if (!operations) {
            overlay.dismiss();
            uiPort().showError(u"Fehler bei der Verbindung zur lokalen Datenbank"_s);
            co_return;
        }
        const QHash<QString, bool> notes = co_await notesOf(*operations);
        overlay.dismiss();
        page.check();
        // insert() overwrites the ids just read and keeps the others, so an operation whose notes
        // could not be read this time keeps its last known value.
        m_hasNotes.insert(notes);
        show(*operations);
    }
}

QCoro::Task<void> ReportsOperationsPageController::fetchFromServer(bool silent)
{
    // Without the server the list shows what the device holds; it fetches once caught up.
    if (serverOffline()) {
        if (!silent)
            uiPort().showError(OfflineError().text());
        co_return;
    }
    PageGuard page(this);
    OverlayGuard overlay = silent ? OverlayGuard() : OverlayGuard(loadingText);
    const QString failureTag = silent ? QString() : u"local operation save 1"_s;
    // A silent fetch fails without a trace.
    const bool copied = co_await attempt(failureTag, copyOpenOperations());
    if (!copied) {
        overlay.dismiss();
        if (!silent)
            uiPort().showError(u"Fehler beim Laden"_s);
        co_return;
    }
    page.check();
    overlay.handOver();
    co_await reloadOperations(silent);
}

QCoro::Task<void> ReportsOperationsPageController::createLocalOperation()
{
    PageGuard page(this);
    const LocalOperation operation = deviceOperation(currentDateTime());
    const bool saved = co_await attempt(u"local operation create 1"_s, insertLocalOperation(operation));
    if (!saved) {
        uiPort().showError(u"Fehler beim Speichern"_s);
        co_return;
    }
    page.check();
    co_await reloadOperations(false);
}

QCoro::Task<void> ReportsOperationsPageController::openOperation(int index)
{
    // With three operations shown, 0 to 2 are accepted, while -1 and 3 are ignored.
    if (index < 0 || index >= m_operations.size())
        co_return;
    PageGuard page(this);
    // The operation is copied into the arguments before the wait, because a reload may replace
    // m_operations in the meantime.
    const QVariantMap arguments{{u"operation"_s, QVariant::fromValue(m_operations.at(index))}};
    const QString route = Routes::reportsOperationsShow;
    co_await uiPort().pushRoute(route, arguments);
    page.check();
    // Reloading after the route has finished lets the list pick up changes made to the operation
    // or its notes.
    co_await reloadOperations(false);
}

}  // namespace torvel
