#include "engines_show_page.h"

#include "app_routing.h"
#include "list_buttons.h"
#include "remote_helper.h"

namespace torvel {

using namespace Qt::StringLiterals;

EnginesShowPageController::EnginesShowPageController(QObject *parent)
    : RecordListTabController(recordListOptions(u"Fahrzeuge laden..."_s, u"operation engines 2"_s),
                              Routes::reportsOperationsEnginesEdit, u"engine"_s, parent)
{
}

QCoro::Task<QList<RecordListTabController::ListedRecord>> EnginesShowPageController::loadOperationRecords(QString operationId)
{
    const QList<OperationEngine> engines = co_await loadRemoteOperationEngines(operationId);
    QList<ListedRecord> records;
    records.reserve(engines.size());
    for (const OperationEngine &engine : engines)
        records << ListedRecord{enginesListButton(engine, true), QVariant::fromValue(engine), engine.name != u"Bereitschaft"};
    co_return records;
}

}  // namespace torvel
