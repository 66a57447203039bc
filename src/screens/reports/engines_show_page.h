#pragma once

// "Fahrzeuge": the vehicles of the operation with their crew and times, by radio call name. A
// row opens the vehicle's editor; the standby "Bereitschaft" is listed but not opened here (its
// times are set when the operation is finished).

#include "list_page.h"

namespace torvel {

// The base is named with its namespace, or the QML tooling does not see the inheritance.
class EnginesShowPageController : public torvel::RecordListTabController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit EnginesShowPageController(QObject *parent = nullptr);

protected:
    QCoro::Task<QList<ListedRecord>> loadOperationRecords(QString operationId) override;
};

}  // namespace torvel
