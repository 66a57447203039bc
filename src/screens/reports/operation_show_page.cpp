/*
 * Hosts the sub-pages of one operation, keeps it in step with the server and leads it through
 * finishing. On a mobile platform a timer runs syncOperation() quietly for an operation that has a
 * server record, and the menu and finishOperation() run it on demand. Its result replaces the
 * page's operation before the sub-pages are told to reload. finishOperation() then checks report,
 * leader and vehicles on that state and opens the finish page, whose times go on to the print
 * page.
 */
#include "operation_show_page.h"

#include "connection_state.h"
#include "errors.h"
#include "user_helper.h"

#include "app_routing.h"
#include "clock_helper.h"
#include "awaited_result.h"
#include "notifiers.h"
#include "page_action.h"
#include "plattform_helper.h"
#include "record_writer.h"
#include "remote_helper.h"
#include "sync_helper.h"
#include "time_range.h"
#include "ui_port.h"

#include <algorithm>
#include <chrono>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

// The file names are plain ASCII, so Latin-1 is enough here; the tab labels contain umlauts and go
// through fromUtf8() instead. "reports/FilesPage.qml" becomes
// "qrc:/Torvel/screens/reports/FilesPage.qml".
QUrl tabView(const char *file)
{
    return QUrl(u"qrc:/Torvel/screens/"_s + QLatin1String(file));
}

// An empty editRoute is passed for a tab that opens no editor route, such as the files or the
// message list.
MyNavigationWidget tabPage(const char *view, const QString &editRoute, bool addFlag, QList<TabAction> actions = {})
{
    MyNavigationWidget page;
    page.view = tabView(view);
    page.editRoute = editRoute;
    page.addFlag = addFlag;
    page.actions = std::move(actions);
    return page;
}

// A main tab gets no view of its own, only its sub-tabs. The carried operation is cleared just by
// "Stammdaten", the one caller that passes true.
MyBottomNavigation mainTab(Icons::Code icon, const char *label, std::vector<MyBottomNavigation> subTabs,
                           bool clearsCarriedOperation = false)
{
    MyNavigationWidget page;
    page.subTabs = std::move(subTabs);
    page.clearsCarriedOperation = clearsCarriedOperation;
    return MyBottomNavigation{icon, QString::fromUtf8(label), std::move(page)};
}

MyBottomNavigation subTab(const char *label, MyNavigationWidget page)
{
    return MyBottomNavigation{Icons::Circle, QString::fromUtf8(label), std::move(page)};
}

// Its id is "reload", while the reload button of the notes uses "reloadPage" despite the same icon
// and label, so one cannot stand in for the other.
const TabAction reloadAction{Icons::ArrowsRotate, u"reload"_s, u"Neu laden"_s};

const QString syncTag = u"sync 2"_s;

}  // namespace

// Only the notes and the files depend on the platform; the other tabs are built alike for both.
std::vector<MyBottomNavigation> operationShowTabs(bool mobile)
{
    // Notes are written where the app keeps its local database, elsewhere only read.
    const MyNavigationWidget notes = mobile ? tabPage("reports/LocalLogsPage.qml", Routes::reportsOperationsLogsEdit, true)
                                            : tabPage("reports/LocalLogsPage.qml", QString(), true,
                                                      {TabAction{Icons::ArrowsRotate, u"reloadPage"_s, u"Neu laden"_s}});
    const TabAction pickFiles{Icons::Plus, u"pickFiles"_s, u"Dateien hinzufügen"_s};
    // Both platforms can pick files, but the separate action for images is offered on mobile only.
    const MyNavigationWidget files =
        mobile ? tabPage("reports/FilesPage.qml", QString(), true,
                         {TabAction{Icons::Images, u"pickImages"_s, u"Bilder hinzufügen"_s, false}, pickFiles})
               : tabPage("reports/FilesPage.qml", QString(), true, {pickFiles});
    return {
        mainTab(Icons::Book, "Dokumentation",
                {subTab("Notizen", notes), subTab("Dateien", files),
                 subTab("Adressen", tabPage("reports/AddressesPage.qml", Routes::reportsOperationsAddressesEdit, true)),
                 subTab("Material", tabPage("reports/MaterialsPage.qml", Routes::reportsOperationsMaterialsEdit, true))}),
        mainTab(Icons::Users, "Kräfte",
                {subTab("Fahrzeuge", tabPage("reports/EnginesShowPage.qml", Routes::reportsOperationsEnginesEdit, true)),
                 subTab("Kräfte", tabPage("common/PersonalTimeEditPage.qml", QString(), false)),
                 subTab("Bescheinigungen", tabPage("common/PersonalCertificateEditPage.qml", QString(), false)),
                 subTab("Einsatzleiter", tabPage("reports/PersonalLeaderPage.qml", QString(), false)),
                 subTab("Organisationen",
                        tabPage("reports/OrganisationsPage.qml", Routes::reportsOperationsOrganisationsEdit, true))}),
        mainTab(Icons::Fire, "Stammdaten",
                {subTab("Einsatzbericht", tabPage("reports/ReportShowTab.qml", Routes::reportsOperationsReportEdit, false)),
                 subTab("Stammdaten", tabPage("reports/DataShowTab.qml", Routes::reportsOperationsDataEdit, false)),
                 subTab("Meldungen", tabPage("reports/MessageListTab.qml", QString(), false, {reloadAction})),
                 subTab("Schleifen", tabPage("reports/StripListTab.qml", QString(), false, {reloadAction}))},
                true),
    };
}

// The platform is asked twice because the base class is constructed before m_mobile has a value.
OperationShowPageController::OperationShowPageController(QObject *parent)
    : TabHostController(operationShowTabs(platformIsMobile()), parent), m_mobile(platformIsMobile())
{
    // With this page as the receiver, Qt drops the connection when the page is destroyed.
    connect(&leaderNotifier(), &LeaderNotifier::notified, this, &OperationShowPageController::takeLeader);
    // Only the interval is set here; start() decides whether the timer runs at all.
    m_syncTimer.setInterval(std::chrono::seconds(60));
    connect(&m_syncTimer, &QTimer::timeout, this, [this] { launch(this, syncOperation(true)); });
    // Back online, the app has sent what waited: a quiet run shows this operation as it is now.
    connect(&connectionState(), &ConnectionState::caughtUp, this, [this] {
        // A running timer marks a page that synchronises, so other platforms and operations made
        // on the device are left out.
        if (m_syncTimer.isActive())
            launch(this, syncOperation(true));
    });
}

void OperationShowPageController::start()
{
    // Neither an operation nor a reload an earlier page asked for is applied to this one's
    // sub-pages.
    reloadNotifier().clearOperation();
    reloadNotifier().finishedReload();
    // An operation made on the device has no server record to synchronise with; it is merged
    // into one instead ("Syncronisieren").
    if (m_mobile && !operation().isLocal) {
        // The first timed run comes a minute later; until then the status line can show the stored
        // time read below.
        m_syncTimer.start();
        launch(this, showLastSynchronisation());
    }
}

QCoro::Task<void> OperationShowPageController::showLastSynchronisation()
{
    PageGuard page(this);
    QCoro::Task<std::optional<QDateTime>> reading = lastSynchronisation(operation().serverId());
    // The outer optional is empty when reading failed, the inner one when no time is stored; in
    // both cases the status text stays as it is.
    const std::optional<std::optional<QDateTime>> last = co_await attempt(QString(), std::move(reading));
    page.check();
    // A run of this view that ended meanwhile is newer.
    if (last && *last && !m_lastSynchronised && !m_lastSyncFailed) {
        m_lastSynchronised = **last;
        emit statusTextChanged();
    }
}

QString OperationShowPageController::titlePart() const
{
    return operation().title() + u" - Dokumentation"_s;
}

// Built from the operation as it is at the call. On mobile an operation made on the device offers
// editing and merging, one from the server synchronising, finishing and opening the personnel
// entry. On other platforms the synchronising entry is left out.
QList<PageCommand> OperationShowPageController::menuItems()
{
    const bool local = operation().isLocal;
    QList<PageCommand> items;
    if (local)
        items << PageCommand{Icons::PenToSquare, u"Bearbeiten"_s, [this] { launch(this, editLocalOperation()); }};
    if (m_mobile && local)
        items << PageCommand{Icons::ArrowsRotate, u"Syncronisieren"_s,
                             [this] { launch(this, openRoute(Routes::reportsOperationsLogsSync)); }};
    else if (m_mobile)
        items << PageCommand{Icons::ArrowsRotate, u"Syncronisieren"_s, [this] { launch(this, syncOperation()); }};
    if (!local)
        items << PageCommand{Icons::Check, u"Einsatzabschluss"_s, [this] { launch(this, finishOperation()); }}
              << PageCommand{Icons::LockOpen, u"Personalerfassung öffnen"_s, [this] { launch(this, openPersonal()); }};
    return items;
}

void OperationShowPageController::takeLeader()
{
    const LeaderNotifier &leader = leaderNotifier();
    // The last name alone decides whether a leader was chosen; without one the operation keeps its
    // leader.
    if (leader.lastName().isEmpty())
        return;
    // Working on a copy keeps the other fields, and setting it lets the leader check in
    // finishOperation() see the choice at once.
    LocalOperation changed = operation();
    changed.leaderFirstName = leader.firstName();
    changed.leaderLastName = leader.lastName();
    setOperation(std::move(changed));
}

QCoro::Task<void> OperationShowPageController::editLocalOperation()
{
    PageGuard page(this);
    const QVariantMap arguments = operationArguments();
    const std::optional<LocalOperation> edited = co_await routeResult<LocalOperation>(Routes::reportsOperationsEdit, arguments);
    page.check();
    // Leaving the editor without a result keeps the operation unchanged.
    if (edited)
        setOperation(*edited);
}

QCoro::Task<void> OperationShowPageController::syncOperation(bool silent)
{
    // Without the server nothing is tried: the app catches up by itself when it is back.
    if (serverOffline()) {
        // Being offline does not count as a failed run: synchronised() is not reached, so the
        // status text stays as it was.
        if (!silent)
            uiPort().showError(OfflineError().text());
        co_return;
    }
    PageGuard page(this);
    OverlayGuard overlay = silent ? OverlayGuard() : OverlayGuard(u"Synchronisieren..."_s);
    // With an empty tag a quiet failure is not logged; it appears only in the status text.
    const QString failureTag = silent ? QString() : syncTag;
    // The periodic run does not start while another one of this operation is under way.
    const SyncBusy busy = silent ? SyncBusy::skip : SyncBusy::wait;
    QCoro::Task<std::optional<LocalOperation>> syncing = syncOperationToRemoteServer(operation(), busy);
    const std::optional<std::optional<LocalOperation>> synced = co_await attempt(failureTag, std::move(syncing));
    page.check();
    overlay.dismiss();
    if (!synced) {
        synchronised(true);
        if (!silent)
            uiPort().showError(u"Fehler beim Synchronisieren"_s);
        co_return;
    }
    // No failure, but no operation came back either, as when a quiet run is skipped. Neither the
    // time nor the failure mark may change then.
    if (!*synced)
        co_return;
    synchronised(false);
    // What the synchronisation brought (a report that exists only on the server, the leader)
    // is what the finishing checks see.
    setOperation(**synced);
    if (!silent)
        uiPort().showSuccess(u"Erfolgreich synchronisiert"_s);
    // Comes after setOperation(), so that the sub-pages reload with the new operation already in
    // place.
    reloadNotifier().reload();
}

// A failure leaves the time of the last success alone, so that statusText() can show both; a later
// success clears the failure mark.
void OperationShowPageController::synchronised(bool failed)
{
    if (!failed)
        m_lastSynchronised = currentDateTime();
    m_lastSyncFailed = failed;
    emit statusTextChanged();
}

QString OperationShowPageController::statusText() const
{
    // Without any success there is only the failure or nothing to show. After a success at 14:05
    // and a failure at 14:06 the text is "Zuletzt synchronisiert 14:05, letzter Versuch
    // fehlgeschlagen".
    if (!m_lastSynchronised)
        return m_lastSyncFailed ? u"Synchronisieren fehlgeschlagen"_s : QString();
    const QString when = u"Zuletzt synchronisiert "_s + m_lastSynchronised->toString(u"HH:mm"_s);
    return m_lastSyncFailed ? when + u", letzter Versuch fehlgeschlagen"_s : when;
}

// The mark that closes the personnel entry is reset on the server first, and the page opens only
// once that is written.
QCoro::Task<void> OperationShowPageController::openPersonal()
{
    PageGuard page(this);
    const QString id = operation().serverId();
    const JsonParams body{{u"torvel_personal_closed"_s, u"0"_s}};
    QCoro::Task<QJsonValue> patch = patchRecord(URLType::operations, id, body);
    const bool saved = co_await writeStep(u"Speichern..."_s, u"operation save 2"_s, u"Fehler beim Speichern"_s, std::move(patch));
    page.check();
    if (!saved)
        co_return;
    uiPort().showSuccess(u"Gespeichert"_s);
    co_await openRoute(Routes::personalOperationEngines);
}

// The route is taken by value because the menu's call returns while this coroutine may still be
// waiting for the pushed page.
QCoro::Task<void> OperationShowPageController::openRoute(QString route)
{
    const QVariantMap arguments = operationArguments();
    co_await uiPort().pushRoute(route, arguments);
}

// Each check ends the run with its own message. Report and leader are tested on the operation at
// hand; the vehicles come last because they need another request.
QCoro::Task<void> OperationShowPageController::finishOperation()
{
    PageGuard page(this);
    if (serverOffline()) {
        uiPort().showError(OfflineError().text());
        co_return;
    }
    if (m_mobile) {
        // Awaited before the checks, because the run may replace the operation and bring a report
        // or leader entered elsewhere.
        co_await syncOperation(false);
        page.check();
    }
    if (operation().report.isEmpty()) {
        co_await uiPort().myAlertDialog(true, u"Einsatzbericht benötigt"_s,
                                        u"Geben Sie vor Abschluss den Einsatzbericht ein und versuchen es dann erneut"_s);
        co_return;
    }
    if (operation().leaderFirstName.isEmpty() || operation().leaderLastName.isEmpty()) {
        co_await uiPort().myAlertDialog(true, u"Einsatzleiter benötigt"_s,
                                        u"Geben Sie vor Abschluss den Einsatzleiter an und versuchen es dann erneut"_s);
        co_return;
    }
    // The loader has logged its failure.
    const std::optional<QList<OperationEngine>> engines = co_await attempt(QString(), loadRemoteOperationEngines(operation().id));
    page.check();
    if (!engines) {
        co_await uiPort().myAlertDialog(true, u"Fehler Netzwerkverbindung"_s,
                                        u"Konnte keine Fahrzeuge ladden, prüfen Sie Ihre Netzwerkverbindung"_s);
        co_return;
    }
    // One vehicle without a status 2 time is enough to stop. An empty list passes, since any_of()
    // finds no match in it.
    const bool deployed =
        std::any_of(engines->cbegin(), engines->cend(), [](const OperationEngine &engine) { return !engine.status2; });
    if (deployed) {
        co_await uiPort().myAlertDialog(
            true, u"Fahrzeuge im Einsatz"_s,
            u"Es befinden sich noch Fahrzeuge ohne Status 2 im Einsatz. Ein Abschluss ist daher noch nicht möglich"_s);
        co_return;
    }

    QVariantMap arguments = operationArguments();
    // The vehicles just checked travel with the arguments, so the finish and print pages work on
    // this same list.
    arguments.insert(u"engines"_s, QVariant::fromValue(*engines));
    const std::optional<TimeRange> times = co_await routeResult<TimeRange>(Routes::reportsOperationsFinish, arguments);
    page.check();
    // The finish page returns begin and end; nothing means the user went back.
    if (!times)
        co_return;
    // Read again after the finish page, since a timed run may have replaced the operation while
    // that page was open; an older copy would undo its changes.
    LocalOperation finished = operation();
    // An invalid begin keeps the old one, whereas the end is taken over even when it is absent.
    if (times->start.isValid())
        finished.begin = times->start;
    finished.end = times->end;
    setOperation(finished);

    // insert() replaces a value already stored under the key, so the print page receives the
    // operation with the new times.
    arguments.insert(u"operation"_s, QVariant::fromValue(finished));
    const QVariant closed = co_await uiPort().pushRoute(Routes::reportsOperationsPrint, arguments);
    page.check();
    // The print page returns true once the operation is closed; going back returns no value and
    // leaves this view open.
    if (closed.isValid() && !closed.isNull())
        uiPort().pop();
}

}  // namespace torvel
