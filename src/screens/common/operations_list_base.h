#pragma once

// The shared list of operations: pages of 10 loaded as the list is scrolled to its end, the
// empty and error states, reloading, opening an operation and creating a staff operation.

#include "operation_model.h"
#include "row_list_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class OperationsListBaseController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The page's states as wire values ("0".."5"), its target route and the staff flag.
    Q_PROPERTY(QStringList states READ states WRITE setStates NOTIFY configChanged)
    Q_PROPERTY(QString route MEMBER m_route NOTIFY configChanged)
    Q_PROPERTY(bool taskForce MEMBER m_taskForce NOTIFY configChanged)
    Q_PROPERTY(RowListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool allLoaded READ allLoaded NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY configChanged)
public:
    static constexpr int pageSize = 10;

    explicit OperationsListBaseController(QObject *parent = nullptr);

    QStringList states() const;
    void setStates(const QStringList &wireValues);
    void configure(QList<OperationState> states, QString route, bool taskForce);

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
