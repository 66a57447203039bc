// The personnel tabs of the operation view through their controllers with the fake UI port
// against the development server: the leader page (the red icon moving, the operation view's
// finishing check seeing the new leader without a reload), the full-time switch read back from
// the server, the certificate requests, the time correction and its sheet.

#include "await.h"
#include "fake_ui_port.h"
#include "operation_fixtures.h"
#include "screen_fixture.h"
#include "test_server.h"

#include "clock_helper.h"
#include "debug_helper.h"
#include "icons.h"
#include "notifiers.h"
#include "operation_argument.h"
#include "operation_show_page.h"
#include "personal_leader_page.h"
#include "personal_list_base.h"
#include "personal_time_edit_sheet.h"
#include "time_range.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

// The vehicles and registrations carry this id as idparent, while the PATCH checks spell the path
// out as "operations/op-1", so a new value here has to be taken over there as well.
const QString operationId = u"op-1"_s;
// Read as 0xAARRGGBB, so fully opaque. The markers are compared with it exactly, alpha included.
const QColor red = QColor::fromRgba(0xFFE23A25);

// The two vehicles differ in id and call name alone, so a row can be told apart by nothing but its
// call name. The crew is text, not a number.
QJsonObject vehicle(const QString &id, const QString &name)
{
    return QJsonObject{{u"id"_s, id},
                       {u"idparent"_s, operationId},
                       {u"idgeraet"_s, u"g-"_s + id},
                       {u"art"_s, u"LF"_s},
                       {u"typ"_s, u"LF 20"_s},
                       {u"funkrufname"_s, name},
                       {u"besatzung"_s, u"6"_s},
                       {u"status2date"_s, u"2026-12-15T00:00:00.000Z"_s},
                       {u"status2time"_s, u"20:30"_s}};
}

// A registration on the vehicle; times as "HH:mm" of 15 December 2026, empty for none.
QJsonObject registration(const QString &id, const QString &vehicleId, const QString &first, const QString &last,
                         const QString &function, const QString &start = QString(), const QString &end = QString())
{
    // name2 holds the first name and name1 the last. The call name "?" is a trap: the rows are
    // expected to show "Florian Altenbrück ...", which can only come from the vehicle record found
    // through idgeraet. The full-time flag is 1 by default; a test that needs a volunteer
    // overwrites it.
    QJsonObject record{{u"id"_s, id},
                       {u"idparent"_s, operationId},
                       {u"idpersonal"_s, u"k-"_s + id},
                       {u"idpv"_s, u"pv-"_s + id},
                       {u"idgeraet"_s, vehicleId},
                       {u"name2"_s, first},
                       {u"name1"_s, last},
                       {u"funktion"_s, function},
                       {u"art"_s, u"LF"_s},
                       {u"funkrufname"_s, u"?"_s},
                       {u"typ"_s, u"LF 20"_s},
                       {u"torvel_certificate_required"_s, 0},
                       {u"torvel_fulltime"_s, 1},
                       {u"torvel_operation_fulltime"_s, 0}};
    // The server splits a moment into a date at midnight UTC and a separate "HH:mm" text, so the
    // time of day never stands in the date field.
    const QString day = u"2026-12-15T00:00:00.000Z"_s;
    // The comma keeps both inserts under the one condition. Without a start neither key exists in
    // the record, which is how a registration without times looks.
    if (!start.isEmpty())
        record.insert(u"vondatum"_s, day), record.insert(u"vonuhrzeit"_s, start);
    // The duration is the fixed text "2:30" and is not worked out from the arguments. It fits
    // 18:00 to 20:30, the one pair the tests pass; another pair would need its own duration.
    if (!end.isEmpty())
        record.insert(u"bisdatum"_s, day), record.insert(u"bisuhrzeit"_s, end), record.insert(u"dauer"_s, u"2:30"_s);
    return record;
}

// Local time, as the pages show it. A text that does not parse gives an invalid QTime, which
// QDateTime turns into midnight, so a typo shows up as a wrong time and not as an error.
QDateTime at(const char *time, int day = 15)
{
    return QDateTime(QDate(2026, 12, day), QTime::fromString(QString::fromLatin1(time), u"HH:mm"_s));
}

// Takes the text lines in the order shown, which makes the comparison cover the sorting too.
// Markers and trailing text are not part of it.
QList<QStringList> lines(ListPageController &list)
{
    QList<QStringList> all;
    for (const Row &row : list.rows()->rows())
        all << row.lines;
    return all;
}

// Gives the bodies in the order the server recorded them, for the whole test so far. They stay raw
// bytes, so a comparison also fixes the order of the keys and whether a value is sent as a number
// or as text.
QList<QByteArray> patchesTo(TestServer &server, const QString &path)
{
    QList<QByteArray> bodies;
    for (const devserver::RecordedRequest &request : server.requestsWith(u"PATCH"_s)) {
        if (request.path == path)
            bodies << request.body;
    }
    return bodies;
}

}  // namespace

// One server serves all test functions. The vehicles are stored once in initTestCase() and have to
// survive reset(), while init() clears the registrations, so each test puts in the persons it
// needs.
class TestPersonalLists : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> fixture;

    // The operation as the personnel tabs get it from the server: begun 18:00, ended 21:00, led
    // by Anna Berger.
    LocalOperation operation(bool ended = true) const
    {
        // This record goes to the pages as an argument and is not stored. The copy at the server
        // that the PATCH requests change is put there by init().
        QJsonObject record = serverOperation(operationId, u"0"_s, 7, QDate(2026, 12, 15));
        record.insert(u"ebeginntime"_s, u"18:00"_s);
        // Without these two keys the operation is still running. The time sheet then has no end to
        // limit its fields and falls back on the clock, which timeSheetDefaults() needs.
        if (ended)
            record.insert(u"eendedate"_s, u"2026-12-15T00:00:00.000Z"_s), record.insert(u"eendetime"_s, u"21:00"_s);
        // The leader is given as a pair of names. They match the registration of Anna Berger
        // letter for letter, and that match is what makes her row the leader's in the tests below.
        record.insert(u"elname2"_s, u"Anna"_s);
        record.insert(u"elname1"_s, u"Berger"_s);
        record.insert(u"bemerkung"_s, u"Brand gelöscht."_s);
        return readOperation(QVariant::fromValue(Operation::fromJson(record))).value();
    }

    // Does what opening a page does: hand over the operation, then load. Calling it again for the
    // same page type gives a new controller that knows nothing of earlier taps, so what it shows
    // was read back from the server.
    template<typename Page>
    std::unique_ptr<Page> loaded(const LocalOperation &shown)
    {
        auto page = std::make_unique<Page>();
        page->setOperation(QVariant::fromValue(shown));
        await(page->reloadList());
        // Drops what loading reported to the UI, so a later check for empty calls speaks of the
        // tap alone. The requests recorded by the server are not cleared here.
        fixture->ui().calls.clear();
        return page;
    }

private slots:
    // The ids and the call names run in opposite order: fz-2 has the smaller name 1/23-1. A list
    // sorted by name therefore starts with fz-2, and one sorted by id would fail.
    void initTestCase()
    {
        fixture = std::make_unique<ScreenFixture>();
        fixture->server().putRecord(u"operation-engines"_s, vehicle(u"fz-1"_s, u"Florian Altenbrück 1/44-1"_s));
        fixture->server().putRecord(u"operation-engines"_s, vehicle(u"fz-2"_s, u"Florian Altenbrück 1/23-1"_s));
    }

    void init()
    {
        // A failed check in init() makes Qt Test leave out the test function that would follow, so
        // no test runs on a half reset fixture.
        QVERIFY(fixture->reset());
        fixture->server().removeRecords(u"operation-personal"_s);
        // Stored anew each time because leaderChange() has its PATCH write other names into the
        // record.
        QJsonObject stored = serverOperation(operationId, u"1"_s, 7, QDate(2026, 12, 15));
        fixture->server().putRecord(u"operations"_s, stored);
    }

    // Only the vehicle leaders, by vehicle; a tap on the leader does nothing, a tap on another
    // leader after "Ja" moves the red icon and reaches the operation view.
    void leaderChange()
    {
        fixture->server().putRecord(u"operation-personal"_s,
                                    registration(u"r1"_s, u"fz-1"_s, u"Anna"_s, u"Berger"_s, u"Führer"_s));
        fixture->server().putRecord(u"operation-personal"_s,
                                    registration(u"r2"_s, u"fz-2"_s, u"Thomas"_s, u"Müller"_s, u"Führer"_s));
        fixture->server().putRecord(u"operation-personal"_s,
                                    registration(u"r3"_s, u"fz-2"_s, u"Jan"_s, u"Meyer"_s, u"Mannschaft"_s));
        // The view starts without any leader. The name Müller it holds at the end can then come
        // from nowhere but the change made on the page.
        LocalOperation withoutLeader = operation();
        withoutLeader.leaderFirstName.clear();
        withoutLeader.leaderLastName.clear();
        // The view is made before the page and stays alive through the change. Nothing in the test
        // hands the new name from one to the other.
        OperationShowPageController view;
        view.setArguments({{u"operation"_s, QVariant::fromValue(withoutLeader)}});

        auto page = loaded<PersonalLeaderPageController>(operation());
        // 1/23-1 sorts before 1/44-1, so Müller is row 0 and the present leader Berger row 1; the
        // taps below rely on these indices. Meyer rides on fz-2 as well but is crew and is left
        // out.
        QCOMPARE(lines(*page), (QList<QStringList>{{u"Florian Altenbrück 1/23-1"_s, u"Müller, Thomas"_s, u"Führer"_s},
                                                   {u"Florian Altenbrück 1/44-1"_s, u"Berger, Anna"_s, u"Führer"_s}}));
        QCOMPARE(page->rows()->rows().at(1).markers.first().color, red);
        QVERIFY(page->rows()->rows().at(0).markers.first().color != red);

        // The present leader is not even asked about, so there is no call of any kind.
        await(page->openRecord(1));
        QVERIFY(fixture->ui().calls.isEmpty());

        // The answers are used up in order: the first tap on row 0 gets "Nein", the second "Ja".
        fixture->ui().confirmAnswers << false << true;
        await(page->openRecord(0));
        QVERIFY(patchesTo(fixture->testServer(), u"operations/op-1"_s).isEmpty());
        await(page->openRecord(0));
        QCOMPARE(
            fixture->ui().callsOf(UiKind::Confirm).first().texts,
            (QStringList{u"Person als Einsatzleiter?"_s,
                         u"Sind Sie sicher, dass Sie Thomas Müller als Einsatzleiter festlegen möchten?"_s, u"Nein"_s, u"Ja"_s}));
        // Exactly one request for the two answers, with nothing but the two names in it.
        // QJsonObject sorts its keys, hence elname1 before elname2 whatever the order of
        // insertion.
        QCOMPARE(patchesTo(fixture->testServer(), u"operations/op-1"_s),
                 QList<QByteArray>{QJsonDocument(QJsonObject{{u"elname1"_s, u"Müller"_s}, {u"elname2"_s, u"Thomas"_s}})
                                       .toJson(QJsonDocument::Compact)});
        // The same body once more as a literal: it shows that the umlaut travels as UTF-8 and not
        // as an escape sequence.
        QCOMPARE(patchesTo(fixture->testServer(), u"operations/op-1"_s).first(),
                 QByteArray(R"({"elname1":"Müller","elname2":"Thomas"})"));
        QCOMPARE(fixture->ui().callsOf(UiKind::Success).first().texts, QStringList{u"Gespeichert"_s});
        // The page was not loaded again, so the icon moved in the rows already shown.
        QCOMPARE(page->rows()->rows().at(0).markers.first().color, red);
        QVERIFY(page->rows()->rows().at(1).markers.first().color != red);

        // The operation view took the leader: its finishing check goes past the leader question.
        QCOMPARE(view.operation().leaderLastName, u"Müller"_s);
        await(view.finishOperation());
        // Other alerts are allowed here; what may not appear is the question for a leader. The
        // push that follows shows that finishing really went on to the next page.
        const QList<UiCall> alerts = fixture->ui().callsOf(UiKind::Alert);
        QVERIFY(std::none_of(alerts.begin(), alerts.end(),
                             [](const UiCall &call) { return call.texts.first() == u"Einsatzleiter benötigt"; }));
        QCOMPARE(fixture->ui().callsOf(UiKind::Push).first().texts, QStringList{u"/reports/operations/finish"_s});
    }

    // Goes through an empty list, a failed save and a failed load in turn. The log texts are
    // checked with tag and number, so changing a tag in a page breaks this test.
    void leaderFailures()
    {
        // init() has removed the registrations, so this page loads successfully with nothing to
        // show.
        auto empty = loaded<PersonalLeaderPageController>(operation());
        QCOMPARE(empty->rows()->rowCount(), 0);

        fixture->server().putRecord(u"operation-personal"_s,
                                    registration(u"r2"_s, u"fz-2"_s, u"Thomas"_s, u"Müller"_s, u"Führer"_s));
        auto page = loaded<PersonalLeaderPageController>(operation());
        fixture->failWith500(u"PATCH"_s, u"operations/op-1"_s);
        fixture->ui().confirmAnswers << true;
        await(page->openRecord(0));
        QCOMPARE(fixture->ui().callsOf(UiKind::Error).first().texts, QStringList{u"Fehler beim Speichern"_s});
        QVERIFY(getLogMessages().contains(u"operation save 1: "_s));
        // The leader page marks the new leader only once the server has accepted the change. The
        // certificate tab does it the other way round, see certificates().
        QVERIFY(page->rows()->rows().at(0).markers.first().color != red);
        // The notifier is not owned by the page, and leaderChange() comes earlier in the run. The
        // empty name needs both: nothing left over from that test and no report of the failed
        // save.
        QCOMPARE(leaderNotifier().lastName(), QString());

        fixture->failWith500(u"GET"_s, u"operation-personal"_s);
        await(page->reloadList());
        // last(), because the error of the failed save above is still the first in the list.
        QCOMPARE(fixture->ui().callsOf(UiKind::Error).last().texts, QStringList{u"Fehler beim Laden"_s});
        QVERIFY(getLogMessages().contains(u"operation personal 5: "_s));
    }

    // 18:00 to 20:30 switched to full time keeps showing the real times, now with a check; the
    // server keeps start = end and "0:00", reads back as switched on, and switching off restores.
    void fullTimeRoundTrip()
    {
        // Three cases: r1 can be switched, r2 is no full-time person, and r3 has not ended yet.
        fixture->server().putRecord(u"operation-personal"_s,
                                    registration(u"r1"_s, u"fz-1"_s, u"Anna"_s, u"Berger"_s, u"Führer"_s, u"18:00"_s, u"20:30"_s));
        QJsonObject volunteer = registration(u"r2"_s, u"fz-1"_s, u"Jan"_s, u"Meyer"_s, u"Mannschaft"_s, u"18:00"_s, u"20:30"_s);
        // Overrides the 1 set by registration(). The page lists persons with this flag at 1, so
        // Meyer is missing from the rows below although his times are complete.
        volunteer.insert(u"torvel_fulltime"_s, 0);
        fixture->server().putRecord(u"operation-personal"_s, volunteer);
        fixture->server().putRecord(u"operation-personal"_s,
                                    registration(u"r3"_s, u"fz-1"_s, u"Paul"_s, u"Schneider"_s, u"Mannschaft"_s, u"19:00"_s));
        const QString times = u"15.12. 18:00 Uhr -\n15.12. 20:30 Uhr\nDauer: 2:30h"_s;

        auto page = loaded<FulltimeAccountingPageController>(operation());
        // Berger is the leader of her vehicle and of the operation, and both roles are joined in
        // one text.
        QCOMPARE(lines(*page), (QList<QStringList>{{u"Florian Altenbrück 1/44-1"_s, u"Berger, Anna"_s, u"Führer/Einsatzleiter"_s},
                                                   {u"Florian Altenbrück 1/44-1"_s, u"Schneider, Paul"_s, u"Mannschaft"_s}}));
        QCOMPARE(page->rows()->rows().at(0).trailingText, times);
        QVERIFY(page->rows()->rows().at(0).markers.isEmpty());
        QCOMPARE(page->rows()->rows().at(1).trailingText, u"seit 15.12. 19:00 Uhr"_s);
        await(page->openRecord(1));  // no end: nothing happens
        QVERIFY(fixture->ui().calls.isEmpty());

        await(page->openRecord(0));
        QCOMPARE(page->rows()->rows().at(0).trailingText, times);
        QCOMPARE(page->rows()->rows().at(0).markers.size(), 1);
        // The old controller is dropped and a new one loads from the server. The stored end is
        // 18:00 by now, so the 20:30 in the row has to come from the separately kept end.
        page = loaded<FulltimeAccountingPageController>(operation());
        QCOMPARE(page->rows()->rows().at(0).trailingText, times);
        QCOMPARE(page->rows()->rows().at(0).markers.first().icon, int(Icons::Check));

        await(page->openRecord(0));
        page = loaded<FulltimeAccountingPageController>(operation());
        QVERIFY(page->rows()->rows().at(0).markers.isEmpty());
        QCOMPARE(page->rows()->rows().at(0).trailingText, times);

        // Switching on copies the start into the end, 18:00, and parks the real end 20:30 in the
        // two torvel_fulltime_to fields. Switching off takes 20:30 back from there, empties both
        // with null and works out the duration again: 20:30 less 18:00 is 2:30. Losing the parked
        // fields would lose the real end.
        QCOMPARE(patchesTo(fixture->testServer(), u"operation-personal/r1"_s),
                 (QList<QByteArray>{
                     R"({"torvel_operation_fulltime":1,"bisdatum":"2026-12-15T00:00:00.000Z","bisuhrzeit":"18:00",)"
                     R"("torvel_fulltime_to_date":"2026-12-15T00:00:00.000Z","torvel_fulltime_to_time":"20:30","dauer":"0:00"})",
                     R"({"torvel_operation_fulltime":0,"bisdatum":"2026-12-15T00:00:00.000Z","bisuhrzeit":"20:30",)"
                     R"("torvel_fulltime_to_date":null,"torvel_fulltime_to_time":null,"dauer":"2:30"})"}));
    }

    // A request shows a dark check, an issued certificate a green one that cannot be changed.
    void certificates()
    {
        // The request flag alone is a wish that can be withdrawn. The time in
        // torvel_certificate_at makes it an issued certificate, which turns the check green and
        // locks the row.
        QJsonObject issued = registration(u"r1"_s, u"fz-1"_s, u"Anna"_s, u"Berger"_s, u"Führer"_s);
        issued.insert(u"torvel_certificate_required"_s, 1);
        issued.insert(u"torvel_certificate_at"_s, u"2026-12-15T21:00:00.000Z"_s);
        fixture->server().putRecord(u"operation-personal"_s, issued);
        fixture->server().putRecord(u"operation-personal"_s,
                                    registration(u"r2"_s, u"fz-1"_s, u"Jan"_s, u"Meyer"_s, u"Mannschaft"_s));

        auto page = loaded<PersonalCertificateEditPageController>(operation());
        QCOMPARE(page->rows()->rows().at(0).markers.first().color, QColor::fromRgba(0xFF50A032));
        QVERIFY(page->rows()->rows().at(1).markers.isEmpty());
        QVERIFY(page->rows()->rows().at(0).trailingText.isEmpty());
        await(page->openRecord(0));
        QVERIFY(fixture->ui().calls.isEmpty());

        await(page->openRecord(1));
        // QColor compares 16 bits per channel. An alpha of 0.87 becomes 57015, whereas the 8-bit
        // value 0xDE would become 57054, so the test has to build the colour from the same
        // fraction as the page.
        QCOMPARE(page->rows()->rows().at(1).markers.first().color, QColor::fromRgbF(0, 0, 0, 0.87f));
        // The flag goes out as a number here, while the registration module's page for a vehicle's
        // persons sends the text "1". The two formats are checked separately and are not
        // interchangeable.
        QCOMPARE(patchesTo(fixture->testServer(), u"operation-personal/r2"_s),
                 QList<QByteArray>{R"({"torvel_certificate_required":1})"});
        page = loaded<PersonalCertificateEditPageController>(operation());
        QCOMPARE(page->rows()->rowCount(), 2);
        QCOMPARE(page->rows()->rows().at(1).markers.size(), 1);

        // A failed PATCH leaves the change shown until the next load.
        fixture->failWith500(u"PATCH"_s, u"operation-personal/r2"_s);
        // The tap withdraws the request in the row at once, before the answer is known. After the
        // failure the row has no check although the server still holds 1.
        await(page->openRecord(1));
        QVERIFY(page->rows()->rows().at(1).markers.isEmpty());
        QCOMPARE(fixture->ui().callsOf(UiKind::Error).first().texts, QStringList{u"Fehler beim Speichern"_s});
        QVERIFY(getLogMessages().contains(u"operation personal save 3: "_s));
    }

    // The sheet's times are sent and shown; a dismissed sheet, or one that answers with
    // anything but a time range, sends nothing.
    void timeCorrection()
    {
        fixture->server().putRecord(u"operation-personal"_s,
                                    registration(u"r1"_s, u"fz-1"_s, u"Jan"_s, u"Meyer"_s, u"Mannschaft"_s, u"18:00"_s));
        auto page = loaded<PersonalTimeEditPageController>(operation());
        QCOMPARE(page->rows()->rows().at(0).trailingText, u"seit 15.12. 18:00 Uhr"_s);

        // No sheet result is queued yet, so the fake port answers as if the sheet had been
        // dismissed.
        await(page->openRecord(0));
        QVERIFY(patchesTo(fixture->testServer(), u"operation-personal/r1"_s).isEmpty());
        const UiCall sheet = fixture->ui().callsOf(UiKind::Sheet).first();
        QVERIFY(sheet.texts.first().endsWith(u"PersonalTimeEditSheet.qml"_s));
        // The sheet gets the whole registration and not just its times, because it works out its
        // own starting values from it.
        QCOMPARE(sheet.arguments.value(u"registration"_s).value<OperationPersonal>().id, std::optional<QString>(u"r1"_s));

        // One result for each of the next three taps: a range with an end, a range still open, and
        // a plain list of two times. The list holds usable times but is no TimeRange, so it must
        // be ignored.
        fixture->ui().sheetResults << QVariant::fromValue(TimeRange{at("18:15"), at("20:45")})
                                   << QVariant::fromValue(TimeRange{at("18:20"), std::nullopt})
                                   << QVariant(QVariantList{at("19:00"), at("20:00")});
        await(page->openRecord(0));
        // The duration is derived from the picked times: 20:45 less 18:15 is 2:30.
        QCOMPARE(page->rows()->rows().at(0).trailingText, u"15.12. 18:15 Uhr -\n15.12. 20:45 Uhr\nDauer: 2:30h"_s);
        await(page->openRecord(0));
        QCOMPARE(page->rows()->rows().at(0).trailingText, u"seit 15.12. 18:20 Uhr"_s);
        await(page->openRecord(0));
        QCOMPARE(page->rows()->rows().at(0).trailingText, u"seit 15.12. 18:20 Uhr"_s);
        // Four taps, two requests. For the open range the end and the duration are sent as null
        // and not left out, since a key that is missing from a PATCH would leave the old 20:45 at
        // the server.
        QCOMPARE(patchesTo(fixture->testServer(), u"operation-personal/r1"_s),
                 (QList<QByteArray>{
                     R"({"vondatum":"2026-12-15T00:00:00.000Z","vonuhrzeit":"18:15","bisdatum":"2026-12-15T00:00:00.000Z",)"
                     R"("bisuhrzeit":"20:45","dauer":"2:30"})",
                     R"({"vondatum":"2026-12-15T00:00:00.000Z","vonuhrzeit":"18:20","bisdatum":null,"bisuhrzeit":null,)"
                     R"("dauer":null})"}));
    }

    // The sheet opens with the operation's begin for a registration without times and returns
    // it with no end; turning the end on without a pick returns the current time.
    void timeSheetDefaults()
    {
        // Sets the clock before the sheet exists. 21:30 lies after the operation's begin, so it
        // can serve as the latest time allowed.
        setCurrentDateTime(at("21:30"));
        PersonalTimeEditSheetController sheet;
        OperationPersonal none =
            OperationPersonal::fromJson(registration(u"r1"_s, u"fz-1"_s, u"Jan"_s, u"Meyer"_s, u"Mannschaft"_s));
        sheet.setArguments(
            {{u"operation"_s, QVariant::fromValue(operation(false))}, {u"registration"_s, QVariant::fromValue(none)}});
        QCOMPARE(sheet.values().value(u"start"_s).toDateTime(), at("18:00"));
        // Whether there is an end is a value of its own, apart from the end's time. While it is
        // false the range comes back without an end.
        QCOMPARE(sheet.values().value(u"endSet"_s).toBool(), false);
        QSignalSpy finished(&sheet, &SheetController::finished);
        await(sheet.submitSheet());
        // takeFirst() also removes the signal from the spy, so the next check sees the second
        // submit. Comparing the variants works through the equality operator of TimeRange; a type
        // without one would never be equal.
        QCOMPARE(finished.takeFirst().first(), QVariant::fromValue(TimeRange{at("18:00"), std::nullopt}));

        sheet.setValue(u"endSet"_s, true);
        // A running operation has no end to limit the field, so the clock does.
        QCOMPARE(sheet.bounds().value(u"end"_s).toMap().value(u"maximum"_s).toDateTime(), at("21:30"));
        await(sheet.submitSheet());
        QCOMPARE(finished.takeFirst().first(), QVariant::fromValue(TimeRange{at("18:00"), at("21:30")}));
    }

    // A stored start after the operation's end is moved to the end when the sheet opens; a start
    // picked later than the shown end is refused with the end field's message, nothing returned.
    void timeSheetBounds()
    {
        // Starts at 22:00 in an operation that ended at 21:00, and has no end of its own.
        OperationPersonal late =
            OperationPersonal::fromJson(registration(u"r1"_s, u"fz-1"_s, u"Jan"_s, u"Meyer"_s, u"Mannschaft"_s, u"22:00"_s));
        PersonalTimeEditSheetController sheet;
        sheet.setArguments({{u"operation"_s, QVariant::fromValue(operation())}, {u"registration"_s, QVariant::fromValue(late)}});
        QSignalSpy finished(&sheet, &SheetController::finished);
        QCOMPARE(sheet.values().value(u"start"_s).toDateTime(), at("21:00"));
        await(sheet.submitSheet());
        QCOMPARE(finished.takeFirst().first(), QVariant::fromValue(TimeRange{at("21:00"), std::nullopt}));

        OperationPersonal both = OperationPersonal::fromJson(
            registration(u"r2"_s, u"fz-1"_s, u"Jan"_s, u"Meyer"_s, u"Mannschaft"_s, u"18:00"_s, u"20:30"_s));
        PersonalTimeEditSheetController times;
        times.setArguments({{u"operation"_s, QVariant::fromValue(operation())}, {u"registration"_s, QVariant::fromValue(both)}});
        QSignalSpy refused(&times, &SheetController::finished);
        // 20:45 is later than the registration's end 20:30 but still inside the operation, so the
        // refusal comes from the two fields contradicting each other. Each is measured against the
        // other, which is why both carry a message.
        times.setValue(u"start"_s, at("20:45"));
        await(times.submitSheet());
        QCOMPARE(refused.size(), 0);
        QCOMPARE(times.errors().value(u"end"_s).toString(), u"Datum darf nicht kleiner sein als 15.12. 20:45 Uhr"_s);
        QCOMPARE(times.errors().value(u"start"_s).toString(), u"Datum darf nicht größer sein als 15.12. 20:30 Uhr"_s);
        // 20:50 lies after the new start 20:45 and before the operation's end 21:00. Moving the
        // one field settles both messages, and the same sheet can be submitted again.
        times.setValue(u"end"_s, at("20:50"));
        await(times.submitSheet());
        QCOMPARE(refused.takeFirst().first(), QVariant::fromValue(TimeRange{at("20:45"), at("20:50")}));
    }
};

// Runs on a QCoreApplication without any window, which is enough because the pages are tested
// through their controllers. The moc file has to be included since the class with Q_OBJECT stands
// in this source file.
QTEST_GUILESS_MAIN(TestPersonalLists)
#include "tst_personal_lists.moc"
