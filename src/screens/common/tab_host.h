#pragma once

// The base of a page that holds tabs (the operation view, the accounting page): the page states
// its tab table (tab_navigation.h), the part of its title after the tab's label, and its own
// commands, and the host does the rest:
//
// - It holds the main tab and the sub-tab in front (the first of each when the page opens;
//   selecting a main tab shows its first sub-tab).
// - The title is the label of the tab in front, ": " and the page's own part.
// - The title bar shows, from left to right, a menu button when the page has menu items, the
//   page's fixed buttons, then the buttons the tab in front declares (its edit route or its
//   actions). Each menu item and fixed button is declared with what it does.
// - The view makes the page of the tab in front when it comes to the front and makes it anew
//   each time it comes to the front again, with the operation the host holds then, so that it
//   loads afresh. While a list shown again loads, it shows the rows it had when it was left.
// - An edit route's button pushes the route with the operation; a LocalOperation result
//   becomes the host's operation and is passed on with reloadWithOperation, anything else asks
//   for a reload.
//
//     OperationShowPageController::OperationShowPageController(QObject *parent)
//         : TabHostController(operationShowTabs(platformIsMobile()), parent) ...
//     QString titlePart() const override { return operation().title() + u" - Dokumentation"_s; }
//     QList<PageCommand> menuItems() const override;  // {icon, text, what it does}
//
// The view is TabHost.qml.

#include "icons.h"
#include "list_page.h"
#include "page_controller.h"
#include "tab_navigation.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QUrl>

#include <functional>

namespace torvel {

// A command of the page's own: a menu item or a fixed title-bar button.
struct PageCommand {
    Icons::Code icon;
    QString text;  // the menu item's text; a button's name read out and shown as tool tip
    std::function<void()> run;
    bool solid = true;  // false: the regular icon font
};

class TabHostController : public torvel::PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the pages that hold tabs")
    Q_PROPERTY(QVariantList mainTabs READ mainTabsForView CONSTANT)
    Q_PROPERTY(int mainIndex READ mainIndex NOTIFY tabChanged)
    Q_PROPERTY(int subIndex READ subIndex NOTIFY tabChanged)
    // The view of the tab page in front.
    Q_PROPERTY(QUrl pageView READ pageView NOTIFY tabChanged)
    // [{icon, solid, label}] of the tab in front, of the fixed buttons, [{text, icon}] of the menu.
    Q_PROPERTY(QVariantList tabButtons READ tabButtonsForView NOTIFY tabChanged)
    Q_PROPERTY(QVariantList fixedButtons READ fixedButtonsForView NOTIFY commandsChanged)
    Q_PROPERTY(QVariantList menuItems READ menuItemsForView NOTIFY commandsChanged)
    // A line about the page's state above the main tabs; empty: none.
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusTextChanged)
public:
    const std::vector<MyBottomNavigation> &tabs() const { return m_tabs; }
    int mainIndex() const { return m_mainIndex; }
    int subIndex() const { return m_subIndex; }
    const MyNavigationWidget &pageInFront() const;
    QUrl pageView() const { return pageInFront().view; }
    // The buttons the tab in front declares.
    QList<TitleBarButton> buttons() const { return titleBarButtons(pageInFront()); }
    virtual QList<PageCommand> fixedButtons() { return {}; }
    virtual QList<PageCommand> menuItems() { return {}; }
    virtual QString statusText() const { return QString(); }

    QString title() const override;

    // The view's actions.
    Q_INVOKABLE void selectMainTab(int index);
    Q_INVOKABLE void selectSubTab(int index);
    Q_INVOKABLE void tabButtonTapped(int index);
    Q_INVOKABLE void fixedButtonTapped(int index);
    Q_INVOKABLE void menuItemTapped(int index);
    // The list of the page leaving the front (null for a page without one) keeps its rows for
    // the tab; the list of the page made for it next shows them while it loads.
    Q_INVOKABLE void keepRows(QObject *list);
    Q_INVOKABLE void showKeptRows(QObject *list);

    // The step behind an edit route's button; awaited directly by tests.
    QCoro::Task<void> openEditRoute();

signals:
    // Another tab came to the front: the view makes its page.
    void tabChanged();
    void commandsChanged();
    void statusTextChanged();

protected:
    TabHostController(std::vector<MyBottomNavigation> tabs, QObject *parent);

    // The title after the tab's label and ": ".
    virtual QString titlePart() const = 0;

private:
    void show(int mainIndex, int subIndex);
    int tabKey() const { return m_mainIndex * 1000 + m_subIndex; }
    QVariantList mainTabsForView() const { return tabsForView(m_tabs); }
    QVariantList tabButtonsForView() const { return buttonsForView(buttons()); }
    QVariantList fixedButtonsForView();
    QVariantList menuItemsForView();

    const std::vector<MyBottomNavigation> m_tabs;
    int m_mainIndex = 0;
    int m_subIndex = 0;
    int m_madeKey = -1;  // the tab whose page the view made last
    QHash<int, QList<ListPageController::ListedRecord>> m_keptRows;
};

}  // namespace torvel
