/*
 * Tracks the main tab and sub-tab in front and routes the view's taps to tab changes, commands,
 * image notifier actions or the edit route. Tab selections go through show(), whose tabChanged
 * signal also renews the title. An edited operation is stored here before the reload notifier
 * passes it on. The rows of a list leaving the front are kept under its tab's key for the next
 * list made there.
 */
#include "tab_host.h"

#include "awaited_result.h"
#include "launcher.h"
#include "notifiers.h"
#include "page_action.h"
#include "ui_port.h"

#include <QVariantMap>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

QVariantList commandsForView(const QList<PageCommand> &commands)
{
    QVariantList list;
    for (const PageCommand &command : commands)
        list << QVariantMap{{u"text"_s, command.text}, {u"icon"_s, int(command.icon)}, {u"solid"_s, command.solid}};
    return list;
}

void run(const QList<PageCommand> &commands, int index)
{
    // An empty function is skipped, since calling one would throw std::bad_function_call.
    if (index >= 0 && index < commands.size() && commands.at(index).run)
        commands.at(index).run();
}

}  // namespace

TabHostController::TabHostController(std::vector<MyBottomNavigation> tabs, QObject *parent)
    : PageController(parent), m_tabs(std::move(tabs))
{
    connect(this, &TabHostController::tabChanged, this, &PageController::titleChanged);
    connect(this, &PageController::operationChanged, this, &TabHostController::commandsChanged);
}

const MyNavigationWidget &TabHostController::pageInFront() const
{
    const MyNavigationWidget &main = m_tabs.at(m_mainIndex).page;
    if (main.subTabs.empty())
        return main;
    return main.subTabs.at(m_subIndex).page;
}

QString TabHostController::title() const
{
    const MyBottomNavigation &main = m_tabs.at(m_mainIndex);
    const QString label = main.page.subTabs.empty() ? main.label : main.page.subTabs.at(m_subIndex).label;
    return label + u": "_s + titlePart();
}

void TabHostController::show(int mainIndex, int subIndex)
{
    // Choosing the tab already in front emits nothing, so its page is not made anew.
    if (mainIndex == m_mainIndex && subIndex == m_subIndex)
        return;
    m_mainIndex = mainIndex;
    m_subIndex = subIndex;
    emit tabChanged();
}

void TabHostController::selectMainTab(int index)
{
    if (index < 0 || index >= int(m_tabs.size()))
        return;
    // Cleared before show(), because tabChanged makes the view build the new page, which would
    // otherwise apply the carried operation. Choosing the same main tab again only returns to its
    // first sub-tab.
    if (index != m_mainIndex && m_tabs.at(index).page.clearsCarriedOperation)
        reloadNotifier().clearOperation();
    show(index, 0);
}

void TabHostController::selectSubTab(int index)
{
    // Without sub-tabs the count is 0, so every index is refused and m_subIndex stays 0.
    const int count = int(m_tabs.at(m_mainIndex).page.subTabs.size());
    if (index < 0 || index >= count)
        return;
    show(m_mainIndex, index);
}

void TabHostController::tabButtonTapped(int index)
{
    const QList<TitleBarButton> shown = buttons();
    if (index < 0 || index >= shown.size())
        return;
    const QString action = shown.at(index).action;
    if (action.isEmpty())
        launch(this, openEditRoute());
    else
        imageNotifier().send(action);
}

void TabHostController::fixedButtonTapped(int index)
{
    run(fixedButtons(), index);
}

void TabHostController::menuItemTapped(int index)
{
    run(menuItems(), index);
}

QVariantList TabHostController::fixedButtonsForView()
{
    return commandsForView(fixedButtons());
}

QVariantList TabHostController::menuItemsForView()
{
    return commandsForView(menuItems());
}

void TabHostController::keepRows(QObject *list)
{
    auto *leaving = qobject_cast<ListPageController *>(list);
    // Uses the key of the page made last, not tabKey(), as the indexes may already name the next
    // tab. It is -1 until a first page was made.
    if (leaving && m_madeKey >= 0)
        m_keptRows.insert(m_madeKey, leaving->records());
}

void TabHostController::showKeptRows(QObject *list)
{
    // Set even when the page has no list, so the key follows each page made. Main tab 1 with
    // sub-tab 2 gives 1002.
    m_madeKey = tabKey();
    auto *made = qobject_cast<ListPageController *>(list);
    if (made && m_keptRows.contains(m_madeKey))
        made->showUntilLoaded(m_keptRows.value(m_madeKey));
}

QCoro::Task<void> TabHostController::openEditRoute()
{
    PageGuard page(this);
    const QString route = pageInFront().editRoute;
    const QVariantMap arguments = operationArguments();
    const std::optional<LocalOperation> edited = co_await routeResult<LocalOperation>(route, arguments);
    page.check();
    if (edited) {
        // Set before the reload is announced, so a page reacting to it finds the host already
        // holding the edited operation.
        setOperation(*edited);
        reloadNotifier().reloadWithOperation(QVariant::fromValue(*edited));
    } else {
        reloadNotifier().reload();
    }
}

}  // namespace torvel
