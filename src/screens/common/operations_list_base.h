#pragma once

// The shared list of operations: pages of 10 loaded as the list is scrolled to its end, the
// empty and error states, reloading, opening an operation and creating a staff operation. The
// page names which list it is; the list decides its states, the route a tapped row opens and
// whether it is the staff's list.

#include "operation_model.h"
#include "row_list_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace torvel {

class OperationsListBaseController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(List list READ list WRITE setList NOTIFY configChanged)
    Q_PROPERTY(torvel::RowListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool allLoaded READ allLoaded NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY configChanged)
public:
    static constexpr int pageSize = 10;

    // The lists built on this page.
    enum List {
        Accounting,  // reviewed operations, to their personnel accounting
        Review,      // operations whose report was written, to their review
        Taskforce,   // the staff's open operations, to their message log
    };
    Q_ENUM(List)

    explicit OperationsListBaseController(QObject *parent = nullptr);

    List list() const { return m_list; }
    void setList(List list);

    RowListModel *rows() { return &m_rows; }
    const QList<Operation> &operations() const { return m_operations; }
    bool allLoaded() const { return m_allLoaded; }
    bool failed() const { return m_failed; }
    bool canCreate() const;

    // The view's actions.
    Q_INVOKABLE void start() { reload(); }
    Q_INVOKABLE void reload();
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void open(int index);
    Q_INVOKABLE void createStaffOperation();

    // The steps behind them; awaited directly by tests.
    QCoro::Task<void> loadPage(int skip);
    QCoro::Task<void> openOperation(int index);
    QCoro::Task<void> createAndReload();

    // The lines of an operation's row.
    static QStringList operationListLines(const Operation &operation);

signals:
    void configChanged();
    void stateChanged();

private:
    List m_list = Accounting;
    QList<OperationState> m_states;
    QString m_route;
    bool m_taskForce = false;
    RowListModel m_rows;
    QList<Operation> m_operations;
    int m_nextSkip = 0;
    bool m_allLoaded = false;
    bool m_failed = false;
    bool m_loading = false;
};

}  // namespace torvel
