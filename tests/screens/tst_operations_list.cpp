// The shared operation list through its controller, with the fake UI port against the
// development server.

#include "await.h"
#include "fake_ui_port.h"
#include "operation_fixtures.h"
#include "query_items.h"
#include "record_keys.h"
#include "screen_fixture.h"
#include "test_server.h"

#include "clock_helper.h"
#include "debug_helper.h"
#include "secure_store.h"
#include "user_helper.h"
#include "operations_list_base.h"

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

using devserver::RecordedRequest;
using devserver::Response;

namespace {
// The operations the list shows, in order.
QList<Operation> operationsOf(const ListPageController &list)
{
    // value<Operation>() returns a default-built Operation when the variant holds another type, so
    // a wrong record type shows up as a failed comparison in the tests and not as a crash.
    QList<Operation> operations;
    for (const ListPageController::ListedRecord &listed : list.records())
        operations << listed.record.value<Operation>();
    return operations;
}
}  // namespace

// Drives the list controller and checks it from three sides: the rows and flags it exposes, the
// requests the server recorded, and the calls the fake UI port noted. The tests share one fixture,
// so operations put on the server by one test can still be there in the next; seedReviewed() moves
// them out of the way. A test picks the list with setList() before its first load. Loads started
// by reloadList() are awaited, those started by endReached() or reload() run on by themselves and
// are polled with QTRY macros.
class TestOperationsList : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScreenFixture> m_fixture;
    TestServer *m_server = nullptr;
    std::shared_ptr<FakeUiPort> m_ui;

    // Leaves exactly count operations in state "3", numbered from 1. The count is part of the
    // identifier, so seedReviewed(3) puts r3-1, r3-2 and r3-3, which cannot collide with the r23-…
    // records of another test. A count of 0 just empties the reviewed list.
    void seedReviewed(int count)
    {
        // Operations of earlier tests leave the view of the reviewed list.
        for (QJsonObject record : m_server->server().records(u"operations"_s)) {
            // Status "5" is in none of the three lists' queries (see formsSendTheirQuery_data), so
            // the old records stay stored but are not listed.
            record.insert(u"torvel_status"_s, u"5"_s);
            m_server->server().putRecord(u"operations"_s, record);
        }
        for (int number = 1; number <= count; ++number)
            m_server->server().putRecord(u"operations"_s, serverOperation(u"r%1-%2"_s.arg(count).arg(number), u"3"_s, number));
    }

    // Counts the list requests since init() cleared the log. The conditional binds weaker than &&,
    // so 1 is added when both the method and the path match. Reads of a single record would have a
    // longer path and are not counted.
    int operationReads() const
    {
        int count = 0;
        for (const RecordedRequest &request : m_server->server().requests())
            count += request.method == u"GET"_s && request.path == u"operations/"_s ? 1 : 0;
        return count;
    }

    // QVERIFY returns from the function it stands in, so a failed sign-in marks the test as failed
    // but ends just this helper.
    void signIn(const QString &username) { QVERIFY(signInDemoUser(username)); }

private slots:
    void initTestCase()
    {
        // Built once for the whole class; m_server is a plain pointer into the fixture and is
        // valid as long as m_fixture lives.
        m_fixture = std::make_unique<ScreenFixture>();
        m_server = &m_fixture->testServer();
    }

    void init()
    {
        QVERIFY(m_fixture->reset());
        // Fetched after the reset and before each test, so that the tests look at the port the
        // fixture uses now.
        m_ui = m_fixture->uiPort();
        // An empty handler takes back a canned answer, as emptyAndFailedLoads() shows when its
        // list loads again. Without these two lines the 500 and 403 answers set below would reach
        // into later tests.
        m_server->server().setRoute(u"GET"_s, u"operations"_s, {});
        m_server->server().setRoute(u"POST"_s, u"operations"_s, {});
        // Comes last so that a test's log starts with its own requests: staffOperationCreation()
        // expects the very first one to be its POST.
        m_server->server().clearRequests();
    }

    void pagesOfTen()
    {
        // 23 records make pages of 10, 10 and 3: two full pages and a short one that ends the
        // list.
        seedReviewed(23);
        OperationsListBaseController list;
        // Listens to the model's signals for the rest of the test and fails it when inserts,
        // removals or resets do not fit the row counts, also during the later pages.
        QAbstractItemModelTester tester(list.rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.setList(OperationsListBaseController::Accounting);
        await(list.reloadList(0));
        QCOMPARE(list.rows()->rowCount(), 10);
        // A full page does not tell whether more follows, so the list must still count as
        // unfinished.
        QVERIFY(!list.allLoaded());
        // The inner parentheses are needed: the preprocessor would otherwise split the braced list
        // at its commas into further macro arguments.
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss}));
        QCOMPARE(m_ui->calls.first().texts.first(), u"Lade Einsätze..."_s);
        QVERIFY(!m_ui->isLoadingShown());
        // The query is compared in order: sorting by year and number, then the page, with the
        // filters of the chosen list at the end.
        const QueryItems firstQuery = queryItems(m_server->server().lastRequest()->rawQuery);
        QCOMPARE(firstQuery.first(4), (QueryItems{{"$sort[leiststelleeinsatznummerjahr]", "1"},
                                                  {"$sort[leiststelleeinsatznummer]", "1"},
                                                  {"$skip", "0"},
                                                  {"$limit", "10"}}));
        QCOMPARE(firstQuery.last(2), (QueryItems{{"torvel_status", "3"}, {"torvel_taskforce", "0"}}));  // no begin bound
        QCOMPARE(list.records().first().record.value<Operation>().number, 1);

        // endReached() gives nothing to wait on, so the row count is polled until the second page
        // is in.
        list.endReached();
        QTRY_COMPARE(list.rows()->rowCount(), 20);
        // Items 2 and 3 are the page; the two sort keys come before them. The offset is the number
        // of rows already there.
        QCOMPARE(queryItems(m_server->server().lastRequest()->rawQuery).sliced(2, 2),
                 (QueryItems{{"$skip", "10"}, {"$limit", "10"}}));
        list.endReached();
        QTRY_COMPARE(list.rows()->rowCount(), 23);
        QVERIFY(list.allLoaded());
        const int reads = operationReads();
        list.endReached();  // everything is there
        // Compared at once without polling: a finished list must not even start a request.
        QCOMPARE(operationReads(), reads);

        await(list.reloadList(0));  // reload replaces the list
        QCOMPARE(list.rows()->rowCount(), 10);
        // The first page is full again and 13 more operations wait on the server, yet the flag is
        // not taken back by a reload.
        QVERIFY(list.allLoaded());  // stays set while the page lives
    }

    // A reload asked while a further page is on its way is not dropped: it replaces the list with
    // the server's state, and the further page's answer is left out.
    void reloadWhileAFurtherPageLoads()
    {
        seedReviewed(23);
        OperationsListBaseController list;
        list.setList(OperationsListBaseController::Accounting);
        await(list.reloadList(0));
        QCOMPARE(list.rows()->rowCount(), 10);
        QVERIFY(idsOf(operationsOf(list)).contains(u"r23-1"_s));
        // The first operation moves on (its accounting page returned a result).
        QJsonObject first = m_server->server().record(u"operations"_s, u"r23-1"_s).value();
        // State "4" drops r23-1 out of the accounting query, so the server's first page is now
        // r23-2 to r23-11. That tells a fresh list from the old one, which also has ten rows.
        first.insert(u"torvel_status"_s, u"4"_s);
        m_server->server().putRecord(u"operations"_s, first);
        m_ui->calls.clear();

        // Both calls are made without returning to the event loop, so the further page cannot have
        // been answered when the reload is asked for.
        list.endReached();
        list.reload();
        // The three reads are the first load, the further page and the reload.
        QTRY_COMPARE(operationReads(), 3);
        QTRY_VERIFY(!list.loading() && !m_ui->isLoadingShown());
        // Gives a late answer of the further page time to do harm; appended rows would make the
        // count below 20 instead of 10.
        QTest::qWait(50);
        QCOMPARE(list.rows()->rowCount(), 10);
        QVERIFY(!idsOf(operationsOf(list)).contains(u"r23-1"_s));
        // One overlay in total for the two overlapping loads; a second Loading or a missing
        // Dismiss would show here.
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss}));
    }

    // With exactly ten records the first page is full, so the end is unknown until a second
    // request with offset 10 comes back empty. That empty answer adds no row, sets allLoaded() and
    // is no failure.
    void exactlyTenKeepsTheProgressRow()
    {
        seedReviewed(10);
        OperationsListBaseController list;
        list.setList(OperationsListBaseController::Accounting);
        await(list.reloadList(0));
        QCOMPARE(list.rows()->rowCount(), 10);
        QVERIFY(!list.allLoaded());
        await(list.reloadList(10));
        QCOMPARE(list.rows()->rowCount(), 10);
        QVERIFY(list.allLoaded());
        QVERIFY(!list.failed());
    }

    void emptyAndFailedLoads()
    {
        // No record is listed: zero rows are fewer than ten, so the first answer already ends the
        // list.
        seedReviewed(0);
        OperationsListBaseController list;
        list.setList(OperationsListBaseController::Accounting);
        await(list.reloadList(0));
        QCOMPARE(list.rows()->rowCount(), 0);
        QVERIFY(list.allLoaded() && !list.failed());

        m_server->server().setRoute(u"GET"_s, u"operations"_s,
                                    [](const RecordedRequest &) { return Response::json(500, QJsonObject{}); });
        await(list.reloadList(0));
        QVERIFY(list.failed());
        // The text before the colon names the place that logged. startsWith also shows that the
        // empty load before it logged nothing.
        QVERIFY(getLogMessages().startsWith(u"operations 2: "_s));
        QVERIFY(!m_ui->isLoadingShown());

        m_server->server().setRoute(u"GET"_s, u"operations"_s, {});
        seedReviewed(3);
        await(list.reloadList(0));  // the reload button makes the page usable again
        QVERIFY(!list.failed());
        QCOMPARE(list.rows()->rowCount(), 3);
    }

    // A page closed while its load is under way: the overlay goes, the page is never touched.
    void closedPageIsLeftAlone()
    {
        seedReviewed(3);
        // Held by pointer so that the controller can be destroyed while its request is under way.
        auto list = std::make_unique<OperationsListBaseController>();
        list->setList(OperationsListBaseController::Accounting);
        list->reload();
        // Checked right after reload() returns: the overlay is up before the answer is, so it must
        // be taken down although its controller is gone by then.
        QCOMPARE(m_ui->kinds(), UiKinds{UiKind::Loading});
        list.reset();
        QTRY_VERIFY(!m_ui->isLoadingShown());
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss}));
        // An abandoned load is not an error and leaves no log line.
        QCOMPARE(getLogMessages(), QString());
    }

    void openingReloadsOnAResult_data()
    {
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("no result") << QVariant() << false;
        // This variant is valid but null, so it tells a check for a null result apart from one for
        // mere validity.
        QTest::newRow("null result") << QVariant::fromValue(nullptr) << false;
        QTest::newRow("a result") << QVariant(true) << true;
    }

    void openingReloadsOnAResult()
    {
        QFETCH(QVariant, result);
        QFETCH(bool, reloads);
        seedReviewed(2);
        OperationsListBaseController list;
        list.setList(OperationsListBaseController::Accounting);
        await(list.reloadList(0));
        const int reads = operationReads();
        // Queues what the next pushed page hands back on closing.
        m_ui->pushResults << result;
        await(list.openRecord(1));
        const UiCall push = m_ui->callsOf(UiKind::Push).value(0);
        QCOMPARE(push.texts, QStringList{u"/accounting"_s});
        QCOMPARE(push.arguments.value(u"operation"_s).value<Operation>().id, operationsOf(list).at(1).id);
        // openRecord() has finished with its reload when await returns, so the count can be
        // compared without polling.
        QCOMPARE(operationReads(), reads + (reloads ? 1 : 0));
    }

    // Each list asks for its states and the staff flag and opens its own page.
    void formsSendTheirQuery_data()
    {
        QTest::addColumn<OperationsListBaseController::List>("form");
        QTest::addColumn<QueryItems>("tail");
        QTest::addColumn<QString>("openedId");
        QTest::addColumn<QString>("route");
        QTest::newRow("accounting") << OperationsListBaseController::Accounting
                                    << QueryItems{{"torvel_status", "3"}, {"torvel_taskforce", "0"}} << "r1-1"
                                    << "/accounting";
        QTest::newRow("review") << OperationsListBaseController::Review
                                << QueryItems{{"torvel_status", "2"}, {"torvel_taskforce", "0"}} << "written"
                                << "/review-operations/show";
        // The staff list asks for two states at once, hence the $in form, and is the one list with
        // the flag set to "1".
        QTest::newRow("staff") << OperationsListBaseController::Taskforce
                               << repeated("torvel_status[$in]", {"0", "1"}) + QueryItems{{"torvel_taskforce", "1"}} << "staff"
                               << "/taskforce/operation/messages";
    }

    void formsSendTheirQuery()
    {
        QFETCH(OperationsListBaseController::List, form);
        QFETCH(QueryItems, tail);
        QFETCH(QString, openedId);
        QFETCH(QString, route);
        seedReviewed(1);
        m_server->server().putRecord(u"operations"_s, serverOperation(u"written"_s, u"2"_s, 2));
        // The date is spelled out just to reach the last parameter, the staff flag. With this
        // there is one record for each of the three lists, so a wrong filter shows a wrong or
        // second identifier.
        m_server->server().putRecord(u"operations"_s, serverOperation(u"staff"_s, u"1"_s, 3, QDate(2024, 3, 5), true));
        OperationsListBaseController list;
        list.setList(form);
        await(list.reloadList(0));
        QCOMPARE(m_server->server().lastRequest()->path, u"operations/"_s);
        // The length of the expected tail decides how much of the query is compared, as the lists
        // differ in their number of filters.
        QCOMPARE(queryItems(m_server->server().lastRequest()->rawQuery).last(tail.size()), tail);
        QCOMPARE(idsOf(operationsOf(list)), QStringList{openedId});
        await(list.openRecord(0));
        QCOMPARE(m_ui->callsOf(UiKind::Push).value(0).texts, QStringList{route});
    }

    void staffOperationCreation()
    {
        OperationsListBaseController staff;
        staff.setList(OperationsListBaseController::Taskforce);
        QVERIFY(staff.canCreate());
        OperationsListBaseController accounting;
        accounting.setList(OperationsListBaseController::Accounting);
        QVERIFY(!accounting.canCreate());

        // Ten minutes before the year ends, a time shifted forward by an hour would give
        // 01.01.2027 in the title and 2027 as the year.
        setCurrentDateTime(QDateTime(QDate(2026, 12, 31), QTime(23, 50)));
        await(staff.createAndReload());
        const QList<RecordedRequest> requests = m_server->server().requests();
        const RecordedRequest post = requests.first();
        QCOMPARE(post.method, u"POST"_s);
        QCOMPARE(post.path, u"operations/"_s);
        const QJsonObject body = QJsonDocument::fromJson(post.body).object();
        QVERIFY(QRegularExpression(u"^[0-9a-f]{32}$"_s).match(body.value(u"id"_s).toString()).hasMatch());
        QCOMPARE(body.value(u"meldung"_s).toString(), u"Stabeinsatz 31.12.2026"_s);
        QCOMPARE(body.value(u"aaoalarmstichwort"_s).toString(), u"Stabeinsatz"_s);
        QCOMPARE(body.value(u"leiststelleeinsatznummerjahr"_s).toInt(), 2026);
        QCOMPARE(body.value(u"torvel_taskforce"_s).toString(), u"1"_s);
        QCOMPARE(body.value(u"torvel_status"_s).toString(), u"0"_s);
        // Checked on the raw bytes because QJsonObject sorts its keys: after parsing, the place of
        // "id" in the body is lost.
        QVERIFY(post.body.startsWith("{\"id\":"));
        // The first pair and the toast belong to the save, the second pair to the reload that
        // follows it.
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Success, UiKind::Loading, UiKind::Dismiss}));
        QCOMPARE(m_ui->callsOf(UiKind::Success).first().texts.first(), u"Erfolgreich"_s);
        QCOMPARE(requests.last().method, u"GET"_s);  // reloaded
        // A lower bound, since staff operations of earlier tests may still be listed.
        QVERIFY(operationsOf(staff).size() >= 1);

        // Without the right the button is not offered.
        signIn(u"freigabe"_s);
        // The same controller answers differently now, so the right is looked up for the current
        // user and not kept from setList().
        QVERIFY(!staff.canCreate());

        m_ui->calls.clear();
        m_server->server().setRoute(u"POST"_s, u"operations"_s,
                                    [](const RecordedRequest &) { return Response::json(403, QJsonObject{}); });
        await(staff.createAndReload());
        // No second Loading follows: after a refused save the list is not reloaded.
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Error}));
        QCOMPARE(m_ui->calls.last().texts.first(), u"Fehler beim Speichern"_s);
        QVERIFY(getLogMessages().startsWith(u"operation save 3: "_s));
    }

    void rowLines_data()
    {
        QTest::addColumn<QStringList>("address");  // street, number, zip, city
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no address") << QStringList{"", "", "", ""}
                                    << QStringList{"2024/007: Brand Wohnung", "05.03.2024 14:07 Uhr"};
        // The four parts are joined with single blanks even when empty, so a town alone keeps
        // three blanks in front. The line is dropped just when there is no address at all.
        QTest::newRow("town only") << QStringList{"", "", "", "Lüneburg"}
                                   << QStringList{"2024/007: Brand Wohnung", "05.03.2024 14:07 Uhr", "   Lüneburg"};
        QTest::newRow("full") << QStringList{"Hauptstraße", "12", "21335", "Lüneburg"}
                              << QStringList{"2024/007: Brand Wohnung", "05.03.2024 14:07 Uhr", "Hauptstraße 12 21335 Lüneburg"};
    }

    void rowLines()
    {
        QFETCH(QStringList, address);
        QFETCH(QStringList, lines);
        // Number 7 becomes "007" in the first line. The address parts are set afterwards, so the
        // fixture's own address does not matter.
        Operation operation = Operation::fromJson(serverOperation(u"x"_s, u"0"_s, 7));
        operation.street = address[0];
        operation.streetNumber = address[1];
        operation.zip = address[2];
        operation.city = address[3];
        QCOMPARE(OperationsListBaseController::operationListLines(operation), lines);
    }
};

// No window is made here, so a QCoreApplication is enough and the test needs no display.
QTEST_GUILESS_MAIN(TestOperationsList)
#include "tst_operations_list.moc"
