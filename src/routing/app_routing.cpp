#include "app_routing.h"

namespace {
QUrl view(const char *file)
{
    return QUrl(QStringLiteral("qrc:/Torvel/screens/") + QLatin1String(file));
}
}  // namespace

const QList<RouteEntry> &appRouting()
{
    static const QList<RouteEntry> routes{
        {QStringLiteral("/main"), view("main/MainPage.qml")},
        {QStringLiteral("/logout"), view("logout/LogoutPage.qml")},
        {QStringLiteral("/reports/operations"), view("reports/ReportsOperationsPage.qml")},
        {QStringLiteral("/operations"), view("accounting/OperationsListPage.qml")},
        {QStringLiteral("/review-operations"), view("review/ReviewOperationsListPage.qml")},
        {QStringLiteral("/taskforce/operations"), view("taskforce/TaskforceOperationsPage.qml")},
        {QStringLiteral("/debug"), view("debug/DebugPage.qml")},
    };
    return routes;
}

std::optional<QUrl> routeView(const QString &path)
{
    std::optional<QUrl> found;
    for (const RouteEntry &route : appRouting()) {
        if (route.path == path)
            found = route.view;
    }
    return found;
}
