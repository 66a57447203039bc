/*
 * Picks from the route table the drawer entries the user may open, hands them to QML as plain maps
 * and passes a tapped entry's route on to the UiPort.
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
        // A route that names no module right is offered without asking userModuleCheck().
        if (route.drawer && route.view && (route.moduleRight.isEmpty() || userModuleCheck(route.path)))
            offered << &route;
    }
    // Stable, so equal order values keep their sequence from the table: 2, 1, 2 becomes 1 and then
    // both 2s as listed.
    std::stable_sort(offered.begin(), offered.end(),
                     [](const RouteEntry *a, const RouteEntry *b) { return a->drawer->order < b->drawer->order; });
    QVariantList entries;
    for (const RouteEntry *route : offered) {
        entries << QVariantMap{
            {u"label"_s, route->drawer->label}, {u"route"_s, route->path}, {u"icon"_s, int(route->drawer->icon)}};
    }
    m_entries = entries;
    m_userName = currentUser() ? currentUser()->name : QString();
    emit changed();
}

void MyNavigationController::open(const QString &route)
{
    uiPort().replaceRoute(route);
}

}  // namespace torvel
