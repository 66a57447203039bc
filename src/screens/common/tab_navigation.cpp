/*
 * Turns the tab declarations into what the title bar and the views read. titleBarButtons chooses
 * the buttons of one page, and the two other functions flatten structs into lists of maps, with
 * icons as plain integers.
 */
#include "tab_navigation.h"

#include <QVariantMap>

namespace torvel {

using namespace Qt::StringLiterals;

QList<TitleBarButton> titleBarButtons(const MyNavigationWidget &page)
{
    QList<TitleBarButton> buttons;
    for (const TabAction &action : page.actions)
        buttons << TitleBarButton{action.icon, action.solid, action.label, action.action};
    // The edit route is a fallback for pages without actions. Its button carries an empty action,
    // which tells it apart from a TabAction's button.
    if (buttons.isEmpty() && !page.editRoute.isEmpty()) {
        if (page.addFlag)
            buttons << TitleBarButton{Icons::Plus, true, u"Hinzufügen"_s, QString()};
        else
            buttons << TitleBarButton{Icons::Pen, true, u"Bearbeiten"_s, QString()};
    }
    return buttons;
}

QVariantList tabsForView(const std::vector<MyBottomNavigation> &tabs)
{
    QVariantList list;
    for (const MyBottomNavigation &tab : tabs) {
        // A main tab without sub-tabs is its own only page.
        QVariantList pages;
        for (const MyBottomNavigation &subTab : tab.page.subTabs)
            pages << QVariantMap{{u"label"_s, subTab.label}, {u"view"_s, subTab.page.view}};
        if (tab.page.subTabs.empty())
            pages << QVariantMap{{u"label"_s, tab.label}, {u"view"_s, tab.page.view}};
        list << QVariantMap{
            {u"label"_s, tab.label}, {u"icon"_s, int(tab.icon)}, {u"subTabBar"_s, !tab.page.subTabs.empty()}, {u"pages"_s, pages}};
    }
    return list;
}

QVariantList buttonsForView(const QList<TitleBarButton> &buttons)
{
    QVariantList list;
    // The action is left out of the map. The order is kept, so a position in this list also finds
    // the TitleBarButton that holds the action.
    for (const TitleBarButton &button : buttons)
        list << QVariantMap{{u"icon"_s, int(button.icon)}, {u"solid"_s, button.solid}, {u"label"_s, button.label}};
    return list;
}

}  // namespace torvel
