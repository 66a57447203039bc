// The vehicle pages of the operation view through their controllers: the fake UI port against
// the development server. The list sub-tab "Fahrzeuge" and the vehicle editor: starting values,
// time checks, crew, request bodies, deletion and failures.

#include "await.h"
#include "fake_ui_port.h"
#include "operation_fixtures.h"
#include "screen_fixture.h"
#include "test_server.h"

#include "app_routing.h"
#include "clock_helper.h"
#include "debug_helper.h"
#include "engines_edit_page.h"
#include "engines_show_page.h"
#include "list_buttons.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

using devserver::RecordedRequest;

namespace {

// The expected bodies and list rows spell this date out as "2026-12-15T00:00:00.000Z" and
// "15.12.", so changing it means changing those texts too.
const QDate day(2026, 12, 15);
// The fake clock is set to this time before each test. It is the upper bound of the pickers while
// the operation has no end, and the starting value for a missing return or end.
const QDateTime now(day, QTime(14, 7), Qt::LocalTime);
const QString operationId = u"op-1"_s;
// Expected for times out of order or unset, and also for an empty crew, although the text speaks
// only of times.
const QString refused = u"Bitte überprüfen Sie die Zeiten des Fahrzeuges"_s;

// "10:05" on the day of the operation; an empty text is no time.
std::optional<QDateTime> at(const QString &time)
{
    // The editor's time getters are compared directly with this result, so an empty text in a data
    // row means that the getter must hold no value.
    if (time.isEmpty())
        return std::nullopt;
    // Give two-digit hours: for a text that does not match HH:mm, QTime is invalid and QDateTime
    // falls back to midnight, so a typo becomes 00:00 instead of no time.
    return QDateTime(day, QTime::fromString(time, u"HH:mm"_s), Qt::LocalTime);
}

// The same time in the form setValue takes. An invalid QVariant stands for an unset time, which is
// how the tests clear a field of the editor.
QVariant atValue(const QString &time)
{
    const std::optional<QDateTime> value = at(time);
    return value ? QVariant(*value) : QVariant();
}

// The operation began at 10:00; its local copy has no end unless a test gives it one.
LocalOperation shownOperation()
{
    // The 7 and the year of the day come back in the editor's title as 2026/007. The begin is set
    // here because the starting times and the lower bound of the pickers are both expected at
    // 10:00.
    QJsonObject json = serverOperation(operationId, u"0"_s, 7, day);
    json.insert(u"ebeginntime"_s, u"10:00"_s);
    return Operation::fromJson(json).createLocalOperation();
}

// The kind is the same for each master vehicle, so choosing another one in the editor changes the
// identifier, type and radio call name in the body but not "art". Serviceable travels as the text
// "1" or "0"; a vehicle with "0" is not offered in the pick list.
QJsonObject masterEngine(const QString &id, const QString &radioCallName, const QString &name, const QString &type,
                         const QString &plate, bool serviceable = true)
{
    return QJsonObject{{u"id"_s, id},
                       {u"funkrufname"_s, radioCallName},
                       {u"bezeichnung"_s, name},
                       {u"art"_s, u"Löschfahrzeug"_s},
                       {u"typ"_s, type},
                       {u"kennzeichen"_s, plate},
                       {u"funktionstuechtig"_s, serviceable ? u"1"_s : u"0"_s}};
}

// A vehicle of the operation as the brigade's server keeps it: split times, the crew as text.
QJsonObject storedVehicle(const QString &id, const QString &name, const QString &crew, const QString &departure,
                          const QString &end, const QString &arrival = {}, const QString &returning = {})
{
    // Type, kind and master identifier are fixed whatever the name, which is why the list test
    // expects "HLF 20" as the second line even for the row named MTW. The crew is text here, while
    // the editor sends a number.
    QJsonObject json{
        {u"id"_s, id},           {u"idparent"_s, operationId}, {u"idgeraet"_s, u"fzg-03"_s}, {u"art"_s, u"Löschfahrzeug"_s},
        {u"typ"_s, u"HLF 20"_s}, {u"funkrufname"_s, name},     {u"besatzung"_s, crew},       {u"einsatzdauer"_s, u"0:00"_s}};
    // Status 3 is the departure, 4 the arrival, 1 the return and 2 the end. The parameters come as
    // departure, end, arrival, return, unlike vehicle(), which takes them in the order of the day;
    // swapping the two orders compiles without complaint.
    const QList<std::pair<QString, QString>> times{
        {u"status3"_s, departure}, {u"status2"_s, end}, {u"status4"_s, arrival}, {u"status1"_s, returning}};
    for (const auto &[status, time] : times) {
        // A time is split into the day at midnight and the bare clock text: 10:05 becomes
        // "2026-12-15T00:00:00.000Z" and "10:05". For an empty time both keys are still present
        // and hold null.
        json.insert(status + u"date"_s,
                    time.isEmpty() ? QJsonValue() : QJsonValue(day.toString(Qt::ISODate) + u"T00:00:00.000Z"_s));
        json.insert(status + u"time"_s, time.isEmpty() ? QJsonValue() : QJsonValue(time));
    }
    return json;
}

// The vehicle as the route hands it to the editor, without a detour through the server. Only the
// master identifier varies: name, type and kind stay those of HLF 20/1 even when engineId names
// another vehicle. Times run departure, arrival, return, end, and an empty text leaves one unset.
OperationEngine vehicle(const QString &id, const QString &engineId, int crew, const QString &departure, const QString &arrival,
                        const QString &returning, const QString &end)
{
    OperationEngine engine;
    engine.id = id;
    engine.operationId = operationId;
    engine.engineId = engineId;
    engine.kind = u"Löschfahrzeug"_s;
    engine.type = u"HLF 20"_s;
    engine.name = u"HLF 20/1"_s;
    engine.crew = crew;
    // The same status numbers as in storedVehicle; the two must agree, since some tests store a
    // vehicle and open the editor on its counterpart.
    engine.status3 = at(departure);
    engine.status4 = at(arrival);
    engine.status1 = at(returning);
    engine.status2 = at(end);
    return engine;
}

// A body that is not a JSON object gives an empty object, so a broken request shows up as a failed
// comparison of its values.
QJsonObject bodyOf(const RecordedRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

}  // namespace

// Each test drives a page controller directly: it opens it with route arguments, sets values,
// awaits the save, deletion or reload, and then compares what was left behind. The evidence lies
// in three places: the calls recorded by the fake UI port, the requests and records of the server,
// and the log text. These outlive a single controller, so init() has to bring them back to a known
// state before each test and each data row.
class TestEnginesPages : public QObject {
    Q_OBJECT

private:
    // Built once for the whole run and reset between tests; it owns the server that m_server
    // points to.
    std::unique_ptr<ScreenFixture> m_fixture;
    // Borrowed from m_fixture and valid only as long as that lives.
    TestServer *m_server = nullptr;
    // Taken from the fixture after each reset. Its calls pile up during a test, so a test that
    // checks a second step on its own clears them first.
    std::shared_ptr<FakeUiPort> m_ui;

    devserver::DevServer &server() { return m_server->server(); }

    // The editor as the route opens it, once its pick list has been answered.
    std::unique_ptr<EnginesEditPageController> openEditor(const LocalOperation &operation,
                                                          const std::optional<OperationEngine> &engine = std::nullopt)
    {
        // The controller goes to the test, which keeps it alive across the awaited calls.
        auto editor = std::make_unique<EnginesEditPageController>();
        // The "engine" key is left out when adding; its absence is what makes the page add instead
        // of edit.
        QVariantMap arguments{{u"operation"_s, QVariant::fromValue(operation)}};
        if (engine)
            arguments.insert(u"engine"_s, QVariant::fromValue(*engine));
        // Setting the arguments starts loading the pick list, and the wait below ends at the first
        // vehicle or the first log entry. The log must therefore be empty beforehand, or the wait
        // ends at once, and a server without serviceable vehicles would run into the 5 seconds.
        editor->setArguments(arguments);
        // Loaded, or the loader has logged its failure.
        if (!QTest::qWaitFor([&] { return !editor->engineList().isEmpty() || !getLogMessages().isEmpty(); }, 5000))
            QTest::qFail("the pick list was never answered", __FILE__, __LINE__);
        // qFail only records the failure and does not leave the test, so the editor is returned
        // even then and the test carries on to its own checks.
        return editor;
    }

    // An editor adding a vehicle: HLF 20/1 chosen and a crew of 3; times as the test sets them.
    std::unique_ptr<EnginesEditPageController> readyToAdd(const LocalOperation &operation)
    {
        // The times start at the operation's begin, 10:00 each with the arrival switched off.
        // Equal times are accepted, so this editor can be saved without calling setTimes.
        auto editor = openEditor(operation);
        editor->setValue(EnginesEditPageController::engineKey, u"fzg-03"_s);
        editor->setValue(EnginesEditPageController::crewKey, u"3"_s);
        return editor;
    }

    // The arrival time and its switch are set separately, so a test can leave an arrival out of
    // order in the field and switch it off. An empty text unsets the time.
    static void setTimes(EnginesEditPageController &editor, const QString &departure, const QString &arrival, bool arrivalSet,
                         const QString &returning, const QString &end)
    {
        editor.setValue(EnginesEditPageController::departureKey, atValue(departure));
        editor.setValue(EnginesEditPageController::arrivalKey, atValue(arrival));
        editor.setValue(EnginesEditPageController::arrivalSetKey, arrivalSet);
        editor.setValue(EnginesEditPageController::returningKey, atValue(returning));
        editor.setValue(EnginesEditPageController::endKey, atValue(end));
    }

private slots:
    void initTestCase()
    {
        // Done once for all tests; what changes from test to test belongs in init().
        m_fixture = std::make_unique<ScreenFixture>();
        m_server = &m_fixture->testServer();
    }

    // Qt Test runs this before each test function and again before each data row, so no row sees
    // the records, failures or requests of the row before.
    void init()
    {
        // A failed check here keeps the test function from running, so no test works on a half
        // reset fixture.
        QVERIFY(m_fixture->reset());
        m_ui = m_fixture->uiPort();
        // The clock has to stand still before a page is built, because the editor takes its upper
        // bound and the missing return and end from it.
        setCurrentDateTime(now);
        // Vehicles saved by an earlier test would otherwise show up in the list and in the record
        // counts.
        server().removeRecords(u"engines"_s);
        server().removeRecords(u"operation-engines"_s);
        // An empty route takes back a failure set with failWith500, as the second save in
        // failedSave relies on. The paths are matched one by one: a test that makes another path
        // fail needs its own line here.
        server().setRoute(u"GET"_s, u"engines"_s, {});
        server().setRoute(u"GET"_s, u"operation-engines"_s, {});
        server().setRoute(u"POST"_s, u"operation-engines"_s, {});
        server().setRoute(u"PATCH"_s, u"operation-engines/oe-1"_s, {});
        server().setRoute(u"DELETE"_s, u"operation-engines/oe-1"_s, {});
        // MTW is stored before HLF 20/1 on purpose of the ordering check: the pick list is
        // expected by radio call name, not in the order of storing. TSF-W is the one vehicle that
        // is not serviceable.
        server().putRecord(u"engines"_s,
                           masterEngine(u"fzg-10"_s, u"MTW"_s, u"Mannschaftstransportwagen"_s, u"MTW"_s, u"ALB-FW 601"_s));
        server().putRecord(u"engines"_s, masterEngine(u"fzg-03"_s, u"HLF 20/1"_s, u"Hilfeleistungslöschgruppenfahrzeug 20"_s,
                                                      u"HLF 20"_s, u"ALB-FW 201"_s));
        server().putRecord(u"engines"_s, masterEngine(u"fzg-11"_s, u"TSF-W"_s, u"Tragkraftspritzenfahrzeug Wasser"_s, u"TSF-W"_s,
                                                      u"ALB-FW 205"_s, false));
        // Comes last, so that the request counts in the tests start from zero.
        server().clearRequests();
    }

    // Adding starts every time at the operation's begin. Editing takes the vehicle's times, the
    // departure for a missing arrival and now for a missing return and end.
    void startingValues_data()
    {
        // A QVariant, because a data column has to carry either a vehicle or nothing.
        QTest::addColumn<QVariant>("engine");  // invalid: adding
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("engineId");
        QTest::addColumn<QString>("crew");
        QTest::addColumn<QStringList>("times");  // departure, arrival, return, end
        QTest::addColumn<bool>("arrivalSet");

        // No vehicle is chosen and the crew is empty, so this page cannot be saved as it opens.
        QTest::newRow("adding") << QVariant() << "Fahrzeug hinzufügen: 2026/007: Brand Wohnung - Dokumentation"
                                << ""
                                << "" << QStringList{"10:00", "10:00", "10:00", "10:00"} << false;
        QTest::newRow("editing, all times") << QVariant::fromValue(
            vehicle(u"oe-1"_s, u"fzg-03"_s, 6, u"10:05"_s, u"10:12"_s, u"11:40"_s, u"12:10"_s))
                                            << "Fahrzeug bearbeiten: 2026/007: Brand Wohnung - Dokumentation"
                                            << "fzg-03"
                                            << "6" << QStringList{"10:05", "10:12", "11:40", "12:10"} << true;
        // A crew of 0 appears as "0", not as an empty field. The arrival field is filled with the
        // departure, 10:05, but its switch stays off, so the filled-in time does not count as an
        // arrival.
        QTest::newRow("editing without arrival, return and end")
            << QVariant::fromValue(vehicle(u"oe-1"_s, u"fzg-10"_s, 0, u"10:05"_s, {}, {}, {}))
            << "Fahrzeug bearbeiten: 2026/007: Brand Wohnung - Dokumentation"
            << "fzg-10"
            << "0" << QStringList{"10:05", "10:05", "14:07", "14:07"} << false;
        // The identifier fzg-11 is stored but not serviceable, so the pick list lacks it and the
        // choice stays empty. The departure has no substitute: it stays unset, and with it the
        // arrival that would copy it. The return becomes 14:07 regardless of the end at 11:00.
        QTest::newRow("editing a vehicle gone from the master data")
            << QVariant::fromValue(vehicle(u"oe-1"_s, u"fzg-11"_s, 2, {}, {}, {}, u"11:00"_s))
            << "Fahrzeug bearbeiten: 2026/007: Brand Wohnung - Dokumentation"
            << ""
            << "2" << QStringList{"", "", "14:07", "11:00"} << false;
    }

    void startingValues()
    {
        QFETCH(QVariant, engine);
        QFETCH(QString, title);
        QFETCH(QString, engineId);
        QFETCH(QString, crew);
        QFETCH(QStringList, times);
        QFETCH(bool, arrivalSet);

        const std::optional<OperationEngine> edited =
            engine.isValid() ? std::optional<OperationEngine>(engine.value<OperationEngine>()) : std::nullopt;
        const auto editor = openEditor(shownOperation(), edited);
        QCOMPARE(editor->title(), title);
        QCOMPARE(editor->editing(), edited.has_value());
        // The serviceable vehicles by radio call name, each shown by its title.
        const QVariantList expectedEngines{
            QVariantMap{{"value", "fzg-03"}, {"title", "HLF 20/1 (Hilfeleistungslöschgruppenfahrzeug 20) [ALB-FW 201]"}},
            QVariantMap{{"value", "fzg-10"}, {"title", "MTW (Mannschaftstransportwagen) [ALB-FW 601]"}},
        };
        // The unserviceable TSF-W must be missing here also when the edited vehicle refers to it.
        QCOMPARE(editor->offers().value(EnginesEditPageController::engineKey).toList(), expectedEngines);
        QCOMPARE(editor->engineId(), engineId);
        QCOMPARE(editor->text(EnginesEditPageController::crewKey), crew);
        QCOMPARE(editor->departure(), at(times.at(0)));
        QCOMPARE(editor->arrival(), at(times.at(1)));
        QCOMPARE(editor->returning(), at(times.at(2)));
        QCOMPARE(editor->end(), at(times.at(3)));
        QCOMPARE(editor->arrivalSet(), arrivalSet);
        // Bounded by the operation's begin and, without an end, by the time the page was built.
        for (const QString &key : {EnginesEditPageController::departureKey, EnginesEditPageController::arrivalKey,
                                   EnginesEditPageController::returningKey, EnginesEditPageController::endKey}) {
            // The bounds depend on the operation and the clock, not on the vehicle, so the same
            // values are expected in each data row.
            const QVariantMap bounds = editor->bounds().value(key).toMap();
            QCOMPARE(bounds.value(u"minimum"_s).toDateTime(), *at(u"10:00"_s));
            QCOMPARE(bounds.value(u"maximum"_s).toDateTime(), now);
        }
        // Opening the page loads the pick list silently: no loading dialog and no toast.
        QVERIFY(m_ui->calls.isEmpty());
    }

    // Without the master data the list stays empty and the times unset; the loader has logged
    // it, and a save is refused.
    void masterDataFails()
    {
        // Has to come before openEditor, which starts the request. The log entry of this failure
        // is also what ends the wait there.
        m_fixture->failWith500(u"GET"_s, u"engines"_s);
        const auto editor = openEditor(shownOperation(), vehicle(u"oe-1"_s, u"fzg-03"_s, 6, u"10:05"_s, {}, {}, u"12:10"_s));
        QVERIFY(editor->engineList().isEmpty());
        // The vehicle passed in does have a departure and an end; its values are taken over only
        // once the pick list has arrived.
        QVERIFY(!editor->departure() && !editor->arrival() && !editor->returning() && !editor->end());
        QCOMPARE(editor->text(EnginesEditPageController::crewKey), QString());
        QCOMPARE(getLogMessages().count(u"operation engines 3: "_s), 1);
        QVERIFY(m_ui->calls.isEmpty());

        // With a crew given, the refusal cannot come from an empty crew field; the vehicle and the
        // times are still unset.
        editor->setValue(EnginesEditPageController::crewKey, u"6"_s);
        await(editor->saveRecord());
        // The error is the only call: a refused save does not get as far as the loading dialog.
        QCOMPARE(m_ui->kinds(), UiKinds{UiKind::Error});
        QVERIFY(m_server->requestsWith(u"PATCH"_s).isEmpty());
    }

    // Each pair out of order is refused with the toast and sends nothing; equal times pass. With
    // the arrival switch off the arrival is not checked and not sent.
    void timeOrder_data()
    {
        QTest::addColumn<QStringList>("times");  // departure, arrival, return, end; "" unset
        QTest::addColumn<bool>("arrivalSet");
        QTest::addColumn<QString>("operationEnd");
        QTest::addColumn<bool>("accepted");

        // The helper takes the acceptance before the operation's end so that the end can be left
        // out. The columns have them the other way round, and the values must be streamed in
        // column order.
        auto row = [](const char *name, QStringList times, bool arrivalSet, bool accepted, const char *operationEnd = "") {
            QTest::newRow(name) << times << arrivalSet << QString::fromLatin1(operationEnd) << accepted;
        };
        // The bounds of the order check are inclusive: four times 10:00 pass, and the duration is
        // then zero.
        row("all equal", {"10:00", "10:00", "10:00", "10:00"}, false, true);
        row("all equal with arrival", {"10:00", "10:00", "10:00", "10:00"}, true, true);
        row("in order with arrival", {"10:00", "10:10", "11:00", "11:20"}, true, true);
        // One minute is enough for a refusal: 09:59 against 10:00 here, 10:59 against 11:00 in the
        // next row.
        row("return before departure", {"10:00", "10:00", "09:59", "11:00"}, false, false);
        row("end before return", {"10:00", "10:00", "11:00", "10:59"}, false, false);
        // The end at 10:29 lies before departure, arrival and return alike, which are all 10:30.
        row("end before departure", {"10:30", "10:30", "10:30", "10:29"}, true, false);
        row("arrival before departure", {"10:00", "09:30", "11:00", "11:30"}, true, false);
        // Same times as the row above with only the switch changed, so the arrival at 09:30 is
        // what decided there. The two rows on return before arrival form the same kind of pair.
        row("same times, arrival off", {"10:00", "09:30", "11:00", "11:30"}, false, true);
        row("return before arrival", {"10:00", "10:30", "10:20", "11:30"}, true, false);
        row("return before arrival, arrival off", {"10:00", "10:30", "10:20", "11:30"}, false, true);
        // Switching the arrival on makes its time required; with the switch off an unset arrival
        // would not matter.
        row("arrival set but unset", {"10:00", "", "11:00", "11:30"}, true, false);
        row("departure unset", {"", "10:00", "11:00", "11:30"}, false, false);
        row("return unset", {"10:00", "10:00", "", "11:30"}, false, false);
        row("end unset", {"10:00", "10:00", "11:00", ""}, false, false);
        // The clock stands at 14:07, yet 15:00 and 15:30 are accepted because the operation's end
        // at 16:00 takes the place of now as the upper bound.
        row("return in the future within the bounds", {"13:00", "13:10", "15:00", "15:30"}, true, true, "16:00");
    }

    void timeOrder()
    {
        QFETCH(QStringList, times);
        QFETCH(bool, arrivalSet);
        QFETCH(QString, operationEnd);
        QFETCH(bool, accepted);

        LocalOperation operation = shownOperation();
        // Must be set before the editor is opened, since the page receives the operation with its
        // arguments. An empty text leaves the operation without an end.
        operation.end = at(operationEnd);
        const auto editor = readyToAdd(operation);
        setTimes(*editor, times.at(0), times.at(1), arrivalSet, times.at(2), times.at(3));

        await(editor->saveRecord());

        const QList<RecordedRequest> posts = m_server->requestsWith(u"POST"_s);
        if (!accepted) {
            QCOMPARE(m_ui->kinds(), UiKinds{UiKind::Error});
            QCOMPARE(m_ui->calls.first().texts, QStringList{refused});
            QVERIFY(posts.isEmpty());
            return;
        }
        // The loading dialog is dismissed before the toast, and the page closes last.
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Success, UiKind::Pop}));
        QCOMPARE(posts.size(), 1);
        const QJsonObject body = bodyOf(posts.first());
        // The date part is the local day written as midnight with a Z; it is not shifted by the
        // time zone of the machine.
        const QString date = u"2026-12-15T00:00:00.000Z"_s;
        QCOMPARE(body.value(u"status3time"_s), QJsonValue(times.at(0)));
        QCOMPARE(body.value(u"status1time"_s), QJsonValue(times.at(2)));
        QCOMPARE(body.value(u"status2time"_s), QJsonValue(times.at(3)));
        QCOMPARE(body.value(u"status3date"_s), QJsonValue(date));
        const QJsonValue arrivalTime = arrivalSet ? QJsonValue(times.at(1)) : QJsonValue(QJsonValue::Null);
        const QJsonValue arrivalDate = arrivalSet ? QJsonValue(date) : QJsonValue(QJsonValue::Null);
        // A switched-off arrival is sent as two nulls and not left out, so that a patch can clear
        // an arrival stored earlier.
        QVERIFY(body.contains(u"status4time"_s) && body.contains(u"status4date"_s));
        QCOMPARE(body.value(u"status4time"_s), arrivalTime);
        QCOMPARE(body.value(u"status4date"_s), arrivalDate);
    }

    // The crew text read as a number ("," is a thousands separator), cut toward zero; what cannot
    // be read, or no count, gives 0. An empty crew is refused like the form refuses it.
    void crew_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("saved");  // -1: refused
        QTest::newRow("3") << "3" << 3;
        // The comma is dropped as a thousands separator, which makes 37 out of "3,7", whereas the
        // point in "3.7" starts decimals that are cut off to give 3.
        QTest::newRow("3,7") << "3,7" << 37;
        QTest::newRow("3.7") << "3.7" << 3;
        // Unreadable text is saved as 0 without a message; only the empty field is refused.
        QTest::newRow("letters") << "x" << 0;
        QTest::newRow("negative") << "-2" << 0;
        QTest::newRow("empty") << "" << -1;
    }

    void crew()
    {
        QFETCH(QString, text);
        QFETCH(int, saved);
        // The untouched times are all 10:00 and pass the order check, so the crew alone decides
        // the outcome.
        const auto editor = readyToAdd(shownOperation());
        editor->setValue(EnginesEditPageController::crewKey, text);

        await(editor->saveRecord());

        const QList<RecordedRequest> posts = m_server->requestsWith(u"POST"_s);
        if (saved < 0) {
            QCOMPARE(m_ui->kinds(), UiKinds{UiKind::Error});
            QCOMPARE(m_ui->calls.first().texts, QStringList{refused});
            QVERIFY(posts.isEmpty());
            // The required crew shows its message under the field.
            QCOMPARE(editor->errors().value(EnginesEditPageController::crewKey).toString(), u"Bitte geben Sie die Besatzung an"_s);
            return;
        }
        QCOMPARE(posts.size(), 1);
        // The crew must be a JSON number; a text "3" would not compare equal.
        QCOMPARE(bodyOf(posts.first()).value(u"besatzung"_s), QJsonValue(saved));
    }

    // Adding posts a new vehicle with a fresh identifier; the duration runs from departure to end.
    void addingBody()
    {
        const auto editor = readyToAdd(shownOperation());
        // From 10:00 to 11:05 gives the duration "1:05" in the body; arrival and return have no
        // part in it.
        setTimes(*editor, u"10:00"_s, u"10:08"_s, true, u"10:50"_s, u"11:05"_s);

        await(editor->saveRecord());

        const QList<RecordedRequest> posts = m_server->requestsWith(u"POST"_s);
        QCOMPARE(posts.size(), 1);
        // The address of the collection ends in a slash, although failedSave names the failing
        // route without one.
        QCOMPARE(posts.first().path, u"operation-engines/"_s);
        QByteArray body = posts.first().body;
        // The identifier is new for each save, so only its form can be checked: 32 lowercase hex
        // digits, as the first key of the body.
        static const QRegularExpression id(u"^\\{\"id\":\"([0-9a-f]{32})\","_s);
        const QRegularExpressionMatch match = id.match(QString::fromUtf8(body));
        QVERIFY2(match.hasMatch(), body.constData());
        // With the identifier replaced by a fixed text, the whole body can be compared byte by
        // byte, including the order of its keys.
        body.replace(match.captured(1).toLatin1(), "ID");
        QCOMPARE(body, QByteArray(R"({"id":"ID","idparent":"op-1","idgeraet":"fzg-03","typ":"HLF 20","art":"Löschfahrzeug",)"
                                  R"("funkrufname":"HLF 20/1","einsatzdauer":"1:05","besatzung":3,)"
                                  R"("status3date":"2026-12-15T00:00:00.000Z","status3time":"10:00",)"
                                  R"("status2date":"2026-12-15T00:00:00.000Z","status2time":"11:05",)"
                                  R"("status4date":"2026-12-15T00:00:00.000Z","status4time":"10:08",)"
                                  R"("status1date":"2026-12-15T00:00:00.000Z","status1time":"10:50"})"));
        // The server keeps the record under the identifier chosen by the page, not under one of
        // its own.
        QVERIFY(server().record(u"operation-engines"_s, match.captured(1)).has_value());
        QCOMPARE(m_ui->callsOf(UiKind::Loading).first().texts, QStringList{u"Speichern..."_s});
        QCOMPARE(m_ui->callsOf(UiKind::Success).first().texts, QStringList{u"Gespeichert"_s});
        // The page closes without handing a result back; the list gets the new vehicle by
        // reloading.
        QVERIFY(!m_ui->callsOf(UiKind::Pop).first().result.isValid());
        QCOMPARE(getLogMessages(), QString());
    }

    // Editing patches the vehicle's address with "id" the empty text; the other vehicle is
    // chosen anew, the arrival switched off.
    void editingBody()
    {
        // The stored record has to exist so that the patch can be checked against it afterwards.
        server().putRecord(u"operation-engines"_s,
                           storedVehicle(u"oe-1"_s, u"HLF 20/1"_s, u"6"_s, u"10:05"_s, u"12:10"_s, u"10:12"_s, u"11:40"_s));
        const auto editor =
            openEditor(shownOperation(), vehicle(u"oe-1"_s, u"fzg-03"_s, 6, u"10:05"_s, u"10:12"_s, u"11:40"_s, u"12:10"_s));
        // Choosing another vehicle replaces its identifier, type and radio call name in the body,
        // though the page was opened on HLF 20/1.
        editor->setValue(EnginesEditPageController::engineKey, u"fzg-10"_s);
        // The arrival 10:12 stays in the field but must reach the server as null for both date and
        // time.
        editor->setValue(EnginesEditPageController::arrivalSetKey, false);
        editor->setValue(EnginesEditPageController::crewKey, u"4"_s);

        await(editor->saveRecord());

        const QList<RecordedRequest> patches = m_server->requestsWith(u"PATCH"_s);
        QCOMPARE(patches.size(), 1);
        QCOMPARE(patches.first().path, u"operation-engines/oe-1"_s);
        // The duration is worked out anew from 10:05 to 12:10 and gives "2:05"; the stored "0:00"
        // is not carried along.
        QCOMPARE(patches.first().body,
                 QByteArray(R"({"id":"","idparent":"op-1","idgeraet":"fzg-10","typ":"MTW","art":"Löschfahrzeug",)"
                            R"("funkrufname":"MTW","einsatzdauer":"2:05","besatzung":4,)"
                            R"("status3date":"2026-12-15T00:00:00.000Z","status3time":"10:05",)"
                            R"("status2date":"2026-12-15T00:00:00.000Z","status2time":"12:10",)"
                            R"("status4date":null,"status4time":null,)"
                            R"("status1date":"2026-12-15T00:00:00.000Z","status1time":"11:40"})"));
        // The empty "id" in the body must not overwrite the stored one: the address alone names
        // the record.
        const QJsonObject stored = server().record(u"operation-engines"_s, u"oe-1"_s).value();
        QCOMPARE(stored.value(u"id"_s).toString(), u"oe-1"_s);
        QCOMPARE(stored.value(u"funkrufname"_s).toString(), u"MTW"_s);
        QVERIFY(m_server->requestsWith(u"POST"_s).isEmpty());
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Success, UiKind::Pop}));
    }

    // A failed save is logged and answered with the toast; the page stays open, and saving
    // again sends the same.
    void failedSave_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("adding") << false;
        QTest::newRow("editing") << true;
    }

    void failedSave()
    {
        QFETCH(bool, editing);
        // Stored in the adding case as well, so that both rows can check that a failed save
        // neither changes this record nor adds a second one.
        server().putRecord(u"operation-engines"_s, storedVehicle(u"oe-1"_s, u"HLF 20/1"_s, u"6"_s, u"10:05"_s, u"12:10"_s));
        const QString method = editing ? u"PATCH"_s : u"POST"_s;
        const QString path = editing ? u"operation-engines/oe-1"_s : u"operation-engines"_s;
        m_fixture->failWith500(method, path);
        const std::optional<OperationEngine> edited =
            editing ? std::optional<OperationEngine>(vehicle(u"oe-1"_s, u"fzg-03"_s, 6, u"10:05"_s, {}, u"11:40"_s, u"12:10"_s))
                    : std::nullopt;
        const auto editor = openEditor(shownOperation(), edited);
        // Needed when adding, where no vehicle is chosen yet; when editing it repeats the choice
        // already made.
        editor->setValue(EnginesEditPageController::engineKey, u"fzg-03"_s);
        editor->setValue(EnginesEditPageController::crewKey, u"5"_s);

        await(editor->saveRecord());

        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Error}));
        QCOMPARE(m_ui->callsOf(UiKind::Error).first().texts, QStringList{u"Fehler beim Speichern"_s});
        // The multiline option lets ^ match at the start of any log line, so the entry may follow
        // others.
        QVERIFY2(
            getLogMessages().contains(QRegularExpression(u"^operation engines 4: .*500"_s, QRegularExpression::MultilineOption)),
            qPrintable(getLogMessages()));
        // The crew is still the stored text "6"; the 5 from the editor has not arrived.
        QCOMPARE(server().record(u"operation-engines"_s, u"oe-1"_s)->value(u"besatzung"_s), QJsonValue(u"6"_s));
        QCOMPARE(server().records(u"operation-engines"_s).size(), 1);

        // With the failure taken back, the same editor saves again without any value being set
        // anew.
        server().setRoute(method, path, {});
        // Only the UI calls are cleared, not the requests: the kinds below cover the second save
        // alone, while the request count of 2 covers both.
        m_ui->calls.clear();
        await(editor->saveRecord());
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Success, UiKind::Pop}));
        QCOMPARE(m_server->requestsWith(method).size(), 2);
        QCOMPARE(bodyOf(m_server->requestsWith(method).last()).value(u"besatzung"_s), QJsonValue(5));
    }

    void deleting_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<UiKinds>("kinds");
        // A successful deletion closes the page without a success toast, unlike a save.
        QTest::newRow("Ja") << true << false << UiKinds{UiKind::Confirm, UiKind::Loading, UiKind::Dismiss, UiKind::Pop};
        QTest::newRow("Nein") << false << false << UiKinds{UiKind::Confirm};
        QTest::newRow("failed") << true << true << UiKinds{UiKind::Confirm, UiKind::Loading, UiKind::Dismiss, UiKind::Error};
    }

    void deleting()
    {
        QFETCH(bool, confirmed);
        QFETCH(bool, fails);
        QFETCH(UiKinds, kinds);
        server().putRecord(u"operation-engines"_s, storedVehicle(u"oe-1"_s, u"HLF 20/1"_s, u"6"_s, u"10:05"_s, u"12:10"_s));
        if (fails)
            m_fixture->failWith500(u"DELETE"_s, u"operation-engines/oe-1"_s);
        // The answer has to be in place before the deletion, which asks for it at once.
        m_ui->confirmAnswers = {confirmed};
        const auto editor = openEditor(shownOperation(), vehicle(u"oe-1"_s, u"fzg-03"_s, 6, u"10:05"_s, {}, {}, u"12:10"_s));

        await(editor->deleteRecord());

        QCOMPARE(m_ui->kinds(), kinds);
        QCOMPARE(m_ui->calls.first().texts,
                 (QStringList{u"Löschen?"_s, u"Sind Sie sicher, dass Sie diesen Eintrag löschen möchten?"_s, u"Nein"_s, u"Ja"_s}));
        QCOMPARE(m_server->requestsWith(u"DELETE"_s).size(), confirmed ? 1 : 0);
        // The record is gone only when the deletion was confirmed and did not fail: "Nein" and
        // "failed" both keep it.
        QCOMPARE(server().record(u"operation-engines"_s, u"oe-1"_s).has_value(), !confirmed || fails);
        if (fails) {
            QCOMPARE(m_ui->callsOf(UiKind::Error).first().texts, QStringList{u"Fehler beim Löschen"_s});
            QVERIFY2(
                getLogMessages().contains(QRegularExpression(u"^operation files 3: .*500"_s, QRegularExpression::MultilineOption)),
                qPrintable(getLogMessages()));
        } else {
            QCOMPARE(getLogMessages(), QString());
        }
        // Holds for the declined deletion too, where the loading dialog never appeared.
        QVERIFY(!m_ui->isLoadingShown());
    }

    // Adding offers no deletion.
    void addingDeletesNothing()
    {
        // The answer would be yes, so a missing request cannot be put down to a declined question.
        m_ui->confirmAnswers = {true};
        const auto editor = openEditor(shownOperation());
        QVERIFY(!editor->editing());
        await(editor->deleteRecord());
        QVERIFY(m_ui->calls.isEmpty());
        QVERIFY(m_server->requestsWith(u"DELETE"_s).isEmpty());
    }

    // The rows by radio call name: crew after the name except for the standby, the type, and
    // departure and end small when known.
    void listRows()
    {
        // The four vehicles cover the time line's cases: both times, departure only, none, and end
        // only. They are stored out of order, with the standby second although it is expected
        // first.
        server().putRecord(u"operation-engines"_s, storedVehicle(u"oe-1"_s, u"HLF 20/1"_s, u"6"_s, u"10:05"_s, u"12:10"_s));
        server().putRecord(u"operation-engines"_s, storedVehicle(u"oe-2"_s, u"Bereitschaft"_s, u"4"_s, u"10:05"_s, {}));
        server().putRecord(u"operation-engines"_s, storedVehicle(u"oe-3"_s, u"MTW"_s, u"3"_s, {}, {}));
        server().putRecord(u"operation-engines"_s, storedVehicle(u"oe-4"_s, u"RW"_s, u"0"_s, {}, u"12:30"_s));
        EnginesShowPageController tab;
        tab.setOperation(QVariant::fromValue(shownOperation()));
        await(tab.reloadList());

        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss}));
        QCOMPARE(m_ui->calls.first().texts, QStringList{u"Fahrzeuge laden..."_s});
        const QList<Row> rows = tab.rows()->rows();
        QCOMPARE(rows.size(), 4);
        // The standby has a crew of 4 stored, but its row shows none.
        QCOMPARE(rows.at(0).lines, (QStringList{"Bereitschaft", "HLF 20", "15.12. 10:05 Uhr"}));
        QCOMPARE(rows.at(1).lines, (QStringList{"HLF 20/1 (6)", "HLF 20", "15.12. 10:05 Uhr - 15.12. 12:10 Uhr"}));
        // Without departure and end the third line is left out altogether instead of staying
        // empty.
        QCOMPARE(rows.at(2).lines, (QStringList{"MTW (3)", "HLF 20"}));
        // A crew of 0 is still shown, and an end without a departure stands alone, without a dash.
        QCOMPARE(rows.at(3).lines, (QStringList{"RW (0)", "HLF 20", "15.12. 12:30 Uhr"}));
        for (const Row &row : rows)
            QCOMPARE(row.firstSmallLine, 2);

        // The registration pages show the row without the crew.
        const OperationEngine engine = tab.records().at(1).record.value<OperationEngine>();
        // The second argument switches the crew off; the other lines stay as in the list.
        QCOMPARE(enginesListButton(engine, false).lines,
                 (QStringList{"HLF 20/1", "HLF 20", "15.12. 10:05 Uhr - 15.12. 12:10 Uhr"}));

        // The standby does not open; another row opens its editor and the list reloads after it.
        const auto reads = [this] { return m_server->requestsTo(u"operation-engines/"_s).size(); };
        // The requests are not cleared here, so the reload is measured as a difference from this
        // count.
        const qsizetype before = reads();
        m_ui->calls.clear();
        await(tab.openRecord(0));
        QVERIFY(m_ui->calls.isEmpty());
        QCOMPARE(reads(), before);
        // The await covers the pushed editor and the reload after it, which is why one more read
        // can be expected right below.
        await(tab.openRecord(1));
        QCOMPARE(m_ui->calls.first().kind, UiKind::Push);
        QCOMPARE(m_ui->calls.first().texts, QStringList{Routes::reportsOperationsEnginesEdit});
        const QVariantMap arguments = m_ui->calls.first().arguments;
        QCOMPARE(arguments.value(u"engine"_s).value<OperationEngine>().id, u"oe-1"_s);
        // The crew text "6" of the server has become a number on its way into the record.
        QCOMPARE(arguments.value(u"engine"_s).value<OperationEngine>().crew, 6);
        QCOMPARE(arguments.value(u"operation"_s).value<LocalOperation>().id, operationId);
        QCOMPARE(reads(), before + 1);

        // A failed load keeps the list and is logged under the tab's tag.
        m_fixture->failWith500(u"GET"_s, u"operation-engines"_s);
        m_ui->calls.clear();
        await(tab.reloadList());
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Error}));
        QCOMPARE(m_ui->calls.last().texts, QStringList{u"Fehler beim Laden"_s});
        QVERIFY2(getLogMessages().contains(QRegularExpression(u"^operation engines 2: "_s, QRegularExpression::MultilineOption)),
                 qPrintable(getLogMessages()));
        // The rows of the last good load must survive the failure, so the user does not face an
        // empty list.
        QCOMPARE(tab.rows()->rowCount(), 4);
    }

    // What the editor writes, the list reads back: add a vehicle, list it, open it, change the
    // crew, list it again.
    void savedVehicleReadsBack()
    {
        // The tab is set up before the vehicle exists and does not follow the save by itself; each
        // change shows only after a reload.
        EnginesShowPageController tab;
        tab.setOperation(QVariant::fromValue(shownOperation()));
        const auto adding = readyToAdd(shownOperation());
        setTimes(*adding, u"10:00"_s, u"10:00"_s, false, u"11:00"_s, u"11:30"_s);
        await(adding->saveRecord());
        QCOMPARE(m_ui->callsOf(UiKind::Pop).size(), 1);

        await(tab.reloadList());
        QCOMPARE(tab.rows()->rowCount(), 1);
        QCOMPARE(tab.rows()->rows().first().lines, (QStringList{"HLF 20/1 (3)", "HLF 20", "15.12. 10:00 Uhr - 15.12. 11:30 Uhr"}));

        const OperationEngine listed = tab.records().first().record.value<OperationEngine>();
        // The identifier was generated while saving, so init(), which knows only oe-1, cannot
        // prepare the route for it.
        server().setRoute(u"PATCH"_s, u"operation-engines/"_s + listed.id, {});
        // The editor is opened on the vehicle exactly as the list read it, so the checks below
        // cover the way from posted body to stored record to editor.
        const auto editing = openEditor(shownOperation(), listed);
        QCOMPARE(editing->engineId(), u"fzg-03"_s);
        QCOMPARE(editing->text(EnginesEditPageController::crewKey), u"3"_s);
        QCOMPARE(editing->returning(), at(u"11:00"_s));
        editing->setValue(EnginesEditPageController::crewKey, u"8"_s);
        await(editing->saveRecord());
        // The calls were never cleared, so this counts the closing of both editors.
        QCOMPARE(m_ui->callsOf(UiKind::Pop).size(), 2);

        await(tab.reloadList());
        QCOMPARE(tab.rows()->rows().first().lines.first(), u"HLF 20/1 (8)"_s);
        // The edit must change the same record and not create a second one under a new identifier.
        QCOMPARE(tab.records().first().record.value<OperationEngine>().id, listed.id);
        QCOMPARE(getLogMessages(), QString());
    }
};

// The test class is declared in this source file, so the generated meta-object code has to be
// included after it; without that include the program does not link.
QTEST_MAIN(TestEnginesPages)
#include "tst_engines_pages.moc"
