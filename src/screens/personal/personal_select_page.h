#pragma once

// "Personal für <vehicle>: <operation>": the persons of a department (the choice is kept in the
// secure store under "department", across restarts), searched by part of a name; a tap or a
// transponder registers a person on the vehicle, and the page stays open for the next one.

#include "vehicle_page.h"
#include "personal_model.h"

namespace torvel {

class PersonalSelectPageController : public torvel::VehicleListPageController {
    Q_OBJECT
    QML_ELEMENT
    // The departments' names for the filter menu, by name.
    Q_PROPERTY(QStringList departments READ departments NOTIFY departmentsChanged)
    Q_PROPERTY(QString department READ department NOTIFY departmentsChanged)
    // The department has persons (the search field is shown); the search text (searchText)
    // shows those whose first or last name holds it, in any case.
    Q_PROPERTY(bool hasPersons READ hasPersons NOTIFY stateChanged)
public:
    static const QString departmentKey;

    explicit PersonalSelectPageController(QObject *parent = nullptr);

    QString title() const override;
    QStringList departments() const;
    QString department() const { return m_department; }
    bool hasPersons() const { return !loadedRecords().isEmpty(); }

    // The view's actions.
    Q_INVOKABLE void chooseDepartment(const QString &name) { launch(this, selectDepartment(name)); }
    Q_INVOKABLE void transponder() { launch(this, addByTransponder()); }
    // The steps behind them and behind a tap; awaited directly by tests.
    QCoro::Task<void> selectDepartment(QString name);
    QCoro::Task<void> addByTransponder();
    QCoro::Task<void> loadDepartments();

signals:
    void departmentsChanged();

protected:
    QCoro::Task<QList<ListedRecord>> loadRecords(int skip) override;
    QCoro::Task<void> tapped(ListedRecord record) override;
    bool matches(const ListedRecord &record) const override;

private:
    void registered(bool saved);

    QList<Department> m_departments;
    QString m_department;
    bool m_storeRead = false;
};

}  // namespace torvel
