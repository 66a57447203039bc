#pragma once

// The route table: every route of the application with the QML view that opens it, the module
// right that makes it a module start page, and its entry in the navigation drawer. The drawer,
// the first page after sign-in, the module rights and the self-test are all read from here. A
// view creates its own controller and receives the route's argument map ("operation" is the
// operation the page works on) as its property `arguments`. A route may open one of several
// views, chosen from its arguments (RouteEntry::choices).

#include "icons.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace torvel {

using namespace Qt::StringLiterals;

// The route paths.
namespace Routes {
inline const QString main = u"/main"_s;
inline const QString logout = u"/logout"_s;
inline const QString reportsOperations = u"/reports/operations"_s;
inline const QString reportsOperationsShow = u"/reports/operations/show"_s;
inline const QString reportsOperationsEdit = u"/reports/operations/edit"_s;
inline const QString reportsOperationsDataEdit = u"/reports/operations/data/edit"_s;
inline const QString reportsOperationsReportEdit = u"/reports/operations/report/edit"_s;
inline const QString reportsOperationsLogsEdit = u"/reports/operations/logs/edit"_s;
inline const QString reportsOperationsLogsSync = u"/reports/operations/logs/sync"_s;
inline const QString reportsOperationsAddressesEdit = u"/reports/operations/addresses/edit"_s;
inline const QString reportsOperationsFilesEdit = u"/reports/operations/files/edit"_s;
inline const QString reportsOperationsMaterialsEdit = u"/reports/operations/materials/edit"_s;
inline const QString reportsOperationsEnginesEdit = u"/reports/operations/engines/edit"_s;
inline const QString reportsOperationsOrganisationsEdit = u"/reports/operations/organisations/edit"_s;
inline const QString reportsOperationsFinish = u"/reports/operations/finish"_s;
inline const QString reportsOperationsPrint = u"/reports/operations/print"_s;
inline const QString personalOperationEngines = u"/personal/operation/engines"_s;
inline const QString personalOperations = u"/personal/operations"_s;
inline const QString personalOperationPersonal = u"/personal/operation/personal"_s;
inline const QString personalOperationMembers = u"/personal/operation/members"_s;
inline const QString operations = u"/operations"_s;
inline const QString accounting = u"/accounting"_s;
inline const QString reviewOperations = u"/review-operations"_s;
inline const QString reviewOperationsShow = u"/review-operations/show"_s;
inline const QString taskforceOperations = u"/taskforce/operations"_s;
inline const QString taskforceOperationMessages = u"/taskforce/operation/messages"_s;
inline const QString debug = u"/debug"_s;
// A PDF document read inside the app: "document" (the bytes) and "name" (the file name).
inline const QString pdfPreview = u"/pdf-preview"_s;
}  // namespace Routes

struct DrawerEntry {
    QString label;
    Icons::Code icon;
    int order;  // position in the drawer, ascending
    // The page works without the server (on the local database or on nothing remote); the
    // drawer offers the others as unavailable while the app is offline.
    bool offline = false;
};

// One of the views of a route whose page is chosen from the route's arguments.
struct ViewChoice {
    // Whether the arguments choose this view; empty: any arguments that no earlier choice took.
    std::function<bool(const QVariantMap &arguments)> takes;
    // The view; nothing while its page is not built yet: arguments that choose it are refused
    // as an unregistered route is.
    std::optional<QUrl> view;
};

struct RouteEntry {
    QString path;
    // The view; nothing while the page is not built yet: such a route is not registered, so it
    // is neither opened nor offered in the drawer. Nothing also for a route with choices.
    std::optional<QUrl> view;
    // The permission that makes the route a module start page; empty for none.
    QString moduleRight;
    // The drawer entry; nothing for a route the drawer does not offer. An entry without a
    // module right is offered to everybody.
    std::optional<DrawerEntry> drawer;
    // A route that opens one of several pages: the first choice that takes the arguments names
    // the view. Registered while any of its views is built.
    QList<ViewChoice> choices{};

    // Whether the route is registered: its view, or the view of one of its choices, is built.
    bool registered() const;
    // The view the route opens with the arguments; nothing when the route is not registered or
    // the arguments choose a page that is not built yet.
    std::optional<QUrl> viewFor(const QVariantMap &arguments) const;
};

// Every route in table order; the order of the module routes decides initialRoute.
const QList<RouteEntry> &appRouting();

// The view a registered path opens with the arguments; nothing when the path is not registered
// or its arguments choose a page that is not built yet.
std::optional<QUrl> routeView(const QString &path, const QVariantMap &arguments = {});

// The route Routes::reportsOperationsEdit with the editors' views as far as they are built: the
// operation view opens it with its LocalOperation, the staff message log with the server's
// Operation. An operation created on this device (a LocalOperation with isLocal) opens the
// local operation editor, any other argument the staff operation editor.
RouteEntry operationEditRoute(std::optional<QUrl> localEditor, std::optional<QUrl> staffEditor);

}  // namespace torvel
