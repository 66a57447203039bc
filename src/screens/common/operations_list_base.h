#pragma once

// The shared list of operations (a list page): pages of 10 loaded as the list is scrolled to its
// end, the empty and error states, reloading, opening an operation and creating a staff
// operation. The
// page names which list it is; the list decides its states, the route a tapped row opens and
// whether it is the staff's list.

#include "list_page.h"
#include "operation_model.h"

namespace torvel {

class OperationsListBaseController : public torvel::ListPageController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(List list READ list WRITE setList NOTIFY configChanged)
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

    bool canCreate() const;

    // The view's action "Stabeinsatz anlegen".
    Q_INVOKABLE void createStaffOperation();
    // The step behind it; awaited directly by tests.
    QCoro::Task<void> createAndReload();

    // The lines of an operation's row.
    static QStringList operationListLines(const Operation &operation);

signals:
    void configChanged();

protected:
    QCoro::Task<QList<ListedRecord>> loadRecords(int skip) override;
    // Opens the operation's page; a result of it (the operation moved on) reloads the list.
    QCoro::Task<void> tapped(ListedRecord record) override;

private:
    List m_list = Accounting;
    QList<OperationState> m_states;
    QString m_route;
    bool m_taskForce = false;
};

}  // namespace torvel
