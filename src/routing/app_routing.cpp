#include "app_routing.h"

namespace {
QUrl view(const char *file)
{
    return QUrl(QStringLiteral("qrc:/Torvel/screens/") + QLatin1String(file));
}

DrawerEntry drawer(const char *label, Icons::Code icon, int order)
{
    return DrawerEntry{QString::fromUtf8(label), icon, order};
}
}  // namespace

const QList<RouteEntry> &appRouting()
{
    static const QList<RouteEntry> routes{
        {Routes::main, view("main/MainPage.qml"), QString(), std::nullopt},
        {Routes::reportsOperations, view("reports/ReportsOperationsPage.qml"), QStringLiteral("mod_reports"),
         drawer("Dokumentation/Bericht", Icons::FireExtinguisher, 1)},
        {Routes::personalOperations, std::nullopt, QStringLiteral("mod_personal"), drawer("Personalerfassung", Icons::Users, 2)},
        {Routes::operations, view("accounting/OperationsListPage.qml"), QStringLiteral("mod_operations"),
         drawer("Personalabrechnung", Icons::UserClock, 4)},
        {Routes::taskforceOperations, view("taskforce/TaskforceOperationsPage.qml"), QStringLiteral("mod_taskforce"),
         drawer("Stab Einsätze", Icons::BuildingUser, 5)},
        {Routes::debug, view("debug/DebugPage.qml"), QStringLiteral("mod_personal"), drawer("Fehlersuche/Log", Icons::Bug, 6)},
        {Routes::reviewOperations, view("review/ReviewOperationsListPage.qml"), QStringLiteral("mod_review"),
         drawer("Einsatzfreigabe", Icons::CircleCheck, 3)},
        {Routes::logout, view("logout/LogoutPage.qml"), QString(), drawer("Abmelden", Icons::RightFromBracket, 7)},
        // Pages still to be built.
        {Routes::reportsOperationsShow, std::nullopt, QString(), std::nullopt},
        {Routes::accounting, std::nullopt, QString(), std::nullopt},
        {Routes::reviewOperationsShow, std::nullopt, QString(), std::nullopt},
        {Routes::taskforceOperationMessages, std::nullopt, QString(), std::nullopt},
    };
    return routes;
}

std::optional<QUrl> routeView(const QString &path)
{
    for (const RouteEntry &route : appRouting()) {
        if (route.path == path)
            return route.view;
    }
    return std::nullopt;
}
