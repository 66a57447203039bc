// Finishing an operation through the finish page's controller with the fake UI port against the
// development server: the proposed begin, end and standby end, the new standby end after a
// change of the begin, and the save with its PATCH bodies in order, each request failing once.

#include "await.h"
#include "fake_ui_port.h"
#include "operation_fixtures.h"
#include "screen_fixture.h"
#include "test_server.h"

#include "clock_helper.h"
#include "debug_helper.h"
#include "operation_argument.h"
#include "operation_finish_page.h"
#include "time_range.h"

#include <QJsonDocument>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

const QString operationId = u"op-1"_s;
// Records keep date and time in separate fields. This text fills each date field here, and save()
// spells it out again in the bodies it expects.
const QString day = u"2026-12-15T00:00:00.000Z"_s;

// Takes two-digit hours and minutes. A text that does not parse gives an invalid QTime, which
// QDateTime turns into midnight, so a typo shows up as 00:00 and not as an invalid value.
QDateTime at(const char *time)
{
    return QDateTime(QDate(2026, 12, 15), QTime::fromString(QString::fromLatin1(time), u"HH:mm"_s));
}

// "<name>@<status 3>-<status 2>", times "HH:mm" of 15 December 2026.
OperationEngine vehicle(const QString &described, int number)
{
    // "HLF@10:03-12:00" splits into the name "HLF" and the times "10:03-12:00"; the first half
    // becomes status 3, the second status 2.
    const QString name = described.section(u'@', 0, 0);
    const QString times = described.section(u'@', 1);
    QJsonObject record{{u"id"_s, u"fz-%1"_s.arg(number)},
                       {u"idparent"_s, operationId},
                       {u"idgeraet"_s, u"g-%1"_s.arg(number)},
                       {u"art"_s, u"LF"_s},
                       {u"typ"_s, name},
                       {u"funkrufname"_s, name},
                       {u"besatzung"_s, u"6"_s}};
    // An empty half leaves both the date and the time out, so "HLF@10:03-" has no status 2. The
    // comma joins the two inserts into one statement, which keeps both under the if without
    // braces.
    if (!times.section(u'-', 0, 0).isEmpty())
        record.insert(u"status3date"_s, day), record.insert(u"status3time"_s, times.section(u'-', 0, 0));
    if (!times.section(u'-', 1).isEmpty())
        record.insert(u"status2date"_s, day), record.insert(u"status2time"_s, times.section(u'-', 1));
    return OperationEngine::fromJson(record);
}

QList<OperationEngine> vehicles(const QStringList &described)
{
    QList<OperationEngine> list;
    // Ids follow the position in the list: the first vehicle is fz-1 with device g-1, the second
    // fz-2. The registrations and the expected paths below rely on this, so reordering a list
    // changes which vehicle they mean.
    for (const QString &entry : described)
        list << vehicle(entry, int(list.size()) + 1);
    return list;
}

// The operation begun at 10:00, with an end when given.
LocalOperation operation(const QString &end = QString())
{
    QJsonObject record = serverOperation(operationId, u"1"_s, 7, QDate(2026, 12, 15));
    record.insert(u"ebeginntime"_s, u"10:00"_s);
    if (!end.isEmpty())
        record.insert(u"eendedate"_s, day), record.insert(u"eendetime"_s, end);
    // The record takes the way of a server Operation through readOperation(), which gives the
    // local kind the page is handed. value() throws if nothing could be read.
    return readOperation(QVariant::fromValue(Operation::fromJson(record))).value();
}

// The id also serves as the name and as the tail of the other ids, so "p1" gives k-p1 and pv-p1.
// An empty start or end leaves out both of its fields, which makes a registration without that
// time of its own.
QJsonObject registration(const QString &id, const QString &vehicleId, const QString &start, const QString &end)
{
    QJsonObject record{{u"id"_s, id},
                       {u"idparent"_s, operationId},
                       {u"idpersonal"_s, u"k-"_s + id},
                       {u"idpv"_s, u"pv-"_s + id},
                       {u"idgeraet"_s, vehicleId},
                       {u"name2"_s, u"Vorname"_s},
                       {u"name1"_s, id},
                       {u"funktion"_s, u"Mannschaft"_s},
                       {u"art"_s, u"LF"_s},
                       {u"funkrufname"_s, u"?"_s},
                       {u"typ"_s, u"?"_s}};
    if (!start.isEmpty())
        record.insert(u"vondatum"_s, day), record.insert(u"vonuhrzeit"_s, start);
    if (!end.isEmpty())
        record.insert(u"bisdatum"_s, day), record.insert(u"bisuhrzeit"_s, end);
    return record;
}

// An unset value becomes an empty string, so the data rows can write "nothing proposed" as
// QString().
QString text(const QVariant &value)
{
    return value.toDateTime().isValid() ? value.toDateTime().toString(u"HH:mm"_s) : QString();
}

}  // namespace

// Each test describes its vehicles and operation in short texts, hands them to a new controller
// through opened(), and then reads values() or awaits saveRecord(). Results are checked at the
// fake UI port and in the requests the server recorded. All tests share one fixture, which init()
// resets before every test and every data row.
class TestOperationFinish : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> fixture;

    std::unique_ptr<OperationFinishPageController> opened(const LocalOperation &shown, const QList<OperationEngine> &engines)
    {
        auto page = std::make_unique<OperationFinishPageController>();
        page->setArguments({{u"operation"_s, QVariant::fromValue(shown)}, {u"engines"_s, QVariant::fromValue(engines)}});
        return page;
    }

    // Path and body of the PATCH requests only, so reading the registrations during a save does
    // not appear in the list.
    QList<std::pair<QString, QByteArray>> patches() const
    {
        QList<std::pair<QString, QByteArray>> sent;
        for (const devserver::RecordedRequest &request : fixture->testServer().requestsWith(u"PATCH"_s))
            sent << std::pair(request.path, request.body);
        return sent;
    }

private slots:
    void initTestCase() { fixture = std::make_unique<ScreenFixture>(); }

    void init()
    {
        QVERIFY(fixture->reset());
        // Later than every time the tests use, so all of them lie in the past.
        setCurrentDateTime(at("18:00"));
        // save() compares the complete list of requests, and a leftover registration without times
        // could add one to it.
        fixture->server().removeRecords(u"operation-personal"_s);
    }

    // Proposals: begin, end and standby end; "-" marks a value left unset.
    void proposals_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("engines");
        QTest::addColumn<QString>("proposedEnd");
        QTest::addColumn<QString>("proposedStandby");
        // Equal status 3 and status 2 mean the standby was never edited. Its end is then the begin
        // plus half an hour, 10:00 to 10:30, but no later than the operation's end, which is 10:20
        // in the next row.
        QTest::newRow("standby never edited")
            << QString() << QStringList{u"Bereitschaft@10:05-10:05"_s, u"HLF@10:03-12:00"_s} << u"12:00"_s << u"10:30"_s;
        QTest::newRow("standby never edited, end earlier")
            << QString() << QStringList{u"HLF@10:03-10:20"_s, u"Bereitschaft@10:05-10:05"_s} << u"10:20"_s << u"10:20"_s;
        QTest::newRow("the latest vehicle ends it")
            << QString() << QStringList{u"Bereitschaft@10:05-11:00"_s, u"DLK@10:04-12:30"_s, u"HLF@10:03-12:00"_s} << u"12:30"_s
            << u"11:00"_s;
        // The standby stands first here, and its 13:00 is later than 12:30 and 12:00, so it
        // becomes the end as well.
        QTest::newRow("the first vehicle seeds the end")
            << QString() << QStringList{u"Bereitschaft@10:05-13:00"_s, u"DLK@10:04-12:30"_s, u"HLF@10:03-12:00"_s} << u"13:00"_s
            << u"13:00"_s;
        // An end the operation already has goes before the vehicles' times: 12:10 stays although
        // DLK returned at 12:30.
        QTest::newRow("the operation's end wins")
            << u"12:10"_s << QStringList{u"Bereitschaft@10:05-11:00"_s, u"DLK@10:04-12:30"_s} << u"12:10"_s << u"11:00"_s;
        QTest::newRow("no vehicles") << QString() << QStringList() << QString() << QString();
    }

    void proposals()
    {
        QFETCH(QString, end);
        QFETCH(QStringList, engines);
        QFETCH(QString, proposedEnd);
        QFETCH(QString, proposedStandby);
        auto page = opened(operation(end), vehicles(engines));
        QCOMPARE(page->title(), u"Einsatz abschließen: 2026/007: Brand Wohnung - Dokumentation"_s);
        QCOMPARE(text(page->values().value(u"begin"_s)), u"10:00"_s);
        QCOMPARE(text(page->values().value(u"end"_s)), proposedEnd);
        QCOMPARE(text(page->values().value(u"standbyEnd"_s)), proposedStandby);
        // With no end proposed, a save makes no UI call at all: no loading sign, no error and no
        // pop.
        if (engines.isEmpty()) {
            await(page->saveRecord());
            QVERIFY(fixture->ui().calls.isEmpty());
        }
    }

    // A begin after the standby end proposes the standby end anew: half an hour later, or the end
    // when that is earlier; the field shows "wird berechnet..." meanwhile.
    void newBeginMovesTheStandby_data()
    {
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("standby");
        // The standby ends at 11:00 and the operation at 12:30. A begin of 11:15 gives 11:45;
        // 12:10 would give 12:40 and is cut to 12:30; 10:30 lies before 11:00, so the standby end
        // stays.
        QTest::newRow("half an hour after the begin") << u"11:15"_s << u"11:45"_s;
        QTest::newRow("the end when earlier") << u"12:10"_s << u"12:30"_s;
        QTest::newRow("a begin before the standby end changes nothing") << u"10:30"_s << u"11:00"_s;
    }

    void newBeginMovesTheStandby()
    {
        QFETCH(QString, begin);
        QFETCH(QString, standby);
        auto page = opened(operation(), vehicles({u"Bereitschaft@10:05-11:00"_s, u"DLK@10:04-12:30"_s}));
        page->setValue(u"begin"_s, at(begin.toLatin1().constData()));
        QCOMPARE(text(page->values().value(u"standbyEnd"_s)), standby);
        // Read right after setValue(), before the event loop runs again: the new standby end is
        // already in the values while the field still counts as computing. Where the end stays at
        // 11:00, computing never starts.
        QCOMPARE(page->computing(), standby != u"11:00");
        QTRY_VERIFY(!page->computing());
    }

    // The standby vehicle, the operation and the registrations without own times, in this order;
    // a registration that only carried the operation's former times follows the new begin and
    // ends with its vehicle, every other one with both times is left alone.
    void save()
    {
        const QList<OperationEngine> engines = vehicles({u"Bereitschaft@10:05-10:05"_s, u"HLF@10:03-12:20"_s});
        for (const OperationEngine &engine : engines) {
            // The standby is stored with its old status 2 of 10:05, so the 10:30 expected for p3
            // can only come from the save itself.
            QJsonObject stored{{u"id"_s, engine.id},     {u"idparent"_s, operationId}, {u"idgeraet"_s, engine.engineId},
                               {u"art"_s, engine.kind},  {u"typ"_s, engine.type},      {u"funkrufname"_s, engine.name},
                               {u"besatzung"_s, u"6"_s}, {u"status2date"_s, day},      {u"status2time"_s, text(*engine.status2)}};
            fixture->server().putRecord(u"operation-engines"_s, stored);
        }
        fixture->server().putRecord(u"operations"_s, serverOperation(operationId, u"1"_s, 7, QDate(2026, 12, 15)));
        // Both times are its own and differ from the operation's former 10:00 and 12:30, so p1
        // gets no PATCH.
        fixture->server().putRecord(u"operation-personal"_s, registration(u"p1"_s, u"fz-2"_s, u"10:05"_s, u"11:50"_s));
        // Only the end is missing: p2 keeps its begin of 10:10 and takes the 12:20 of fz-2, which
        // makes 2:10.
        fixture->server().putRecord(u"operation-personal"_s, registration(u"p2"_s, u"fz-2"_s, u"10:10"_s, QString()));
        fixture->server().putRecord(u"operation-personal"_s, registration(u"p3"_s, u"fz-1"_s, QString(), QString()));
        // Exactly the operation's former begin and end, so p4 moves to the new begin of 09:55 and
        // to its vehicle's 12:20, which makes 2:25.
        fixture->server().putRecord(u"operation-personal"_s, registration(u"p4"_s, u"fz-2"_s, u"10:00"_s, u"12:30"_s));

        auto page = opened(operation(u"12:30"_s), engines);
        // The standby end was proposed as 10:30 from the old begin. The new begin lies before it,
        // so it stays and the standby lasts 0:35.
        page->setValue(u"begin"_s, at("09:55"));
        await(page->saveRecord());

        // Bodies are compared byte for byte, so the order of the keys counts. Registrations come
        // vehicle by vehicle: p3 of fz-1 goes before p2 and p4 of fz-2, although p2 was stored
        // first.
        const QList<std::pair<QString, QByteArray>> expected{
            {u"operation-engines/fz-1"_s,
             R"({"status3date":"2026-12-15T00:00:00.000Z","status3time":"09:55","status2date":"2026-12-15T00:00:00.000Z",)"
             R"("status2time":"10:30","einsatzdauer":"0:35"})"},
            {u"operations/op-1"_s,
             R"({"ebeginndate":"2026-12-15T00:00:00.000Z","ebeginntime":"09:55","eendedate":"2026-12-15T00:00:00.000Z",)"
             R"("eendetime":"12:30","edauer":"2:35"})"},
            // The standby's status 2 as just saved.
            {u"operation-personal/p3"_s,
             R"({"vondatum":"2026-12-15T00:00:00.000Z","vonuhrzeit":"09:55","bisdatum":"2026-12-15T00:00:00.000Z",)"
             R"("bisuhrzeit":"10:30","dauer":"0:35"})"},
            {u"operation-personal/p2"_s,
             R"({"vondatum":"2026-12-15T00:00:00.000Z","vonuhrzeit":"10:10","bisdatum":"2026-12-15T00:00:00.000Z",)"
             R"("bisuhrzeit":"12:20","dauer":"2:10"})"},
            {u"operation-personal/p4"_s,
             R"({"vondatum":"2026-12-15T00:00:00.000Z","vonuhrzeit":"09:55","bisdatum":"2026-12-15T00:00:00.000Z",)"
             R"("bisuhrzeit":"12:20","dauer":"2:25"})"},
        };
        QCOMPARE(patches(), expected);
        // The loading sign goes away before the success message and the pop. The outer parentheses
        // keep the macro from splitting its arguments at the commas in the braces.
        QCOMPARE(fixture->ui().kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Success, UiKind::Pop}));
        // The page hands the saved begin and end back to whoever opened it.
        QCOMPARE(fixture->ui().callsOf(UiKind::Pop).first().result, QVariant::fromValue(TimeRange{at("09:55"), at("12:30")}));
    }

    // Each request failing: "Fehler beim Speichern" under "operation finish 1", the page stays.
    void saveFails_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        // The rows follow the order of the save, so each one lets the earlier steps succeed and
        // stops at the next.
        QTest::newRow("standby vehicle") << u"PATCH"_s << u"operation-engines/fz-1"_s;
        QTest::newRow("operation") << u"PATCH"_s << u"operations/op-1"_s;
        QTest::newRow("registrations") << u"GET"_s << u"operation-personal"_s;
        QTest::newRow("a registration") << u"PATCH"_s << u"operation-personal/p3"_s;
    }

    void saveFails()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        // init() removed all registrations. Without this one, which lacks both times, the save
        // would have nothing to patch after the GET, and the last row would never meet its
        // failure.
        fixture->server().putRecord(u"operation-personal"_s, registration(u"p3"_s, u"fz-1"_s, QString(), QString()));
        fixture->failWith500(method, path);
        auto page = opened(operation(u"12:30"_s), vehicles({u"Bereitschaft@10:05-10:05"_s, u"HLF@10:03-12:20"_s}));
        await(page->saveRecord());
        // The loading sign is dismissed on failure too, and the missing Pop shows that the page
        // stays open.
        QCOMPARE(fixture->ui().kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Error}));
        QCOMPARE(fixture->ui().callsOf(UiKind::Error).first().texts, QStringList{u"Fehler beim Speichern"_s});
        QVERIFY2(getLogMessages().contains(u"operation finish 1: "_s), qPrintable(getLogMessages()));
    }
};

QTEST_GUILESS_MAIN(TestOperationFinish)
#include "tst_operation_finish.moc"
