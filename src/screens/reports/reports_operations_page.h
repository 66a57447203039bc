#pragma once

// The entry page of the documentation module. Except on Windows it works from the local
// database: it copies the open operations of the last seven days from the server, drops copies
// whose operation has moved on, creates operations on the device and lists what the database
// holds. On Windows it lists the open operations straight from the server.

#include "page_controller.h"
#include "local_operation_model.h"
#include "launcher.h"
#include "row_list_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace torvel {

class ReportsOperationsPageController : public torvel::PageController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(torvel::RowListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool windows READ windows CONSTANT)
public:
    explicit ReportsOperationsPageController(QObject *parent = nullptr);

    RowListModel *rows() { return &m_rows; }
    bool windows() const { return m_windows; }
    const QList<LocalOperation> &operations() const { return m_operations; }

    // The view's actions.
    Q_INVOKABLE void start();
    Q_INVOKABLE void fetch() { launch(this, fetchFromServer(false)); }
    Q_INVOKABLE void reload() { launch(this, reloadOperations(false)); }
    Q_INVOKABLE void create() { launch(this, createLocalOperation()); }
    Q_INVOKABLE void open(int index) { launch(this, openOperation(index)); }

    // The steps behind them; awaited directly by tests.
    QCoro::Task<void> reloadOperations(bool silent = false);
    QCoro::Task<void> fetchFromServer(bool silent = false);
    QCoro::Task<void> createLocalOperation();
    QCoro::Task<void> openOperation(int index);

    // The row of an operation: made on the device, else with local notes, else plain.
    static Row operationRow(const LocalOperation &operation, bool hasNotes);

private:
    void show(QList<LocalOperation> operations);

    const bool m_windows;
    RowListModel m_rows;
    QList<LocalOperation> m_operations;
    QHash<QString, bool> m_hasNotes;
};

}  // namespace torvel
