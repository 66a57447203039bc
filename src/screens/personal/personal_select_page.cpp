/*
 * Offers the persons of one department for registration on a vehicle. The department names and the
 * person list load independently; the list depends on m_department, which comes from the secure
 * store on the first load or from selectDepartment(). Tapping a person and reading a transponder
 * both end in registered(), which prepares the page for the next person.
 */
#include "personal_select_page.h"

#include "debug_helper.h"
#include "launcher.h"
#include "list_buttons.h"
#include "page_action.h"
#include "personal_helper.h"
#include "personal_registration.h"
#include "secure_store.h"

namespace torvel {

using namespace Qt::StringLiterals;

const QString PersonalSelectPageController::departmentKey = u"department"_s;

PersonalSelectPageController::PersonalSelectPageController(QObject *parent)
    // A failed load is logged by loadDepartmentPersonal.
    : VehicleListPageController({.loadingText = u"Personal laden..."_s, .loadingInPlace = true}, parent)
{
    launch(this, loadDepartments());
}

QString PersonalSelectPageController::title() const
{
    return u"Personal für "_s + engine().name + u": "_s + operation().title();
}

QStringList PersonalSelectPageController::departments() const
{
    QStringList names;
    for (const Department &department : m_departments)
        names << department.name;
    return names;
}

// After a failure the names stay as they were and no change is signalled; the person list doesn't
// depend on this load.
QCoro::Task<void> PersonalSelectPageController::loadDepartments()
{
    PageGuard page(this);
    const QString unlogged;  // loadRemoteDepartments logs its own failure
    std::optional<QList<Department>> departments = co_await attempt(unlogged, loadRemoteDepartments());
    page.check();
    if (!departments)
        co_return;
    m_departments = std::move(*departments);
    emit departmentsChanged();
}

QCoro::Task<QList<ListPageController::ListedRecord>> PersonalSelectPageController::loadRecords(int)
{
    PageGuard page(this);
    if (!m_storeRead) {
        // Set before the wait, so that a second load started during the read doesn't read the
        // store again. A failed read isn't repeated either.
        m_storeRead = true;
        // The outer optional is empty when the read failed, the inner one when nothing is stored
        // under the key.
        const std::optional<std::optional<QString>> stored =
            co_await attempt(u"secure storage 1"_s, secureStore().read(departmentKey));
        page.check();
        // A department chosen meanwhile wins over the stored one.
        if (stored && *stored && !(*stored)->isEmpty() && m_department.isEmpty()) {
            m_department = **stored;
            emit departmentsChanged();
        }
    }
    // Without a department there is nothing to ask for, so the list is empty and no request is
    // made.
    if (m_department.isEmpty())
        co_return QList<ListedRecord>();
    const QList<Personal> persons = co_await loadDepartmentPersonal(m_department);
    co_return listedRecords(persons, personalListButton);
}

bool PersonalSelectPageController::matches(const ListedRecord &record) const
{
    // Ignores case and tests each name on its own: for "Anna" and "Meier" the query "mei" matches,
    // but "anna meier" doesn't, as neither name contains it. An empty query matches everyone.
    const QString query = searchText().toLower();
    const Personal person = record.record.value<Personal>();
    return query.isEmpty() || person.name1.toLower().contains(query) || person.name2.toLower().contains(query);
}

QCoro::Task<void> PersonalSelectPageController::selectDepartment(QString name)
{
    PageGuard page(this);
    const QString key = departmentKey;
    // A failed write is only logged: the department still applies to this page, it just isn't
    // remembered for the next one.
    const bool stored = co_await attempt(QString(), secureStore().write(key, name));
    page.check();
    if (!stored)
        addLogMessage(u"keychain 3"_s, u"Error writing to keychain"_s);
    m_department = name;
    emit departmentsChanged();
    // Must follow the assignment, because loadRecords() reads m_department.
    co_await reloadList();
}

// Clears the search after a save so that the full list is back for the next person; otherwise the
// search text stays and the user can try again.
void PersonalSelectPageController::registered(bool saved)
{
    if (saved)
        setSearchText(QString());
}

QCoro::Task<void> PersonalSelectPageController::tapped(ListedRecord record)
{
    PageGuard page(this);
    const Personal person = record.record.value<Personal>();
    const bool saved = co_await selectUserDetails(person, operation(), engine());
    page.check();
    registered(saved);
}

QCoro::Task<void> PersonalSelectPageController::addByTransponder()
{
    PageGuard page(this);
    const bool saved = co_await loadTransponder(operation(), engine());
    page.check();
    registered(saved);
}

}  // namespace torvel
