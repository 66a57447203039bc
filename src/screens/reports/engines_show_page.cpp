/*
 * Fills the vehicle tab of an operation. loadOperationRecords() awaits the vehicles from the
 * server and hands listedRecords() two functions: one builds a vehicle's row, the other tells by
 * the exact name whether it can be edited.
 */
#include "engines_show_page.h"

#include "app_routing.h"
#include "list_buttons.h"
#include "remote_helper.h"

namespace torvel {

using namespace Qt::StringLiterals;

// The key "engine" is also that of the editor's record kind; change both together.
EnginesShowPageController::EnginesShowPageController(QObject *parent)
    : RecordListTabController(recordListOptions(u"Fahrzeuge laden..."_s, u"operation engines 2"_s),
                              Routes::reportsOperationsEnginesEdit, u"engine"_s, parent)
{
}

QCoro::Task<QList<RecordListTabController::ListedRecord>> EnginesShowPageController::loadOperationRecords(QString operationId)
{
    const QList<OperationEngine> engines = co_await loadRemoteOperationEngines(operationId);
    // The standby is listed but not edited here.
    co_return listedRecords(
        engines, [](const OperationEngine &engine) { return enginesListButton(engine, true); },
        [](const OperationEngine &engine) { return engine.name != u"Bereitschaft"; });
}

}  // namespace torvel
