/*
 * Builds the drawer's entries from the routing table and opens the one tapped. refresh() reads
 * rights, offline state and user name together, and open() judges by that stored list, so a change
 * in them takes effect here only with the next refresh().
 */
#include "my_navigation.h"

#include "app_routing.h"
#include "user_helper.h"
#include "ui_port.h"

#include <QCoreApplication>

#include <algorithm>

namespace torvel {

using namespace Qt::StringLiterals;

MyNavigationController::MyNavigationController(QObject *parent) : QObject(parent)
{
    refresh();
}

QString MyNavigationController::versionNumber() const
{
    return QCoreApplication::applicationVersion();
}

void MyNavigationController::refresh()
{
    QList<const RouteEntry *> offered;
    for (const RouteEntry &route : appRouting()) {
        // A route needs both a drawer entry and a view; the rights check is skipped when
        // moduleRight is empty.
        if (route.drawer && route.view && (route.moduleRight.isEmpty() || userModuleCheck(route.path)))
            offered << &route;
    }
    // The sort is stable: routes with equal order numbers keep their sequence from the routing
    // table.
    std::stable_sort(offered.begin(), offered.end(),
                     [](const RouteEntry *a, const RouteEntry *b) { return a->drawer->order < b->drawer->order; });
    QVariantList entries;
    const bool offline = serverOffline();
    for (const RouteEntry *route : offered) {
        entries << QVariantMap{{u"label"_s, route->drawer->label},
                               {u"route"_s, route->path},
                               {u"icon"_s, int(route->drawer->icon)},
                               {u"available"_s, !offline || route->drawer->offline}};
    }
    m_entries = entries;
    m_userName = currentUser() ? currentUser()->name : QString();
    emit changed();
}

void MyNavigationController::open(const QString &route)
{
    const auto entry = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                    [&](const QVariant &e) { return e.toMap().value(u"route"_s).toString() == route; });
    // Only a listed entry marked unavailable stops here; a route missing from the list is still
    // opened.
    if (entry != m_entries.cend() && !entry->toMap().value(u"available"_s).toBool())
        return;
    uiPort().replaceRoute(route);
}

}  // namespace torvel
