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
    // The department has persons (the search field is shown).
    Q_PROPERTY(bool hasPersons READ hasPersons NOTIFY personsChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
public:
    static const QString departmentKey;

    explicit PersonalSelectPageController(QObject *parent = nullptr);

    QString title() const override;
    QStringList departments() const;
    QString department() const { return m_department; }
    bool hasPersons() const { return !m_persons.isEmpty(); }
    QString search() const { return m_search; }
    // Shows the persons whose first or last name holds the text, in any case.
    void setSearch(const QString &text);

    // The view's actions.
    Q_INVOKABLE void chooseDepartment(const QString &name) { launch(this, selectDepartment(name)); }
    Q_INVOKABLE void transponder() { launch(this, addByTransponder()); }
    // The steps behind them and behind a tap; awaited directly by tests.
    QCoro::Task<void> selectDepartment(QString name);
    QCoro::Task<void> addByTransponder();
    QCoro::Task<void> loadDepartments();

signals:
    void departmentsChanged();
    void personsChanged();
    void searchChanged();

protected:
    QCoro::Task<QList<ListedRecord>> loadRecords(int skip) override;
    QCoro::Task<void> tapped(ListedRecord record) override;

private:
    QList<ListedRecord> shownPersons() const;
    void registered(bool saved);

    QList<Department> m_departments;
    QString m_department;
    bool m_storeRead = false;
    QList<Personal> m_persons;
    QString m_search;
};

}  // namespace torvel
