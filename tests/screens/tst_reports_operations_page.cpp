// The documentation module's operation list through its controller: the fake UI port against
// the development server and a real local database file, on the mobile path and on Windows.

#include "await.h"
#include "fake_ui_port.h"
#include "local_database_fixture.h"
#include "record_keys.h"
#include "operation_fixtures.h"
#include "query_items.h"
#include "screen_fixture.h"
#include "test_server.h"

#include "clock_helper.h"
#include "debug_helper.h"
#include "local_database_helper.h"
#include "reports_operations_page.h"
#include "sync_helper.h"
#include "sync_state.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include "connection_state.h"
#include "user_helper.h"

#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

using devserver::RecordedRequest;
using devserver::Response;

namespace {

// Tests run at this moment: init() makes it the current time, and seed() and storedCopy() count
// days back from it. The seven-day limit and the caption "Neuer Einsatz 14:07 Uhr" therefore come
// out the same on whatever day the suite runs.
const QDateTime now(QDate(2026, 12, 15), QTime(14, 7), Qt::LocalTime);

// A local copy as an earlier fetch left it.
LocalOperation storedCopy(const QString &id, int daysAgo)
{
    LocalOperation copy;
    // Equal id and onlineId are what a copy of a server operation has here; tests that need a
    // device operation reset onlineId and set isLocal.
    copy.id = id;
    copy.onlineId = id;
    copy.begin = now.addDays(-daysAgo);
    copy.year = 2026;
    // Differs on purpose from the seeded numbers: a copy of "open-a" one day old carries 91 while
    // the server holds 12, so a test can see whose number is in the list.
    copy.number = 90 + daysAgo;
    copy.comment = u"Meldung"_s;
    copy.subcase = u"Hilfeleistung"_s;
    return copy;
}

}  // namespace

// Drives ReportsOperationsPageController against a development server and a fake UI port. A test
// seeds server records and local copies, runs one controller action and then checks four sides:
// the page's rows, the stored copies, the requests the server recorded and the calls the UI port
// received. The fixture is built once and reset before each test. Actions that return something to
// wait for go through await(); those started by start() or by a signal are polled with QTRY_.
class TestReportsOperationsPage : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScreenFixture> m_fixture;
    // Borrowed from m_fixture, which owns the server; valid as long as the fixture lives.
    TestServer *m_server = nullptr;
    // Taken from the fixture again after each reset, so that a test reads the port the fixture
    // holds by then.
    std::shared_ptr<FakeUiPort> m_ui;

    // Puts one operation on the server that began daysAgo days before the test date: seed("old-c",
    // "0", 3, 10) begins on 5 December 2026.
    void seed(const QString &id, const QString &status, int number, int daysAgo)
    {
        m_server->server().putRecord(u"operations"_s, serverOperation(id, status, number, now.date().addDays(-daysAgo)));
    }

    // Reads the database past the controller, to check what was really saved. A failed load comes
    // back as an empty list too, so the comparisons name the ids they expect.
    static QList<LocalOperation> stored() { return await(loadLocalOperations()).value_or(QList<LocalOperation>()); }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<ScreenFixture>();
        m_server = &m_fixture->testServer();
    }

    void init()
    {
        QVERIFY(m_fixture->reset());
        m_ui = m_fixture->uiPort();
        setCurrentDateTime(now);
        // Records and routes live in the server across tests. The empty handlers replace whatever
        // an earlier test set, such as the 503 answer of the Windows test.
        m_server->server().removeRecords(u"operations"_s);
        m_server->server().setRoute(u"GET"_s, u"open-operations"_s, {});
        m_server->server().setRoute(u"GET"_s, u"operations"_s, {});
        // Comes last, so that request counts such as "exactly one fetch" start from zero.
        m_server->server().clearRequests();
    }

    // One fetch with a record for each case: two to copy, one too old, one copy to drop because
    // its status has become "3", one copy to keep, and an operation made on the device that the
    // server knows nothing of.
    void fetchCopiesOpenOperationsAndDropsMovedOnCopies()
    {
        // Has to exist before the first insert. Declared ahead of the page, it is also destroyed
        // after it.
        TemporaryLocalDatabase database;
        seed("open-a", "0", 12, 1);
        seed("closed-b", "1", 11, 2);
        seed("old-c", "0", 3, 10);      // older than seven days: not fetched
        seed("released-x", "3", 5, 3);  // was open when it was copied
        seed("personal-y", "1", 7, 4);  // copied earlier, still open for personnel
        await(insertLocalOperation(storedCopy("released-x", 3)));
        await(insertLocalOperation(storedCopy("personal-y", 4)));
        LocalOperation device = storedCopy("device-op", 5);
        // Without an online id there is nothing to ask the server about, so this operation must be
        // missing from the state request below.
        device.onlineId.reset();
        device.isLocal = true;
        await(insertLocalOperation(device));
        // Belongs to "personal-y" and is the reason its row is expected as OperationWithNotes
        // further down.
        await(insertLocalOperationLog(LocalOperationLog(now, "Lage", "note-1", "personal-y")));

        ReportsOperationsPageController page;
        // Attached before the fetch, so that it watches the model while the rows change; a breach
        // of the model rules fails this test.
        QAbstractItemModelTester tester(page.rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        await(page.fetchFromServer());

        // Newest first by begin: 1, 2, 4 and 5 days ago. The numbers 12, 11, 7 and 95 would give
        // another order.
        QCOMPARE(idsOf(page.operations()), (QStringList{"open-a", "closed-b", "personal-y", "device-op"}));
        // "released-x" must be gone from the database as well, not just hidden from the list.
        QCOMPARE(idsOf(stored()), idsOf(page.operations()));
        // A single pair: copying, checking the states and filling the list all run under one
        // overlay.
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss}));
        QCOMPARE(m_ui->calls.first().texts, QStringList{"Einsätze laden..."});
        QVERIFY(!m_ui->isLoadingShown());

        // The fetch asked for open operations of the last seven days, then for the states of
        // every stored copy but never for the device operation.
        const QList<RecordedRequest> fetched = m_server->requestsTo("open-operations/");
        QCOMPARE(fetched.size(), 1);
        QVERIFY(hasKey(queryItems(fetched.first().rawQuery), "ebeginndate[$gte]"));
        const QList<RecordedRequest> checked = m_server->requestsTo("operations/");
        QCOMPARE(checked.size(), 1);
        // "open-a" and "closed-b" are among the ids although this very fetch brought them, so the
        // states are asked after the new copies are stored. "old-c" was not copied and is not
        // asked for. Sorted because the order of the ids in the query does not matter.
        QStringList askedIds = valuesOf(queryItems(checked.first().rawQuery), "id[$in]");
        askedIds.sort();
        QCOMPARE(askedIds, (QStringList{"closed-b", "open-a", "personal-y", "released-x"}));

        // Kinds (the view's colours): plain copy, copy with a local note, device operation.
        const QList<Row> &rows = page.rows()->rows();
        QCOMPARE(rows.at(0).kind, RowListModel::Plain);
        QCOMPARE(rows.at(1).kind, RowListModel::Plain);
        QCOMPARE(rows.at(2).kind, RowListModel::OperationWithNotes);
        QCOMPARE(rows.at(3).kind, RowListModel::DeviceOperation);
        // The number is padded to three digits: 12 in the year 2026 reads 2026/012.
        QCOMPARE(rows.at(0).lines.first(), u"2026/012: Brand Wohnung"_s);
        // The same kind again through data(), the way a view gets it, as a plain int.
        QCOMPARE(page.rows()->data(page.rows()->index(3), RowListModel::KindRole).toInt(), int(RowListModel::DeviceOperation));
        QCOMPARE(getLogMessages(), QString());
    }

    // All four combinations of the two flags. The last row settles the precedence: an operation
    // made on the device stays a DeviceOperation even when it has notes.
    void rowKinds_data()
    {
        QTest::addColumn<bool>("madeOnDevice");
        QTest::addColumn<bool>("hasNotes");
        QTest::addColumn<RowListModel::Kind>("kind");
        QTest::newRow("plain") << false << false << RowListModel::Plain;
        QTest::newRow("notes") << false << true << RowListModel::OperationWithNotes;
        QTest::newRow("device") << true << false << RowListModel::DeviceOperation;
        QTest::newRow("device with notes") << true << true << RowListModel::DeviceOperation;
    }

    void rowKinds()
    {
        QFETCH(bool, madeOnDevice);
        QFETCH(bool, hasNotes);
        QFETCH(RowListModel::Kind, kind);
        // storedCopy() leaves onlineId set in the device rows too, so the kind must follow from
        // isLocal and not from a missing online id.
        LocalOperation operation = storedCopy("x", 1);
        operation.isLocal = madeOnDevice;
        QCOMPARE(ReportsOperationsPageController::operationRow(operation, hasNotes).kind, kind);
    }

    // A fetch takes the server's fields into a copy, but keeps a report text and leader the
    // device changed since both sides last agreed (or, never agreed, holds where the server has
    // none of it): they have not reached the server yet, and the next synchronisation sends them.
    // A copy unchanged since the agreement takes the server's new text.
    // Without the server the list shows what the device holds: the button's fetch says why it
    // does nothing, the quiet one is left out; once the app has caught up the list fetches.
    void offlineFetchWaitsForTheCatchUp()
    {
        TemporaryLocalDatabase database;
        seed("open-a", "0", 12, 1);
        await(insertLocalOperation(storedCopy("personal-y", 4)));
        ReportsOperationsPageController page;
        setServerOffline(true);
        // Cleared after going offline, so that the check below sees just what the two fetches
        // send.
        m_server->server().clearRequests();
        // The first call is the button's, the second the quiet one. One Error and no Loading
        // between them means that the quiet call showed nothing and that no overlay was opened for
        // a fetch that cannot run.
        await(page.fetchFromServer());
        await(page.fetchFromServer(true));
        QCOMPARE(m_ui->kinds(), UiKinds{UiKind::Error});
        QCOMPARE(m_ui->calls.first().texts, QStringList{"Ohne Verbindung zum Server nicht verfügbar"});
        QVERIFY(m_server->server().requests().isEmpty());

        // The order matters: the signal starts a fetch, which would be turned away again if the
        // server still counted as offline.
        setServerOffline(false);
        emit connectionState().caughtUp();
        // Nothing here returns the fetch that the signal started, so the list is polled.
        // "personal-y" has no record on the server in this test and is still expected in the list.
        QTRY_COMPARE(idsOf(page.operations()), (QStringList{"open-a", "personal-y"}));
    }

    void fetchKeepsWhatTheServerHasNotReceived_data()
    {
        // "-" stands for no stored agreement, which is not the same as an agreement on an empty
        // report.
        QTest::addColumn<QString>("agreed");  // the report both sides agreed on; "-": none yet
        QTest::addColumn<QString>("onDevice");
        QTest::addColumn<QString>("onServer");
        QTest::addColumn<QString>("kept");
        QTest::newRow("written offline, never agreed") << "-"
                                                       << "Lokal geschrieben"
                                                       << ""
                                                       << "Lokal geschrieben";
        QTest::newRow("written offline after an agreement") << "Alt"
                                                            << "Lokal geschrieben"
                                                            << "Alt"
                                                            << "Lokal geschrieben";
        QTest::newRow("both changed") << "Alt"
                                      << "Lokal geschrieben"
                                      << "Online"
                                      << "Lokal geschrieben";
        QTest::newRow("unchanged here, changed on the server") << "Alt"
                                                               << "Alt"
                                                               << "Online"
                                                               << "Online";
        QTest::newRow("nothing here") << "-"
                                      << ""
                                      << "Online"
                                      << "Online";
    }

    // Sets up the three versions of one report (agreed, on the device, on the server), fetches,
    // and checks which text the copy holds. Then it synchronises that copy and checks what the
    // server ends up with.
    void fetchKeepsWhatTheServerHasNotReceived()
    {
        QFETCH(QString, agreed);
        QFETCH(QString, onDevice);
        QFETCH(QString, onServer);
        QFETCH(QString, kept);
        TemporaryLocalDatabase database;
        seed("open-a", "0", 12, 1);
        // Dereferenced unchecked, so the record must have been seeded before. It is put back
        // whole, with just the report text exchanged.
        QJsonObject server = *m_server->server().record(u"operations"_s, u"open-a"_s);
        server.insert(u"bemerkung"_s, onServer);
        m_server->server().putRecord(u"operations"_s, server);
        LocalOperation edited = storedCopy("open-a", 1);
        edited.report = onDevice;
        // A change to a field that is not protected: after the fetch the server's "Brand Wohnung"
        // must stand here again, whichever report was kept.
        edited.subcase = u"Lokal geändert"_s;
        await(insertLocalOperation(edited));
        // The leader names are agreed as the copy has them, which leaves the report as the one
        // possible difference.
        if (agreed != u"-")
            await(storeAgreedReport(u"open-a"_s, AgreedReport{agreed, edited.leaderFirstName, edited.leaderLastName}));

        ReportsOperationsPageController page;
        await(page.fetchFromServer());
        QCOMPARE(page.operations().size(), 1);
        QCOMPARE(page.operations().first().subcase, u"Brand Wohnung"_s);
        QCOMPARE(page.operations().first().report, kept);
        QCOMPARE(page.operations().first().number, 12);

        // What was kept reaches the server with the next synchronisation.
        const std::optional<LocalOperation> synced = await(syncOperationToRemoteServer(page.operations().first()));
        QVERIFY(synced);
        const QString sent = m_server->server().record(u"operations"_s, u"open-a"_s)->value(u"bemerkung"_s).toString();
        // This case has to be tested first. In "unchanged here, changed on the server" the agreed
        // "Alt" differs from "Online" and would otherwise fall through to the merged text. A
        // one-sided change arrives as it is; for "both changed" the server gets "Lokal: Lokal
        // geschrieben", an empty line and "Online: Online".
        if (kept == onServer)
            QCOMPARE(sent, onServer);
        else if (agreed == onServer || onServer.isEmpty())
            QCOMPARE(sent, kept);
        else
            QCOMPARE(sent, u"Lokal: %1\n\nOnline: %2"_s.arg(kept, onServer));
    }

    void failedFetchLeavesTheListAlone_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("failingPath");
        QTest::newRow("open operations") << false << "open-operations";
        // Here the first request succeeds and the second, for the states, fails; the outcome must
        // be the same as when the first one fails.
        QTest::newRow("states of the copies") << false << "operations";
        QTest::newRow("silent") << true << "open-operations";
    }

    void failedFetchLeavesTheListAlone()
    {
        QFETCH(bool, silent);
        QFETCH(QString, failingPath);
        TemporaryLocalDatabase database;
        // With status "3" a successful fetch would drop this copy, so its survival shows that a
        // failed one removes nothing.
        seed("released-x", "3", 5, 3);
        await(insertLocalOperation(storedCopy("released-x", 3)));
        m_fixture->failWith500("GET", failingPath);

        ReportsOperationsPageController page;
        await(page.fetchFromServer(silent));
        QCOMPARE(idsOf(stored()), QStringList{"released-x"});
        // The page is new and a failed fetch does not fill it, although the database holds a copy.
        QVERIFY(page.operations().isEmpty());
        QVERIFY(!m_ui->isLoadingShown());
        // The silent fetch may neither show nor log its failure; the other one takes its overlay
        // down before it reports the error.
        if (silent) {
            QVERIFY(m_ui->calls.isEmpty());
            QVERIFY(!getLogMessages().contains("local operation save 1"));
        } else {
            QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Error}));
            QCOMPARE(m_ui->callsOf(UiKind::Error).first().texts, QStringList{"Fehler beim Laden"});
            QVERIFY2(getLogMessages().contains(
                         QRegularExpression("^local operation save 1: .*500", QRegularExpression::MultilineOption)),
                     qPrintable(getLogMessages()));
        }
    }

    void unreadableDatabase()
    {
        // No TemporaryLocalDatabase is made in this test, so the reload finds no database to open.
        resetLocalDatabase();
        ReportsOperationsPageController page;
        await(page.reloadOperations());
        QVERIFY(page.operations().isEmpty());
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Error}));
        QCOMPARE(m_ui->callsOf(UiKind::Error).first().texts, QStringList{"Fehler bei der Verbindung zur lokalen Datenbank"});
        QCOMPARE(getLogMessages(), u"db 1: invalid database"_s);
    }

    void creatingADeviceOperation()
    {
        TemporaryLocalDatabase database;
        seed("released-x", "3", 5, 3);
        ReportsOperationsPageController page;
        await(page.createLocalOperation());

        QCOMPARE(page.operations().size(), 1);
        const LocalOperation created = page.operations().first();
        // A random (version 4) UUID in lower case and without braces: the third group starts with
        // 4, the fourth with 8, 9, a or b.
        QVERIFY(
            QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$").match(created.id).hasMatch());
        QVERIFY(created.isLocal);
        QVERIFY(!created.onlineId);
        // Begin, year and the time in the caption all derive from the time set in init().
        QCOMPARE(created.begin, now);
        QCOMPARE(created.year, 2026);
        QCOMPARE(created.number, 0);
        QCOMPARE(created.subcase, u"Neuer Einsatz 14:07 Uhr"_s);
        QCOMPARE(created.comment, QString());
        QCOMPARE(page.rows()->rows().first().kind, RowListModel::DeviceOperation);
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss}));

        // A fetch never removes it, whatever the server holds.
        await(page.fetchFromServer());
        QCOMPARE(idsOf(stored()), QStringList{created.id});
        // The device operation is the sole stored one and has no online id, so there is no copy
        // whose state could be asked.
        QVERIFY(m_server->requestsTo("operations/").isEmpty());
    }

    void openingPushesTheOperationAndReloads()
    {
        TemporaryLocalDatabase database;
        await(insertLocalOperation(storedCopy("personal-y", 1)));
        ReportsOperationsPageController page;
        await(page.reloadOperations());
        // The reload that fills row 0 has its own overlay calls, which must not count below.
        m_ui->calls.clear();
        await(page.openOperation(0));
        // value(0) yields an empty call when nothing was pushed, so the comparison fails instead
        // of reading past the end.
        const UiCall push = m_ui->callsOf(UiKind::Push).value(0);
        QCOMPARE(push.texts, QStringList{"/reports/operations/show"});
        QCOMPARE(push.arguments.value("operation").value<LocalOperation>().id, u"personal-y"_s);
        // Loading comes after Push: the list is read again once the opened page is done, as that
        // page may have changed the operation.
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Push, UiKind::Loading, UiKind::Dismiss}));
    }

    void openingStartsAFetchAndAReload()
    {
        TemporaryLocalDatabase database;
        seed("open-a", "0", 12, 1);
        ReportsOperationsPageController page;
        page.start();
        // start() is not awaited, so the list and the overlay are polled until they settle.
        QTRY_COMPARE(idsOf(page.operations()), QStringList{"open-a"});
        QTRY_VERIFY(!m_ui->isLoadingShown());
        QVERIFY(m_ui->callsOf(UiKind::Error).isEmpty());
    }

    // Closed right after opening: the silent fetch still copies, the reload only ends its overlay.
    void closingWhileLoading()
    {
        TemporaryLocalDatabase database;
        seed("open-a", "0", 12, 1);
        auto page = std::make_unique<ReportsOperationsPageController>();
        page->start();
        // Destroyed before control returns to the event loop, while the work begun by start() is
        // still under way.
        page.reset();
        QTRY_COMPARE(idsOf(stored()), QStringList{"open-a"});
        QTRY_COMPARE(m_server->requestsTo("operations/").size(), 1);  // the fetch asked for the copies' states
        // Leaves time for late calls, so that a second overlay or an error would show up in the
        // counts below.
        QTest::qWait(50);
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss}));
        QVERIFY(!m_ui->isLoadingShown());
        QCOMPARE(getLogMessages(), QString());
    }

    void windowsListsStraightFromTheServer()
    {
        qputenv("TORVEL_PLATFORM", "windows");
        // Leaves the app without a local database. Any attempt to read one would log "db 1:
        // invalid database", as unreadableDatabase() shows, hence the empty log expected below.
        resetLocalDatabase();
        seed("open-a", "0", 12, 1);
        seed("old-c", "0", 3, 40);
        seed("closed-b", "1", 20, 2);
        seed("released-x", "3", 30, 1);
        ReportsOperationsPageController page;
        QVERIFY(page.windows());
        page.start();
        // The order follows the numbers 20, 12 and 3, not the begin: "closed-b" stands before the
        // newer "open-a". "old-c" is 40 days old and listed, since no begin limit is sent here;
        // "released-x" is left out for its status.
        QTRY_COMPARE(idsOf(page.operations()), (QStringList{"closed-b", "open-a", "old-c"}));
        QTRY_VERIFY(!m_ui->isLoadingShown());
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss}));
        const QList<RecordedRequest> fetched = m_server->requestsTo("open-operations/");
        QCOMPARE(fetched.size(), 1);
        const QueryItems asked = queryItems(fetched.first().rawQuery);
        QVERIFY(!hasKey(asked, "ebeginndate[$gte]"));
        QCOMPARE(valuesOf(asked, "$limit"), QStringList{"100"});
        QVERIFY(page.operations().first().onlineId == u"closed-b"_s);
        QCOMPARE(getLogMessages(), QString());  // the local database was never asked

        m_server->server().setRoute("GET", "open-operations",
                                    [](const RecordedRequest &) { return Response::json(503, QJsonObject{}); });
        m_ui->calls.clear();
        await(page.reloadOperations());
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Error}));
        QCOMPARE(m_ui->callsOf(UiKind::Error).first().texts, QStringList{"Fehler bei der Verbindung zum Server"});
        QVERIFY2(getLogMessages().contains(QRegularExpression("^operations 4: ", QRegularExpression::MultilineOption)),
                 qPrintable(getLogMessages()));
        // A failed reload keeps the rows of the last good one.
        QCOMPARE(page.operations().size(), 3);
    }
};

// Creates the application and runs the private slots in their order, each once per row of its
// _data function. The moc file is included below because the Q_OBJECT class is defined in this
// source file.
QTEST_MAIN(TestReportsOperationsPage)
#include "tst_reports_operations_page.moc"
