#pragma once

// The tabs of a page that holds tab pages (the operation view, the accounting page). Each tab
// page declares what the holding page's title bar shows while it is in front: an edit route (a
// plus button when adding, else a pen) or action buttons that send their action through the
// ImageNotifier. A main tab declares its row of sub-tabs instead of a page.

#include "icons.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <vector>

namespace torvel {

// A title-bar button that sends its action ("reload", "pickFiles", ...) to the page in front.
struct TabAction {
    Icons::Code icon;
    QString action;
    QString label;      // read out and shown as tool tip
    bool solid = true;  // false: the regular icon font
};

struct MyBottomNavigation;

// A tab page and its declarations.
struct MyNavigationWidget {
    QUrl view;                 // the page's view; none for a main tab with sub-tabs
    QString editRoute;         // pushed with the operation; empty for none
    bool addFlag = false;      // the edit route adds a record (plus) rather than edits (pen)
    QList<TabAction> actions;  // when given, the edit route is not shown
    std::vector<MyBottomNavigation> subTabs;
    // A main tab that, when it is selected, drops the operation an earlier reload of the
    // ReloadNotifier carried, so that its pages do not apply it again.
    bool clearsCarriedOperation = false;
};

// A tab entry: icon and label, and the page it shows.
struct MyBottomNavigation {
    Icons::Code icon;
    QString label;
    MyNavigationWidget page;
};

// A button of the title bar for the page in front, in order. action is empty for the edit
// route's button.
struct TitleBarButton {
    Icons::Code icon;
    bool solid = true;
    QString label;
    QString action;

    bool operator==(const TitleBarButton &other) const = default;
};

QList<TitleBarButton> titleBarButtons(const MyNavigationWidget &page);

// For the views: main tabs as [{label, icon, subTabBar, pages: [{label, view}]}] (a main tab
// without sub-tabs has its own page and no sub-tab bar) and buttons as [{icon, solid, label}].
QVariantList tabsForView(const std::vector<MyBottomNavigation> &tabs);
QVariantList buttonsForView(const QList<TitleBarButton> &buttons);

}  // namespace torvel
