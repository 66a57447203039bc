#include "app_routing.h"

#include "local_operation_model.h"

namespace torvel {

using namespace Qt::StringLiterals;

namespace {
QUrl view(const char *file)
{
    return QUrl(u"qrc:/Torvel/screens/"_s + QLatin1String(file));
}

DrawerEntry drawer(const char *label, Icons::Code icon, int order)
{
    return DrawerEntry{QString::fromUtf8(label), icon, order};
}

// An entry whose page works without the server.
DrawerEntry offlineDrawer(const char *label, Icons::Code icon, int order)
{
    return DrawerEntry{QString::fromUtf8(label), icon, order, true};
}

// Whether the arguments' "operation" was created on this device. Only the local copy can be:
// a server Operation never is.
bool createdOnDevice(const QVariantMap &arguments)
{
    const QVariant operation = arguments.value(u"operation"_s);
    return operation.metaType() == QMetaType::fromType<LocalOperation>() && operation.value<LocalOperation>().isLocal;
}
}  // namespace

bool RouteEntry::registered() const
{
    if (view)
        return true;
    for (const ViewChoice &choice : choices) {
        if (choice.view)
            return true;
    }
    return false;
}

std::optional<QUrl> RouteEntry::viewFor(const QVariantMap &arguments) const
{
    if (choices.isEmpty())
        return view;
    for (const ViewChoice &choice : choices) {
        if (!choice.takes || choice.takes(arguments))
            return choice.view;
    }
    return std::nullopt;
}

RouteEntry operationEditRoute(std::optional<QUrl> localEditor, std::optional<QUrl> staffEditor)
{
    return RouteEntry{Routes::reportsOperationsEdit,
                      std::nullopt,
                      QString(),
                      std::nullopt,
                      {ViewChoice{createdOnDevice, std::move(localEditor)}, ViewChoice{{}, std::move(staffEditor)}}};
}

const QList<RouteEntry> &appRouting()
{
    static const QList<RouteEntry> routes{
        {Routes::main, view("main/MainPage.qml"), QString(), std::nullopt},
        {Routes::reportsOperations, view("reports/ReportsOperationsPage.qml"), u"mod_reports"_s,
         offlineDrawer("Dokumentation/Bericht", Icons::FireExtinguisher, 1)},
        {Routes::personalOperations, view("personal/PersonalOperationsPage.qml"), u"mod_personal"_s,
         drawer("Personalerfassung", Icons::Users, 2)},
        {Routes::operations, view("accounting/OperationsListPage.qml"), u"mod_operations"_s,
         drawer("Personalabrechnung", Icons::UserClock, 4)},
        {Routes::taskforceOperations, view("taskforce/TaskforceOperationsPage.qml"), u"mod_taskforce"_s,
         drawer("Stab Einsätze", Icons::BuildingUser, 5)},
        {Routes::debug, view("debug/DebugPage.qml"), u"mod_personal"_s, offlineDrawer("Fehlersuche/Log", Icons::Bug, 6)},
        {Routes::reviewOperations, view("review/ReviewOperationsListPage.qml"), u"mod_review"_s,
         drawer("Einsatzfreigabe", Icons::CircleCheck, 3)},
        {Routes::logout, view("logout/LogoutPage.qml"), QString(), offlineDrawer("Abmelden", Icons::RightFromBracket, 7)},
        {Routes::reportsOperationsShow, view("reports/OperationShowPage.qml"), QString(), std::nullopt},
        {Routes::reportsOperationsDataEdit, view("reports/DataEditPage.qml"), QString(), std::nullopt},
        {Routes::reportsOperationsReportEdit, view("reports/ReportEditPage.qml"), QString(), std::nullopt},
        {Routes::reportsOperationsAddressesEdit, view("reports/AddressEditPage.qml"), QString(), std::nullopt},
        {Routes::reportsOperationsFilesEdit, view("reports/FilesEditPage.qml"), QString(), std::nullopt},
        {Routes::reportsOperationsOrganisationsEdit, view("reports/OrganisationEditPage.qml"), QString(), std::nullopt},
        {Routes::reportsOperationsMaterialsEdit, view("reports/MaterialEditPage.qml"), QString(), std::nullopt},
        {Routes::reportsOperationsEnginesEdit, view("reports/EnginesEditPage.qml"), QString(), std::nullopt},
        {Routes::reportsOperationsFinish, view("reports/OperationFinishPage.qml"), QString(), std::nullopt},
        {Routes::reportsOperationsPrint, view("reports/OperationPrintPage.qml"), QString(), std::nullopt},
        {Routes::personalOperationEngines, view("personal/OperationEnginesPage.qml"), QString(), std::nullopt},
        {Routes::personalOperationPersonal, view("personal/OperationPersonalPage.qml"), QString(), std::nullopt},
        {Routes::personalOperationMembers, view("personal/PersonalSelectPage.qml"), QString(), std::nullopt},
        {Routes::accounting, view("accounting/PersonalAccountingPage.qml"), QString(), std::nullopt},
        {Routes::reviewOperationsShow, view("review/ReviewOperationShow.qml"), QString(), std::nullopt},
        {Routes::pdfPreview, view("common/PdfPreviewPage.qml"), QString(), std::nullopt},
        {Routes::reportsOperationsLogsEdit, view("reports/LocalLogEditPage.qml"), QString(), std::nullopt},
        {Routes::reportsOperationsLogsSync, view("reports/LogSyncPage.qml"), QString(), std::nullopt},
        // The local and the staff operation editor share their route.
        operationEditRoute(view("reports/LocalOperationEditPage.qml"), view("taskforce/TaskforceOperationEditPage.qml")),
        {Routes::taskforceOperationMessages, view("taskforce/TaskforceMessagesPage.qml"), QString(), std::nullopt},
    };
    return routes;
}

std::optional<QUrl> routeView(const QString &path, const QVariantMap &arguments)
{
    for (const RouteEntry &route : appRouting()) {
        if (route.path == path)
            return route.viewFor(arguments);
    }
    return std::nullopt;
}

}  // namespace torvel
