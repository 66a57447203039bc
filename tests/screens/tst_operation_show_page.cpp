// The operation view through its controllers: the fake UI port against the development server.
// Menu and timer by platform, titles and title-bar buttons of every tab, the finishing road,
// reopening the personnel registration, the paged message and alarm-loop tabs, and edits that
// reach the sub-tabs without a reload.

#include "await.h"
#include "fake_ui_port.h"
#include "operation_fixtures.h"
#include "query_items.h"
#include "screen_fixture.h"
#include "test_server.h"

#include "app_routing.h"
#include "clock_helper.h"
#include "connection_state.h"
#include "debug_helper.h"
#include "list_buttons.h"
#include "notifiers.h"
#include "operation_show_page.h"
#include "operation_tabs.h"
#include "remote_helper.h"
#include "time_range.h"
#include "user_helper.h"

#include <QJsonDocument>
#include <QMetaEnum>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

using devserver::RecordedRequest;

// Drives the operation view's controllers without any window: a test stores records on the
// development server, hands an operation to a controller, awaits its coroutine or sends a notifier
// command, then compares what the fake UI port recorded and what the server was asked. Answers of
// pushed pages are queued in the port before the call that pushes them. The notifiers, the clock,
// the connection state and the platform variable live outside the controllers, so the order in
// which a test sets them and creates a controller matters.
Q_DECLARE_METATYPE(QList<Icons::Code>)

namespace {

// The engine and message helpers below write this id into "idparent", and the operation, its
// records and the request paths all have to agree on it for a tab to find its data.
const QString operationId = u"op-12"_s;

// The server operation as the documentation list hands it to the view.
LocalOperation shownOperation(bool local = false)
{
    LocalOperation operation;
    operation.id = operationId;
    // The online id and the local flag change together: an operation made on the device has no
    // online id, one from the server has its own id there. The menu and timer tests rely on this
    // pair.
    operation.onlineId = local ? std::nullopt : std::optional<QString>(operationId);
    operation.isLocal = local;
    operation.begin = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
    operation.year = 2026;
    operation.number = 12;
    operation.subcase = u"Brand Wohnung"_s;
    operation.subcaseNumber = u"B2"_s;
    operation.report = u"Brand gelöscht."_s;
    operation.leaderFirstName = u"Anna"_s;
    operation.leaderLastName = u"Berger"_s;
    return operation;
}

// Date and clock time travel in separate fields, the date as midnight UTC and the time as "HH:mm"
// text. Without status 2 both of its fields are absent rather than empty; that is the vehicle on
// which the finishing road stops.
QJsonObject serverEngine(const QString &id, const QString &name, bool withStatus2)
{
    QJsonObject engine{{u"id"_s, id},
                       {u"idparent"_s, operationId},
                       {u"idgeraet"_s, u"e-"_s + id},
                       {u"funkrufname"_s, name},
                       {u"typ"_s, u"HLF 20"_s},
                       {u"besatzung"_s, u"6"_s},
                       {u"status3date"_s, u"2026-12-14T00:00:00.000Z"_s},
                       {u"status3time"_s, u"09:35"_s}};
    if (withStatus2) {
        engine.insert(u"status2date"_s, u"2026-12-14T00:00:00.000Z"_s);
        engine.insert(u"status2time"_s, u"11:05"_s);
    }
    return engine;
}

QJsonObject serverMessage(int number)
{
    // One minute per message: number 7 gives 09:37 and number 100 gives 11:10. The time wraps at
    // midnight while the date below stays fixed, so numbers from 870 on would no longer be in time
    // order.
    const QTime time = QTime(9, 30).addSecs(number * 60);
    // The number is padded to three digits, 7 becoming "msg-007", so ids sorted as text keep the
    // numeric order up to 999.
    return QJsonObject{{u"id"_s, u"msg-%1"_s.arg(number, 3, 10, QLatin1Char('0'))},
                       {u"idparent"_s, operationId},
                       {u"torvel_type"_s, number % 4},
                       {u"absender"_s, u"HLF 20/1"_s},
                       {u"torvel_receiver"_s, u"Leitstelle"_s},
                       {u"torvel_subject"_s, u"Lage"_s},
                       {u"lagemeldung"_s, u"Meldung %1"_s.arg(number)},
                       {u"datum"_s, u"2026-12-14T00:00:00.000Z"_s},
                       {u"uhrzeit"_s, time.toString(u"HH:mm")}};
}

// The key is the one under which the controllers themselves pass an operation on to the pages they
// push, as the checks on pushed arguments show.
QVariantMap operationArgument(const LocalOperation &operation)
{
    return {{u"operation"_s, QVariant::fromValue(operation)}};
}

// "Plus", "Pen", "ArrowsRotate:reload", ...: the icon and, for an action button, its action.
QStringList describe(const QList<TitleBarButton> &buttons)
{
    // The enumerator's name is looked up from its value, so the data rows can say "Pen" instead of
    // a number. Order and count of the buttons are kept, which makes a comparison with a row check
    // both as well.
    const QMetaEnum icons = QMetaEnum::fromType<Icons::Code>();
    QStringList described;
    for (const TitleBarButton &button : buttons) {
        const QString icon = QString::fromLatin1(icons.valueToKey(button.icon));
        described << (button.action.isEmpty() ? icon : icon + u':' + button.action);
    }
    return described;
}

QStringList menuTexts(OperationShowPageController &page)
{
    QStringList texts;
    for (const PageCommand &item : page.menuItems())
        texts << item.text;
    return texts;
}

// A record list over the alarm loops, whose standby loop does not open.
class LoopRecords : public RecordListTabController {
public:
    // "loops 9" is the tag a failed load is logged under, and "loop" the argument key under which
    // a tapped row's record reaches the editor; the record list test checks both.
    LoopRecords()
        : RecordListTabController(recordListOptions(u"Schleifen laden..."_s, u"loops 9"_s), Routes::reportsOperationsEnginesEdit,
                                  u"loop"_s, nullptr)
    {
    }

protected:
    // The id is taken by value because the coroutine keeps its parameters across co_await; a
    // reference could outlive the caller's string.
    QCoro::Task<QList<ListedRecord>> loadOperationRecords(QString operationId) override
    {
        const QList<Strip> strips = co_await loadRemoteStrips(operationId, 0);
        QList<ListedRecord> records;
        // The record kept for a row is just the loop's name, which tapArguments() reads back as a
        // string. The last member is false for "21-20" alone, so tapping that row opens nothing.
        for (const Strip &strip : strips)
            records << ListedRecord{stripListButton(strip), QVariant::fromValue(strip.name), strip.name != u"21-20"};
        co_return records;
    }

    // A tapped loop's editor is also handed every loop of the list.
    QVariantMap tapArguments(const ListedRecord &record) const override
    {
        // The names come from records(), so they follow the order of the list and include the
        // standby loop that cannot be opened itself.
        QStringList loops;
        for (const ListedRecord &listed : records())
            loops << listed.record.toString();
        // The base class fills in the operation and the tapped record; starting from an empty map
        // instead would lose both for the editor.
        QVariantMap arguments = RecordListTabController::tapArguments(record);
        arguments.insert(u"loops"_s, loops);
        return arguments;
    }
};

}  // namespace

// One fixture lives for the whole run, and init() brings the server, the UI port and the platform
// back to a known state before each data row as well as each plain test. A test therefore needs to
// set up only what differs from a Windows desktop with one stored operation and no engines,
// messages or loops.
class TestOperationShowPage : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScreenFixture> m_fixture;
    // Borrowed from m_fixture, which owns the server; valid from initTestCase() on and as long as
    // the fixture lives.
    TestServer *m_server = nullptr;
    // Taken again after each reset of the fixture, so queue answers and read calls through this
    // pointer and do not keep a port from an earlier test.
    std::shared_ptr<FakeUiPort> m_ui;

    devserver::DevServer &server() { return m_server->server(); }

    // The page opened on the operation, as the view opens it.
    static void open(OperationShowPageController &page, const LocalOperation &operation)
    {
        // The operation goes in before start(), because whether the timer runs depends on it. A
        // page that is already open can still be given another operation with setArguments()
        // alone, as finishingRoadMessagesTexts() does.
        page.setArguments(operationArgument(operation));
        page.start();
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<ScreenFixture>();
        m_server = &m_fixture->testServer();
    }

    void init()
    {
        // The reset comes first: the port is fetched, and the records and routes are set up, on
        // the fixture it leaves behind.
        QVERIFY(m_fixture->reset());
        m_ui = m_fixture->uiPort();
        // The variable lasts for the whole process, so an Android test would otherwise pass its
        // platform on to the next one. On Windows no sync timer runs and finishing does not
        // synchronise first, which keeps the recorded calls short.
        qputenv("TORVEL_PLATFORM", "windows");
        for (const char *collection : {"operations", "operation-engines", "operation-messages", "operation-strips"})
            server().removeRecords(QString::fromLatin1(collection));
        // An empty handler takes a route override away again, so a collection that a test made
        // fail answers from its stored records in the next one.
        for (const char *path : {"operations", "operation-engines", "operation-messages", "operation-strips"})
            for (const char *method : {"GET", "PATCH"})
                server().setRoute(QString::fromLatin1(method), QString::fromLatin1(path), {});
        server().putRecord(u"operations"_s, serverOperation(operationId, u"0"_s, 12));
        // Several tests compare exact request counts or expect no request at all, so the log
        // starts empty once the set-up is done.
        server().clearRequests();
    }

    // A reload an earlier view asked for and no tab answered is not carried into the next one.
    void openingClearsAnEarlierReload()
    {
        // The request is made before the page exists and no tab is created to answer it, so
        // opening the page is the one thing here that can clear it.
        reloadNotifier().reload();
        OperationShowPageController page;
        open(page, shownOperation());
        QVERIFY(!reloadNotifier().needsReload());
    }

    // Two independent choices make the four rows: Android adds the synchronising entry, while the
    // operation decides between editing (made on the device) and closing plus personnel
    // registration (on the server). The order of the entries is compared too.
    void menuAndTimerByPlatformAndOperation_data()
    {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<bool>("local");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("android, made on the device")
            << QByteArray("android") << true << QStringList{"Bearbeiten", "Syncronisieren"};
        QTest::newRow("android, server operation")
            << QByteArray("android") << false << QStringList{"Syncronisieren", "Einsatzabschluss", "Personalerfassung öffnen"};
        QTest::newRow("windows, made on the device") << QByteArray("windows") << true << QStringList{"Bearbeiten"};
        QTest::newRow("windows, server operation")
            << QByteArray("windows") << false << QStringList{"Einsatzabschluss", "Personalerfassung öffnen"};
    }

    void menuAndTimerByPlatformAndOperation()
    {
        QFETCH(QByteArray, platform);
        QFETCH(bool, local);
        QFETCH(QStringList, items);
        // Set before the controller is constructed, so it sees the row's platform no matter
        // whether it reads the variable on construction or on opening.
        qputenv("TORVEL_PLATFORM", platform);
        OperationShowPageController page;
        open(page, shownOperation(local));
        QCOMPARE(menuTexts(page), items);
        // Only mobile platforms synchronise silently, once a minute from opening on, and only
        // an operation the server has.
        const bool mobile = platform != "windows";
        // Of the four rows only Android with a server operation expects a running timer. The
        // interval below is checked in all of them, also where the timer stands still; 60000 ms is
        // the one minute.
        QCOMPARE(page.syncTimer().isActive(), mobile && !local);
        QCOMPARE(page.syncTimer().interval(), 60000);
    }

    // The three main tabs have four, five and four sub-tabs, 13 in all. Notes and files appear
    // twice because their buttons depend on the platform, which makes 15 rows. An entry such as
    // "Plus:pickFiles" carries an action to send, a bare "Plus" has an empty one.
    void titleAndButtonsOfEveryTab_data()
    {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<int>("mainIndex");
        QTest::addColumn<int>("subIndex");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("buttons");
        const QByteArray windows("windows"), android("android");
        QTest::newRow("notes, windows") << windows << 0 << 0 << "Notizen" << QStringList{"ArrowsRotate:reloadPage"};
        QTest::newRow("notes, android") << android << 0 << 0 << "Notizen" << QStringList{"Plus"};
        QTest::newRow("files, windows") << windows << 0 << 1 << "Dateien" << QStringList{"Plus:pickFiles"};
        QTest::newRow("files, android") << android << 0 << 1 << "Dateien" << QStringList{"Images:pickImages", "Plus:pickFiles"};
        QTest::newRow("addresses") << windows << 0 << 2 << "Adressen" << QStringList{"Plus"};
        QTest::newRow("materials") << windows << 0 << 3 << "Material" << QStringList{"Plus"};
        QTest::newRow("vehicles") << windows << 1 << 0 << "Fahrzeuge" << QStringList{"Plus"};
        QTest::newRow("forces") << windows << 1 << 1 << "Kräfte" << QStringList();
        QTest::newRow("certificates") << windows << 1 << 2 << "Bescheinigungen" << QStringList();
        QTest::newRow("leader") << windows << 1 << 3 << "Einsatzleiter" << QStringList();
        QTest::newRow("organisations") << windows << 1 << 4 << "Organisationen" << QStringList{"Plus"};
        QTest::newRow("report") << windows << 2 << 0 << "Einsatzbericht" << QStringList{"Pen"};
        QTest::newRow("master data") << windows << 2 << 1 << "Stammdaten" << QStringList{"Pen"};
        QTest::newRow("messages") << windows << 2 << 2 << "Meldungen" << QStringList{"ArrowsRotate:reload"};
        QTest::newRow("alarm loops") << windows << 2 << 3 << "Schleifen" << QStringList{"ArrowsRotate:reload"};
    }

    void titleAndButtonsOfEveryTab()
    {
        QFETCH(QByteArray, platform);
        QFETCH(int, mainIndex);
        QFETCH(int, subIndex);
        QFETCH(QString, label);
        QFETCH(QStringList, buttons);
        qputenv("TORVEL_PLATFORM", platform);
        OperationShowPageController page;
        open(page, shownOperation());
        QCOMPARE(page.subIndex(), 0);
        // Moves away from the first sub-tab beforehand, so the following check has something to
        // prove: the index must fall from 2 back to 0, also in the rows that select main tab 0.
        page.selectSubTab(2);
        // A main tab opens on its first sub-tab.
        page.selectMainTab(mainIndex);
        QCOMPARE(page.subIndex(), 0);
        page.selectSubTab(subIndex);
        // The title is the tab's label, then year and number with the number padded to three
        // digits (12 becomes "012"), then the subcase and a fixed ending.
        QCOMPARE(page.title(), label + u": 2026/012: Brand Wohnung - Dokumentation"_s);
        QCOMPARE(describe(page.buttons()), buttons);
    }

    void actionButtonSendsItsAction()
    {
        OperationShowPageController page;
        open(page, shownOperation());
        // Main tab 2 with sub-tab 2 is the messages tab, whose single button carries the action
        // "reload"; that is what index 0 taps.
        page.selectMainTab(2);
        page.selectSubTab(2);
        page.tabButtonTapped(0);
        // The command stays readable because no list tab exists in this test. A tab in front would
        // take it and clear it, as commandsReachOnlyTheTabInFront() shows.
        QCOMPARE(imageNotifier().command(), u"reload"_s);
        QVERIFY(m_ui->calls.isEmpty());
    }

    // The checks run in the order report, leader, vehicles loaded, vehicles with status 2. The
    // first row breaks two of them at once and expects the report's alert, which fixes that order.
    // The later rows satisfy the checks before their own, and the leader counts only with both
    // names.
    void finishingRoadChecksInOrder_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("engines");  // "ok", "standby out", "failing"
        QTest::addColumn<QString>("alert");    // empty: the finish page is pushed
        QTest::newRow("no report, no leader") << ""
                                              << ""
                                              << ""
                                              << "ok"
                                              << "Einsatzbericht benötigt";
        QTest::newRow("leader's first name only") << "Bericht"
                                                  << "Anna"
                                                  << ""
                                                  << "ok"
                                                  << "Einsatzleiter benötigt";
        QTest::newRow("leader's last name only") << "Bericht"
                                                 << ""
                                                 << "Berger"
                                                 << "ok"
                                                 << "Einsatzleiter benötigt";
        QTest::newRow("vehicles fail to load") << "Bericht"
                                               << "Anna"
                                               << "Berger"
                                               << "failing"
                                               << "Fehler Netzwerkverbindung";
        QTest::newRow("standby without status 2") << "Bericht"
                                                  << "Anna"
                                                  << "Berger"
                                                  << "standby out"
                                                  << "Fahrzeuge im Einsatz";
        QTest::newRow("all checks passed") << "Bericht"
                                           << "Anna"
                                           << "Berger"
                                           << "ok"
                                           << "";
    }

    void finishingRoadChecksInOrder()
    {
        QFETCH(QString, report);
        QFETCH(QString, firstName);
        QFETCH(QString, lastName);
        QFETCH(QString, engines);
        QFETCH(QString, alert);
        server().putRecord(u"operation-engines"_s, serverEngine(u"eng-1"_s, u"HLF 20/1"_s, true));
        // The first vehicle has status 2 in all rows, so in "standby out" it is the standby
        // vehicle alone that holds up the closing: one vehicle without status 2 is enough.
        server().putRecord(u"operation-engines"_s, serverEngine(u"eng-2"_s, u"Bereitschaft"_s, engines != u"standby out"));
        if (engines == u"failing")
            m_fixture->failWith500(u"GET"_s, u"operation-engines"_s);
        LocalOperation operation = shownOperation();
        operation.report = report;
        operation.leaderFirstName = firstName;
        operation.leaderLastName = lastName;
        OperationShowPageController page;
        open(page, operation);

        await(page.finishOperation());

        if (!alert.isEmpty()) {
            // Exactly one call means that the first failed check ends the road: no second alert
            // follows and the finish page is not pushed.
            QCOMPARE(m_ui->kinds(), UiKinds{UiKind::Alert});
            QCOMPARE(m_ui->calls.first().texts.first(), alert);
            QCOMPARE(m_ui->calls.first().result, QVariant(true));  // dismissible
            return;
        }
        QCOMPARE(m_ui->kinds(), UiKinds{UiKind::Push});
        const UiCall &push = m_ui->calls.first();
        QCOMPARE(push.texts, QStringList{Routes::reportsOperationsFinish});
        QCOMPARE(push.arguments.value(u"operation"_s).value<LocalOperation>().id, operationId);
        const QList<OperationEngine> handedOver = push.arguments.value(u"engines"_s).value<QList<OperationEngine>>();
        QCOMPARE(handedOver.size(), 2);
        // Stored second and under the later id, yet handed over first, so the finish page does not
        // get the vehicles in the order they were stored.
        QCOMPARE(handedOver.first().name, u"Bereitschaft"_s);
        // Nothing was changed on the server before the finish page.
        for (const RecordedRequest &request : server().requests())
            QCOMPARE(request.method, u"GET"_s);
    }

    void finishingRoadMessagesTexts()
    {
        LocalOperation operation = shownOperation();
        operation.report.clear();
        OperationShowPageController page;
        open(page, operation);
        await(page.finishOperation());
        QCOMPARE(m_ui->calls.first().texts,
                 (QStringList{"Einsatzbericht benötigt",
                              "Geben Sie vor Abschluss den Einsatzbericht ein und versuchen es dann erneut"}));
        m_fixture->failWith500(u"GET"_s, u"operation-engines"_s);
        // Replaces the operation in the page that is already open. Report and leader are now
        // present, so the second attempt gets as far as loading the vehicles and fails there.
        page.setArguments(operationArgument(shownOperation()));
        await(page.finishOperation());
        QCOMPARE(m_ui->calls.last().texts,
                 (QStringList{"Fehler Netzwerkverbindung", "Konnte keine Fahrzeuge ladden, prüfen Sie Ihre Netzwerkverbindung"}));
        QVERIFY(getLogMessages().contains(u"operation engines 1"_s));
    }

    void finishingOnMobileSynchronisesFirst()
    {
        qputenv("TORVEL_PLATFORM", "android");
        LocalOperation operation = shownOperation();
        operation.report.clear();
        OperationShowPageController page;
        open(page, operation);
        // The clock is set after the page was opened, so the 14:07 in the status line can only
        // come from the synchronisation that finishing starts.
        setCurrentDateTime(QDateTime(QDate(2026, 12, 15), QTime(14, 7)));
        QCOMPARE(page.statusText(), QString());
        await(page.finishOperation());
        // The whole synchronisation, up to its success toast, comes before the alert about the
        // absent report. The checks start only after it, and a failed check does not undo it: the
        // reload it asked for and the status time remain.
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Success, UiKind::Alert}));
        QCOMPARE(m_ui->calls.at(0).texts, QStringList{"Synchronisieren..."});
        QCOMPARE(m_ui->calls.at(2).texts, QStringList{"Erfolgreich synchronisiert"});
        QVERIFY(reloadNotifier().needsReload());
        QCOMPARE(page.statusText(), u"Zuletzt synchronisiert 14:07"_s);
    }

    // Without the server the view neither synchronises nor finishes: a quiet run is skipped and
    // leaves the status line alone, the menu's commands say why; once the app has caught up, a
    // quiet run shows the time.
    void offlineWaitsForTheCatchUp()
    {
        qputenv("TORVEL_PLATFORM", "android");
        OperationShowPageController page;
        open(page, shownOperation());
        setCurrentDateTime(QDateTime(QDate(2026, 12, 15), QTime(14, 7)));
        setServerOffline(true);
        server().clearRequests();
        // The argument true makes the run quiet: offline it returns without a toast, a request or
        // a new status. The same call with false reports the error, and finishing does so too,
        // hence two errors below.
        await(page.syncOperation(true));
        QCOMPARE(page.statusText(), QString());
        QVERIFY(m_ui->calls.isEmpty());
        await(page.syncOperation(false));
        await(page.finishOperation());
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Error, UiKind::Error}));
        QCOMPARE(m_ui->calls.first().texts, QStringList{u"Ohne Verbindung zum Server nicht verfügbar"_s});
        QVERIFY(server().requests().isEmpty());

        // The connection has to be back before the signal is sent, because a quiet run is skipped
        // while the app counts as offline.
        setServerOffline(false);
        emit connectionState().caughtUp();
        // The signal only starts the run, so its result has to be waited for; the time shown is
        // that of the clock set above.
        QTRY_COMPARE(page.statusText(), u"Zuletzt synchronisiert 14:07"_s);
    }

    // An invalid result means that the user went back. A time range from the finish page leads on
    // to the print preview, and only true from there also closes the view with a pop. The last two
    // columns are the times the operation must hold afterwards.
    void finishPageResultDecidesTheRest_data()
    {
        QTest::addColumn<QVariant>("finishResult");
        QTest::addColumn<QVariant>("printResult");
        QTest::addColumn<UiKinds>("calls");
        QTest::addColumn<QDateTime>("begin");
        QTest::addColumn<QDateTime>("end");
        const QDateTime begin(QDate(2026, 12, 14), QTime(9, 30));
        const QDateTime newBegin(QDate(2026, 12, 14), QTime(9, 12));
        const QDateTime newEnd(QDate(2026, 12, 14), QTime(11, 40));
        QTest::newRow("back from the finish page") << QVariant() << QVariant() << UiKinds{UiKind::Push} << begin << QDateTime();
        QTest::newRow("times, back from the print preview") << QVariant::fromValue(TimeRange{newBegin, newEnd}) << QVariant()
                                                            << UiKinds{UiKind::Push, UiKind::Push} << newBegin << newEnd;
        // A range without a begin keeps the operation's own 09:30 and still takes over the end,
        // 11:40.
        QTest::newRow("no begin, closed in the print preview")
            << QVariant::fromValue(TimeRange{QDateTime(), newEnd}) << QVariant(true)
            << UiKinds{UiKind::Push, UiKind::Push, UiKind::Pop} << begin << newEnd;
        // Begin and end as a list are no result of the finish page: as if the user went back.
        QTest::newRow("a list of times") << QVariant(QVariantList{newBegin, newEnd}) << QVariant() << UiKinds{UiKind::Push}
                                         << begin << QDateTime();
    }

    void finishPageResultDecidesTheRest()
    {
        QFETCH(QVariant, finishResult);
        QFETCH(QVariant, printResult);
        QFETCH(UiKinds, calls);
        QFETCH(QDateTime, begin);
        QFETCH(QDateTime, end);
        server().putRecord(u"operation-engines"_s, serverEngine(u"eng-1"_s, u"HLF 20/1"_s, true));
        // The answers are used up in the order of the pushes: the first belongs to the finish
        // page, the second to the print preview. If the road ends at the finish page, the second
        // is not asked for.
        m_ui->pushResults << finishResult << printResult;
        OperationShowPageController page;
        open(page, shownOperation());

        await(page.finishOperation());

        QCOMPARE(m_ui->kinds(), calls);
        QCOMPARE(page.operation().begin, begin);
        // An operation without an end is compared as an invalid date, which is what the rows that
        // change nothing expect.
        QCOMPARE(page.operation().end.value_or(QDateTime()), end);
        if (calls.size() > 1) {
            const UiCall &print = m_ui->calls.at(1);
            QCOMPARE(print.texts, QStringList{Routes::reportsOperationsPrint});
            // The preview already receives the new end, so the times from the finish page must be
            // put into the operation before the preview is pushed, not after it returns.
            QCOMPARE(print.arguments.value(u"operation"_s).value<LocalOperation>().end, std::optional<QDateTime>(end));
            QCOMPARE(print.arguments.value(u"engines"_s).value<QList<OperationEngine>>().size(), 1);
        }
    }

    void leaderFromTheLeaderPageCountsForFinishing()
    {
        LocalOperation operation = shownOperation();
        operation.leaderFirstName.clear();
        operation.leaderLastName.clear();
        OperationShowPageController page;
        open(page, operation);
        // A leader without a last name must not overwrite anything: the first name stays empty as
        // well, so the operation never holds half of a new leader.
        leaderNotifier().setLeader(u"Jonas"_s, QString());  // no last name: ignored
        QCOMPARE(page.operation().leaderFirstName, QString());
        leaderNotifier().setLeader(u"Jonas"_s, u"Krüger"_s);
        QCOMPARE(page.operation().leaderFirstName, u"Jonas"_s);
        QCOMPARE(page.operation().leaderLastName, u"Krüger"_s);
        await(page.finishOperation());
        // No vehicles are stored in this test, so the vehicle check passes with an empty list, and
        // a single push proves that the leader check now passes too.
        QCOMPARE(m_ui->kinds(), UiKinds{UiKind::Push});
    }

    void reopeningPersonnelRegistration()
    {
        OperationShowPageController page;
        open(page, shownOperation());
        await(page.openPersonal());

        // The registration page is pushed only after the server has confirmed the change; in the
        // failing case below the list ends with the error and has no push.
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Success, UiKind::Push}));
        QCOMPARE(m_ui->calls.at(0).texts, QStringList{"Speichern..."});
        QCOMPARE(m_ui->calls.at(2).texts, QStringList{"Gespeichert"});
        QCOMPARE(m_ui->calls.at(3).texts, QStringList{Routes::personalOperationEngines});
        QCOMPARE(m_ui->calls.at(3).arguments.value(u"operation"_s).value<LocalOperation>().id, operationId);
        const QList<RecordedRequest> patches = m_server->requestsTo(u"operations/"_s + operationId);
        QCOMPARE(patches.size(), 1);
        QCOMPARE(patches.first().method, u"PATCH"_s);
        // The body is compared byte for byte: the one field goes out, as the string "0" and not a
        // number, and nothing else of the operation is sent along that could overwrite newer data
        // on the server.
        QCOMPARE(patches.first().body, QByteArray(R"({"torvel_personal_closed":"0"})"));
        QCOMPARE(server().record(u"operations"_s, operationId)->value(u"torvel_personal_closed"_s), QJsonValue(u"0"_s));
    }

    void reopeningPersonnelRegistrationFails()
    {
        m_fixture->failWith500(u"PATCH"_s, u"operations/"_s + operationId);
        OperationShowPageController page;
        open(page, shownOperation());
        await(page.openPersonal());

        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Error}));
        QCOMPARE(m_ui->calls.last().texts, QStringList{"Fehler beim Speichern"});
        QVERIFY(getLogMessages().contains(u"operation save 2"_s));
    }

    void editResultReachesTheTabsWithoutReload()
    {
        OperationShowPageController page;
        open(page, shownOperation());
        ReportShowTabController reportTab;
        DataShowTabController dataTab;
        // The tabs get their operation once, as the view would hand it over, and are not given it
        // again. Whatever they show after the edit has therefore reached them through the
        // notifier.
        reportTab.setOperation(page.operationValue());
        dataTab.setOperation(page.operationValue());
        page.selectMainTab(2);

        LocalOperation edited = shownOperation();
        edited.report = u"Zwei Personen gerettet."_s;
        edited.city = u"Altenbrück"_s;
        // This is what the editor page will return. It is built from a fresh copy, so the page's
        // own operation still has the old text when the editor is pushed, as the check on the
        // pushed argument confirms.
        m_ui->pushResults << QVariant::fromValue(edited);
        await(page.openEditRoute());

        QCOMPARE(m_ui->calls.first().texts, QStringList{Routes::reportsOperationsReportEdit});
        QCOMPARE(m_ui->calls.first().arguments.value(u"operation"_s).value<LocalOperation>().report, u"Brand gelöscht."_s);
        QCOMPARE(page.operation().report, u"Zwei Personen gerettet."_s);
        QCOMPARE(reportTab.report(), u"Zwei Personen gerettet."_s);
        // Index 2 is the place, after object name and postcode; masterDataInOrder() fixes that
        // order.
        QCOMPARE(dataTab.fields().at(2), (DataShowTabController::Field{u"Ort"_s, u"Altenbrück"_s}));
        QVERIFY(server().requests().isEmpty());

        // Any other result only asks the pages to reload.
        reloadNotifier().finishedReload();
        // Clears what the first edit left in the notifier, so that the reload request seen below
        // can only come from the second one. No answer is queued for that edit, so it counts as
        // going back without a result.
        reloadNotifier().clearOperation();
        page.selectSubTab(1);
        await(page.openEditRoute());
        QCOMPARE(m_ui->calls.last().texts, QStringList{Routes::reportsOperationsDataEdit});
        QVERIFY(reloadNotifier().needsReload());
        QCOMPARE(reportTab.report(), u"Zwei Personen gerettet."_s);
    }

    void masterDataInOrder()
    {
        LocalOperation operation = shownOperation();
        operation.objectName = u"Wohnhaus"_s;
        operation.comment2 = u"Ortsteil Nord"_s;
        operation.comment = u"Rauch aus Fenster"_s;
        DataShowTabController tab;
        tab.setOperation(QVariant::fromValue(operation));
        QStringList shown;
        for (const DataShowTabController::Field &field : tab.fields())
            shown << field.caption + u'=' + field.text;
        // Empty values keep their row with an empty text, so the positions stay the same for any
        // operation. Note the two comments: "Bemerkung" shows comment2, while "Meldung" shows
        // comment.
        QCOMPARE(shown, (QStringList{"Objektname=Wohnhaus", "PLZ=", "Ort=", "Straße=", "Hausnummer=", "Bemerkung=Ortsteil Nord",
                                     "Stichwort=Brand Wohnung", "AAO Stichwort=B2", "Meldung=Rauch aus Fenster"}));
    }

    void messagesPageByHundred()
    {
        // Exactly one full page. With 100 rows the tab cannot tell whether more follow, so it must
        // ask once more, and that empty answer is what marks the list as complete.
        for (int number = 1; number <= 100; ++number)
            server().putRecord(u"operation-messages"_s, serverMessage(number));
        MessageListTabController tab;
        tab.setOperation(QVariant::fromValue(shownOperation()));
        // Only the tab in front answers the reload command sent further down; the direct calls to
        // reloadList() do not need this.
        tab.setActive(true);

        await(tab.reloadList(0));
        QCOMPARE(tab.rows()->rowCount(), 100);
        QVERIFY(!tab.allLoaded());  // exactly a page: the spinner row stays
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss}));
        QCOMPARE(m_ui->calls.first().texts, QStringList{"Meldungen laden..."});

        // Scrolling to the end loads from 100 on, which gives nothing more.
        tab.endReached();
        QTRY_VERIFY(tab.allLoaded());
        QCOMPARE(tab.rows()->rowCount(), 100);
        const QList<RecordedRequest> reads = m_server->requestsTo(u"operation-messages/"_s);
        QCOMPARE(reads.size(), 2);
        QCOMPARE(valuesOf(queryItems(reads.last().rawQuery), u"$skip"_s), QStringList{"100"});
        QCOMPARE(m_ui->calls.size(), 2);  // no overlay for a further page

        // The reload button starts from the beginning again and replaces the list.
        server().removeRecords(u"operation-messages"_s);
        server().putRecord(u"operation-messages"_s, serverMessage(7));
        imageNotifier().send(u"reload"_s);
        QTRY_COMPARE(tab.rows()->rowCount(), 1);
        QVERIFY(tab.allLoaded());
        QCOMPARE(imageNotifier().command(), QString());
        QCOMPARE(valuesOf(queryItems(m_server->requestsTo(u"operation-messages/"_s).last().rawQuery), u"$skip"_s),
                 QStringList{"0"});
        QCOMPARE(tab.rows()->rows().first().lines.last(), u"Meldung 7"_s);
    }

    void commandsReachOnlyTheTabInFront()
    {
        MessageListTabController messages;
        StripListTabController strips;
        messages.setOperation(QVariant::fromValue(shownOperation()));
        strips.setOperation(QVariant::fromValue(shownOperation()));
        // Both tabs have the operation, so being in front is the only difference between them.
        // Exactly one request for the loops shows that bringing the tab to the front did not load
        // by itself; the command did.
        strips.setActive(true);
        imageNotifier().send(u"reload"_s);
        QTRY_COMPARE(m_server->requestsTo(u"operation-strips/"_s).size(), 1);
        QCOMPARE(m_server->requestsTo(u"operation-messages/"_s).size(), 0);
        QCOMPARE(imageNotifier().command(), QString());
    }

    void failedLoadShowsToastAndRestartsPaging()
    {
        for (int number = 1; number <= 100; ++number)
            server().putRecord(u"operation-messages"_s, serverMessage(number));
        MessageListTabController tab;
        tab.setOperation(QVariant::fromValue(shownOperation()));
        await(tab.reloadList(0));
        m_fixture->failWith500(u"GET"_s, u"operation-messages"_s);
        m_ui->calls.clear();
        await(tab.reloadList(100));
        // A further page fails with just the toast: it has no loading overlay to dismiss, unlike a
        // failing first load. The 100 rows already there stay.
        QCOMPARE(m_ui->kinds(), UiKinds{UiKind::Error});
        QCOMPARE(m_ui->calls.first().texts, QStringList{"Fehler beim Laden"});
        QVERIFY(getLogMessages().contains(u"messages 1"_s));
        QCOMPARE(tab.rows()->rowCount(), 100);

        // The next end of the list starts again at the first page, replacing the list.
        server().setRoute(u"GET"_s, u"operation-messages"_s, {});
        server().clearRequests();
        // After the failure the position is forgotten: this asks for $skip=0, not 100. The count
        // of 100 at the end, and not 200, shows that the page replaced the old rows.
        tab.endReached();
        QTRY_COMPARE(m_server->requestsTo(u"operation-messages/"_s).size(), 1);
        QCOMPARE(valuesOf(queryItems(m_server->requestsTo(u"operation-messages/"_s).first().rawQuery), u"$skip"_s),
                 QStringList{"0"});
        // The request reaches the server before its answer is worked in. The overlay of the first
        // page goes away once the load is over, so the row count is only read after that.
        QTRY_VERIFY(!m_ui->isLoadingShown());
        QCOMPARE(tab.rows()->rowCount(), 100);
    }

    // One failed load of a paged tab is logged by its loader and by the tab, each once.
    void failedLoadIsLoggedByLoaderAndTab_data()
    {
        QTest::addColumn<bool>("loops");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("tags");
        QTest::newRow("Meldungen") << false << u"operation-messages"_s << QStringList{u"operation messages 1"_s, u"messages 1"_s};
        QTest::newRow("Schleifen") << true << u"operation-strips"_s << QStringList{u"operation messages 2"_s, u"strips 1"_s};
    }

    void failedLoadIsLoggedByLoaderAndTab()
    {
        QFETCH(bool, loops);
        QFETCH(QString, path);
        QFETCH(QStringList, tags);
        m_fixture->failWith500(u"GET"_s, path);
        MessageListTabController messages;
        StripListTabController strips;
        // The cast gives both branches the common base type; without it the two sibling classes
        // have no type the conditional could yield as a reference.
        ListPageController &tab = loops ? static_cast<ListPageController &>(strips) : messages;
        tab.setOperation(QVariant::fromValue(shownOperation()));
        await(tab.reloadList(0));

        QCOMPARE(m_ui->callsOf(UiKind::Error).size(), 1);
        QStringList logged;
        // Each entry is cut at its first ": " to leave the tag. Comparing the whole list demands
        // the loader's entry first, then the tab's, and nothing else in the log.
        for (const QString &entry : getLogMessages().split(u'\n'))
            logged << entry.section(u": "_s, 0, 0);
        QCOMPARE(logged, tags);
    }

    void recordListReloadsWhenAskedAndAfterItsEditor()
    {
        server().putRecord(u"operation-strips"_s, serverLoop(operationId, u"21-01"_s, u"Vollalarm"_s));
        server().putRecord(u"operation-strips"_s, serverLoop(operationId, u"21-20"_s, u"Bereitschaft"_s));
        LoopRecords tab;
        tab.setOperation(QVariant::fromValue(shownOperation()));
        await(tab.reloadList());
        QCOMPARE(tab.rows()->rowCount(), 2);
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss}));
        // Counts the requests for loops since init(), so each step below can state the total it
        // expects.
        const auto reads = [this] { return m_server->requestsTo(u"operation-strips/"_s).size(); };
        QCOMPARE(reads(), 1);

        // A reload asked for while the tab is behind waits until it comes to the front.
        reloadNotifier().reload();
        QCOMPARE(reads(), 1);
        tab.setActive(true);
        QTRY_COMPARE(reads(), 2);
        QVERIFY(!reloadNotifier().needsReload());
        reloadNotifier().reload();
        QTRY_COMPARE(reads(), 3);

        // A row opens its editor with the operation and its record; the list reloads after it.
        QTRY_VERIFY(!m_ui->isLoadingShown());
        m_ui->calls.clear();
        await(tab.openRecord(0));
        QCOMPARE(m_ui->calls.first().kind, UiKind::Push);
        QCOMPARE(m_ui->calls.first().texts, QStringList{Routes::reportsOperationsEnginesEdit});
        QCOMPARE(m_ui->calls.first().arguments.value(u"loop"_s), QVariant(u"21-01"_s));
        QCOMPARE(m_ui->calls.first().arguments.value(u"operation"_s).value<LocalOperation>().id, operationId);
        QCOMPARE(m_ui->calls.first().arguments.value(u"loops"_s).toStringList(), (QStringList{u"21-01"_s, u"21-20"_s}));
        // Checked without waiting: awaiting openRecord() covers both the editor and the reload
        // that follows it. No result was queued, so the reload happens even when the editor
        // returns nothing.
        QCOMPARE(reads(), 4);
        m_ui->calls.clear();
        await(tab.openRecord(1));  // the standby loop does not open
        QVERIFY(m_ui->calls.isEmpty());

        // A failed load keeps the list.
        m_fixture->failWith500(u"GET"_s, u"operation-strips"_s);
        await(tab.reloadList());
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Error}));
        QCOMPARE(m_ui->calls.last().texts, QStringList{"Fehler beim Laden"});
        QVERIFY(getLogMessages().contains(u"loops 9"_s));
        QCOMPARE(tab.rows()->rowCount(), 2);
    }

    void alarmLoopRows()
    {
        server().putRecord(u"operation-strips"_s, serverLoop(operationId, u"21-01"_s, u"Vollalarm"_s));
        StripListTabController tab;
        tab.setOperation(QVariant::fromValue(shownOperation()));
        await(tab.reloadList(0));
        QCOMPARE(m_ui->calls.first().texts, QStringList{"Schleifen laden..."});
        // One row is less than a full page, so the first load already settles that there is no
        // more to fetch.
        QVERIFY(tab.allLoaded());
        const Row row = tab.rows()->rows().first();
        QCOMPARE(row.lines, (QStringList{"Vollalarm", "14.12. 09:29 Uhr"}));
        // An index into the lines: 1 is the line with date and time, below the loop's name.
        QCOMPARE(row.firstSmallLine, 1);
    }

    // A sender alone stands without "von", and a receiver alone is not shown at all. An empty
    // subject drops its line, which moves the message text, the first small line, from index 3 to
    // index 2.
    void messageRowLines_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("firstSmallLine");
        QTest::newRow("sender and receiver")
            << "HLF 20/1"
            << "Leitstelle"
            << "Lage" << QStringList{"14.12. 09:41 Uhr: von HLF 20/1 für Leitstelle", "Lagebericht", "Lage", "Feuer aus"} << 3;
        QTest::newRow("sender only") << "HLF 20/1"
                                     << ""
                                     << "Lage" << QStringList{"14.12. 09:41 Uhr: HLF 20/1", "Lagebericht", "Lage", "Feuer aus"}
                                     << 3;
        QTest::newRow("receiver only, no subject") << ""
                                                   << "Leitstelle"
                                                   << "" << QStringList{"14.12. 09:41 Uhr", "Lagebericht", "Feuer aus"} << 2;
    }

    void messageRowLines()
    {
        QFETCH(QString, sender);
        QFETCH(QString, receiver);
        QFETCH(QString, subject);
        QFETCH(QStringList, lines);
        QFETCH(int, firstSmallLine);
        Message message;
        // Type 3 is the one shown as "Lagebericht", the second line in all rows.
        message.type = 3;
        message.sender = sender;
        message.receiver = receiver;
        message.subject = subject;
        message.message = u"Feuer aus"_s;
        message.dateTime = QDateTime(QDate(2026, 12, 14), QTime(9, 41));
        const Row row = messagesListButton(message);
        QCOMPARE(row.lines, lines);
        QCOMPARE(row.firstSmallLine, firstSmallLine);
        QVERIFY(row.markers.isEmpty());
        // The second argument adds the paperclip and is off by default, as the check before it
        // shows.
        QCOMPARE(messagesListButton(message, true).markers, QList<RowListModel::Marker>{{Icons::Paperclip}});
    }
};

// Runs the tests on a QCoreApplication, so they need no display but still have the event loop that
// the awaited coroutines and the QTRY checks depend on. The moc include after it is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestOperationShowPage)
#include "tst_operation_show_page.moc"
