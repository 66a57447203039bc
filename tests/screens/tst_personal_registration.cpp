// Registering a person on a vehicle through the fake UI port against the development server:
// the decision table of the checks (duplicates, the special vehicles, the crew count, function
// conflicts, the answers, the dismissed sheet) with the exact bodies the server received, the
// function sheet's rows and result, and the transponder lookup.

#include "await.h"
#include "fake_ui_port.h"
#include "operation_fixtures.h"
#include "screen_fixture.h"
#include "test_server.h"

#include "debug_helper.h"
#include "function_certificate_sheet.h"
#include "function_choice.h"
#include "operation_personal_model.h"
#include "personal_helper.h"
#include "transponder_sheet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

// The vehicle records, the stored registrations, the expected body and the operation itself share
// this one id. A record with another "idparent" would not belong to the operation under test.
const QString operationId = u"op-1"_s;

// The texts are UTF-8 literals, so the ones with umlauts have to go through QString::fromUtf8. The
// crew is kept as a number here but leaves vehicleRecord() as a string, 6 becoming "6".
struct Vehicle {
    const char *id;
    const char *name;
    const char *kind;
    const char *type;
    int crew;
};

// One row for each situation the decision table needs: an ordinary vehicle with 6 places, a small
// one with 3 where a function can be taken long before it is full, the standby with a crew of 0,
// and the centre.
const Vehicle kVehicles[] = {
    {"fz-lf", "Florian Altenbrück 1/44-1", "LF", "LF 20", 6},
    {"fz-tlf", "Florian Altenbrück 1/23-1", "TLF", "TLF 3000", 3},
    {"fz-b", "Bereitschaft", "Bereitschaft", "Bereitschaft", 0},
    {"fz-fez", "FL QX_", "ELW", "FEZ", 2},
};

// The same record feeds the server in initTestCase() and the engine object in engine(), so what
// the server holds and what a test passes in cannot drift apart.
QJsonObject vehicleRecord(const Vehicle &vehicle)
{
    // "idgeraet" gets a prefix so that it differs from the record's own id, for example "g-fz-lf"
    // against "fz-lf".
    return QJsonObject{{u"id"_s, QString::fromUtf8(vehicle.id)},       {u"idparent"_s, operationId},
                       {u"idgeraet"_s, u"g-"_s + vehicle.id},          {u"art"_s, QString::fromUtf8(vehicle.kind)},
                       {u"typ"_s, QString::fromUtf8(vehicle.type)},    {u"funkrufname"_s, QString::fromUtf8(vehicle.name)},
                       {u"besatzung"_s, QString::number(vehicle.crew)}};
}

// Builds the engine with the production parser instead of filling in its fields by hand, so a test
// gets it the way it would come out of a server record.
OperationEngine engine(const char *id)
{
    for (const Vehicle &vehicle : kVehicles) {
        if (qstrcmp(vehicle.id, id) == 0)
            return OperationEngine::fromJson(vehicleRecord(vehicle));
    }
    // A misspelt id in a data row ends the whole run here. qFatal does not return, which is why no
    // value is returned after the loop.
    qFatal("no vehicle %s", id);
}

// The first text is the person's id, sent as "idpv"; the second is the personnel key, sent as
// "idpersonal". Jan's key 1007 is the one that turns a stored row into a duplicate, while the 2001
// to 2007 rows stand for other people. Anna is the full-time person.
const Personal jan{u"pv-007"_s, u"1007"_s, u"Jan"_s, u"Meyer"_s, false};
const Personal anna{u"pv-001"_s, u"1001"_s, u"Anna"_s, u"Berger"_s, true};

// A stored registration: "<function>@<vehicle id>", the person "p<n>" unless named.
QJsonObject registration(const QString &function, const QString &vehicle, const QString &personnelKey, int number)
{
    // The vehicle is looked up from its id so that kind, name and type in the stored registration
    // match the vehicle record. The number keeps id and last name distinct, "reg-1" and
    // "Nachname1" for the first.
    const OperationEngine on = engine(vehicle.toLatin1().constData());
    return QJsonObject{{u"id"_s, u"reg-%1"_s.arg(number)},
                       {u"idparent"_s, operationId},
                       {u"idpersonal"_s, personnelKey},
                       {u"idpv"_s, u"pv-"_s + personnelKey},
                       {u"idgeraet"_s, on.id},
                       {u"name2"_s, u"Vorname"_s},
                       {u"name1"_s, u"Nachname"_s + QString::number(number)},
                       {u"funktion"_s, function},
                       {u"art"_s, on.kind},
                       {u"funkrufname"_s, on.name},
                       {u"typ"_s, on.type},
                       {u"torvel_certificate_required"_s, 0},
                       {u"torvel_fulltime"_s, 0},
                       {u"torvel_operation_fulltime"_s, 0}};
}

// The body a registration of the person is created with, key by key in the order it is sent.
QList<std::pair<QString, QJsonValue>> expectedBody(const Personal &person, const OperationEngine &on, const QString &function,
                                                   bool certificate)
{
    // A list of pairs is used because a QJsonObject sorts its keys and would lose the sending
    // order. The value types matter too: the certificate is the number 0 or 1, the full-time flags
    // are the strings "0" or "1", and QJsonValue does not treat these as equal. The new record's
    // id is absent because it differs from run to run; decisions() checks its form instead.
    return {{u"idparent"_s, operationId},
            {u"idpersonal"_s, person.idpersonal},
            {u"idpv"_s, person.id},
            {u"idgeraet"_s, on.id},
            {u"name2"_s, person.name2},
            {u"name1"_s, person.name1},
            {u"funktion"_s, function},
            {u"art"_s, on.kind},
            {u"typ"_s, on.type},
            {u"funkrufname"_s, on.name},
            {u"dauer"_s, QJsonValue()},
            {u"torvel_certificate_required"_s, certificate ? 1 : 0},
            {u"vondatum"_s, QJsonValue()},
            {u"bisdatum"_s, QJsonValue()},
            {u"vonuhrzeit"_s, QJsonValue()},
            {u"bisuhrzeit"_s, QJsonValue()},
            {u"torvel_fulltime_to_date"_s, QJsonValue()},
            {u"torvel_fulltime_to_time"_s, QJsonValue()},
            {u"kostenpflichtig"_s, 1},
            {u"vorort"_s, 1},
            {u"dauermanuell"_s, 1},
            {u"torvel_fulltime"_s, person.fullTime ? u"1"_s : u"0"_s},
            {u"torvel_operation_fulltime"_s, u"0"_s},
            {u"torvel_certificate_at"_s, QJsonValue()}};
}

// The keys of a JSON body in the order they were sent.
QStringList keysInOrder(const QByteArray &body)
{
    // The order has to be read from the raw text, since the parsed QJsonObject returns its keys
    // sorted. For {"id":"a","art":"LF"} the result is id, art: "a" and "LF" are not followed by a
    // colon and so do not match.
    QStringList keys;
    static const QRegularExpression key(u"\"([^\"]+)\"\\s*:"_s);
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    for (auto match = key.globalMatch(QString::fromUtf8(body)); match.hasNext();) {
        const QString name = match.next().captured(1);
        // The parsed object confirms that a match is a top-level key, which drops names found only
        // in nested objects, and a repeated name is kept at its first position.
        if (object.contains(name) && !keys.contains(name))
            keys << name;
    }
    return keys;
}

}  // namespace

// Qt Test runs the private slots: initTestCase() once, then init() before every test function and
// every data row. A function ending in _data fills the table of the test with the same name. The
// two helpers stand above the slots section so that they are not run as tests.
class TestPersonalRegistration : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> fixture;

    // The arguments must stay equal to those in initTestCase(), otherwise the object given to the
    // code and the record on the server describe different operations. The header expected in
    // functionSheet() depends on them as well.
    LocalOperation operation() const
    {
        return Operation::fromJson(serverOperation(operationId, u"0"_s, 7, QDate(2026, 12, 15))).createLocalOperation();
    }

    // Picks out the created registrations from the recorded traffic, in the order they arrived.
    // The path is compared exactly, so a POST to another collection does not count.
    QList<devserver::RecordedRequest> posts() const
    {
        QList<devserver::RecordedRequest> found;
        for (const devserver::RecordedRequest &request : fixture->testServer().requestsWith(u"POST"_s)) {
            if (request.path == u"operation-personal/")
                found << request;
        }
        return found;
    }

private slots:
    // The operation and the vehicles are put on the server once and not again in init(), so a test
    // that needs them there relies on them outlasting fixture->reset().
    void initTestCase()
    {
        fixture = std::make_unique<ScreenFixture>();
        fixture->server().putRecord(u"operations"_s, serverOperation(operationId, u"0"_s, 7, QDate(2026, 12, 15)));
        for (const Vehicle &vehicle : kVehicles)
            fixture->server().putRecord(u"operation-engines"_s, vehicleRecord(vehicle));
    }

    void init()
    {
        QVERIFY(fixture->reset(u"personal"_s));
        // Registrations left by the row before would count as duplicates, taken functions or used
        // places, and a row's result would then depend on the order of the rows.
        fixture->server().removeRecords(u"operation-personal"_s);
    }

    // A row first sets the scene (stored registrations, vehicle, scripted replies) and then states
    // the outcome (UI calls, text shown, function saved). The values must follow the order and the
    // exact types of the columns, which is why empty entries are written as QString() or
    // QStringList().
    void decisions_data()
    {
        QTest::addColumn<QStringList>("stored");  // "<function>@<vehicle id>#<personnel key>"
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QVariant>("sheet");  // the sheet's result; invalid: dismissed
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("fullTimePerson");
        QTest::addColumn<UiKinds>("calls");
        QTest::addColumn<QString>("shownText");  // the alert's, question's or toast's text
        QTest::addColumn<QString>("saved");      // the function of the created registration; empty: none

        using K = UiKind;
        const QVariant member = QVariant::fromValue(FunctionChoice{FunctionCase::member, false});
        const QVariant leader = QVariant::fromValue(FunctionChoice{FunctionCase::leader, false});
        const QVariant driver = QVariant::fromValue(FunctionChoice{FunctionCase::driver, false});
        const QVariant leaderCertificate = QVariant::fromValue(FunctionChoice{FunctionCase::leader, true});
        // One leader, one driver and four members make 6, the crew of fz-lf. The order matters,
        // because the next line cuts off the last member and leaves 5.
        const QStringList fullCrew{u"Führer@fz-lf#2001"_s,     u"Maschinist@fz-lf#2002"_s, u"Mannschaft@fz-lf#2003"_s,
                                   u"Mannschaft@fz-lf#2004"_s, u"Mannschaft@fz-lf#2005"_s, u"Mannschaft@fz-lf#2006"_s};
        const QStringList oneSeatLeft = fullCrew.mid(0, 5);
        const QString full = u"Das Fahrzeug ist bereits voll besetzt, möchten Sie die Person trotzdem erfassen?"_s;
        // One loading indicator covers both check and save when nothing has to be asked. It is
        // dismissed before a toast, alert or question appears.
        const UiKinds saved{K::Sheet, K::Loading, K::Dismiss, K::Success};
        const UiKinds asked{K::Sheet, K::Loading, K::Dismiss, K::Confirm};
        // After a yes the loading indicator comes up a second time for the save, so this sequence
        // holds two Loading and Dismiss pairs.
        const UiKinds askedThenSaved{K::Sheet, K::Loading, K::Dismiss, K::Confirm, K::Loading, K::Dismiss, K::Success};
        const UiKinds refused{K::Sheet, K::Loading, K::Dismiss, K::Alert};

        QTest::newRow("sheet dismissed") << QStringList() << u"fz-lf"_s << QVariant() << QList<bool>() << false
                                         << UiKinds{K::Sheet} << QString() << QString();
        // The variant is valid and does get queued, but it holds a list and not a FunctionChoice.
        // It has to end like a dismissed sheet, with no check and no loading indicator.
        QTest::newRow("a list, no choice") << QStringList() << u"fz-lf"_s
                                           << QVariant(QVariantList{int(FunctionCase::member), false}) << QList<bool>() << false
                                           << UiKinds{K::Sheet} << QString() << QString();
        // Jan is stored as a member and now chosen as leader: the duplicate check goes by the
        // person, not by the function.
        QTest::newRow("on this vehicle already")
            << QStringList{u"Mannschaft@fz-lf#1007"_s} << u"fz-lf"_s << leader << QList<bool>() << false << refused
            << u"Jan Meyer ist bereits in diesem Einsatz dem Fahrzeug Florian Altenbrück 1/44-1 zugeordnet"_s << QString();
        // The check spans the vehicles of the operation. The alert names the vehicle where Jan
        // already is, 1/23-1, not fz-lf, which was chosen now.
        QTest::newRow("on another vehicle")
            << QStringList{u"Führer@fz-tlf#1007"_s} << u"fz-lf"_s << member << QList<bool>() << false << refused
            << u"Jan Meyer ist bereits in diesem Einsatz dem Fahrzeug Florian Altenbrück 1/23-1 zugeordnet"_s << QString();
        QTest::newRow("in the standby already")
            << QStringList{u"Bereitschaft@fz-b#1007"_s} << u"fz-lf"_s << member << QList<bool>() << false << refused
            << u"Jan Meyer ist bereits in diesem Einsatz der Bereitschaft zugeordnet"_s << QString();
        QTest::newRow("in the centre already")
            << QStringList{u"FEZ-Personal@fz-fez#1007"_s} << u"fz-b"_s << member << QList<bool>() << false << refused
            << u"Jan Meyer ist bereits in diesem Einsatz der FEZ zugeordnet"_s << QString();
        // The choice of leader is replaced by "Bereitschaft". The crew of 0 must not read as a
        // full vehicle either, since no question is expected.
        QTest::newRow("standby whatever the choice")
            << QStringList() << u"fz-b"_s << leader << QList<bool>() << false << saved << u"Erfolgreich"_s << u"Bereitschaft"_s;
        // The centre may have several leaders without a question, unlike fz-tlf in the "leader
        // taken" row below.
        QTest::newRow("centre leader beside a leader") << QStringList{u"Führer@fz-fez#2001"_s} << u"fz-fez"_s << leader
                                                       << QList<bool>() << false << saved << u"Erfolgreich"_s << u"Führer"_s;
        QTest::newRow("centre driver is staff")
            << QStringList() << u"fz-fez"_s << driver << QList<bool>() << false << saved << u"Erfolgreich"_s << u"FEZ-Personal"_s;
        QTest::newRow("member counted 5 of 6")
            << oneSeatLeft << u"fz-lf"_s << member << QList<bool>() << false << saved << u"Erfolgreich"_s << u"Mannschaft"_s;
        // Six registrations are stored, but the two drivers count as one: 1 leader, 1 driver and 3
        // members give 5 of 6, so a member still fits without a question.
        QTest::newRow("two drivers count once") << (oneSeatLeft + QStringList{u"Maschinist@fz-lf#2007"_s}) << u"fz-lf"_s << member
                                                << QList<bool>() << false << saved << u"Erfolgreich"_s << u"Mannschaft"_s;
        // With 6 of 6 places taken the question comes up, and the answer no ends it: no second
        // loading indicator and nothing saved.
        QTest::newRow("full vehicle, Nein") << fullCrew << u"fz-lf"_s << member << QList<bool>{false} << false << asked << full
                                            << QString();
        QTest::newRow("full vehicle, Ja") << fullCrew << u"fz-lf"_s << member << QList<bool>{true} << false << askedThenSaved
                                          << full << u"Mannschaft"_s;
        // Just 1 of 3 places is taken, so the question can come only from the function being held
        // already, and its text names that function.
        QTest::newRow("driver taken, Nein")
            << QStringList{u"Maschinist@fz-tlf#2002"_s} << u"fz-tlf"_s << driver << QList<bool>{false} << false << asked
            << u"Die gewählte Funktion Maschinist ist bereits vorhanden, möchten Sie sie trotzdem erfassen?"_s << QString();
        QTest::newRow("leader taken, Ja")
            << QStringList{u"Führer@fz-tlf#2001"_s} << u"fz-tlf"_s << leader << QList<bool>{true} << false << askedThenSaved
            << u"Die gewählte Funktion Führer ist bereits vorhanden, möchten Sie sie trotzdem erfassen?"_s << u"Führer"_s;
        // A function conflicts only within its own vehicle. This is also the one row with the
        // certificate set, so it covers the value 1 for "torvel_certificate_required".
        QTest::newRow("leader of another vehicle is no conflict")
            << QStringList{u"Führer@fz-tlf#2001"_s} << u"fz-lf"_s << leaderCertificate << QList<bool>() << false << saved
            << u"Erfolgreich"_s << u"Führer"_s;
        // Anna replaces Jan here, which covers the value "1" for "torvel_fulltime" in the body.
        QTest::newRow("full-time member") << QStringList() << u"fz-lf"_s << member << QList<bool>() << true << saved
                                          << u"Erfolgreich"_s << u"Mannschaft"_s;
    }

    void decisions()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, vehicle);
        QFETCH(QVariant, sheet);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, fullTimePerson);
        QFETCH(UiKinds, calls);
        QFETCH(QString, shownText);
        QFETCH(QString, saved);

        int number = 0;
        for (const QString &entry : stored) {
            // "Führer@fz-tlf#2001" splits into function, vehicle id and personnel key, the order
            // in which registration() takes them. The counter is raised first, so the ids start at
            // reg-1.
            const QStringList parts = entry.split(QRegularExpression(u"[@#]"_s));
            fixture->server().putRecord(u"operation-personal"_s, registration(parts[0], parts[1], parts[2], ++number));
        }
        // For a dismissed sheet nothing is queued, and the fake port's result queue stays empty.
        if (sheet.isValid())
            fixture->ui().sheetResults << sheet;
        fixture->ui().confirmAnswers = answers;
        const Personal person = fullTimePerson ? anna : jan;
        const OperationEngine on = engine(vehicle.toLatin1().constData());

        const bool created = await(selectUserDetails(person, operation(), on));

        QCOMPARE(fixture->ui().kinds(), calls);
        QCOMPARE(fixture->ui().isLoadingShown(), false);
        const UiCall sheetCall = fixture->ui().calls.first();
        QVERIFY(sheetCall.texts.first().endsWith(u"PersonalFunctionCertificateSheet.qml"_s));
        QCOMPARE(sheetCall.arguments.value(u"person"_s).value<Personal>(), person);
        if (!shownText.isEmpty()) {
            // The text is looked up at the call that decides the row: an alert first, then a
            // question, then the success toast. With a question answered yes that is the Confirm
            // at index 3, not the Success at index 6. The index comes from the expected list,
            // which is valid because kinds() was compared with it above.
            const UiCall &shown = fixture->ui().calls.at(calls.indexOf(calls.contains(UiKind::Alert)     ? UiKind::Alert
                                                                       : calls.contains(UiKind::Confirm) ? UiKind::Confirm
                                                                                                         : UiKind::Success));
            QVERIFY2(shown.texts.contains(shownText), qPrintable(shown.texts.join(u" | "_s)));
        }
        if (calls.contains(UiKind::Alert))
            QCOMPARE(fixture->ui().callsOf(UiKind::Alert).first().texts.first(), u"Fehler"_s);
        if (calls.contains(UiKind::Confirm))
            QCOMPARE(fixture->ui().callsOf(UiKind::Confirm).first().texts.first(), u"Funktion vorhanden"_s);

        const QList<devserver::RecordedRequest> bodies = posts();
        QCOMPARE(created, !saved.isEmpty());
        if (saved.isEmpty()) {
            // A refusal, a no or a dismissed sheet must not reach the server with a POST at all.
            QCOMPARE(bodies.size(), 0);
            return;
        }
        QCOMPARE(bodies.size(), 1);
        const bool certificate = sheet.value<FunctionChoice>().certificate;
        const QList<std::pair<QString, QJsonValue>> expected = expectedBody(person, on, saved, certificate);
        const QJsonObject body = QJsonDocument::fromJson(bodies.first().body).object();
        // The id is generated for each registration, so only its form can be checked: 32 lowercase
        // hex digits.
        QVERIFY(QRegularExpression(u"^[0-9a-f]{32}$"_s).match(body.value(u"id"_s).toString()).hasMatch());
        QStringList expectedKeys{u"id"_s};
        for (const auto &[key, value] : expected) {
            expectedKeys << key;
            // A key missing from the body gives an undefined value, which is not equal to the
            // expected null, so leaving out an empty field such as "dauer" fails here.
            QVERIFY2(body.value(key) == value, qPrintable(key + u": "_s + QString::fromUtf8(bodies.first().body)));
        }
        // Comparing the whole list also catches an extra key or one sent in another place, which
        // the loop over the expected keys would miss.
        QCOMPARE(keysInOrder(bodies.first().body), expectedKeys);
    }

    // A failed check or save says "Fehler beim Speichern" under its log tag and creates nothing.
    void failures_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("tag");
        // A failing GET stops the flow while it checks the existing registrations, a failing POST
        // only when it saves. The log tag tells the two apart, as the user sees the same text for
        // both.
        QTest::newRow("reading the registrations") << u"GET"_s << u"personal save 1"_s;
        QTest::newRow("creating the registration") << u"POST"_s << u"operation personal save 1"_s;
    }

    void failures()
    {
        QFETCH(QString, method);
        QFETCH(QString, tag);
        fixture->failWith500(method, u"operation-personal"_s);
        fixture->ui().sheetResults << QVariant::fromValue(FunctionChoice{FunctionCase::member, false});

        QVERIFY(!await(selectUserDetails(jan, operation(), engine("fz-lf"))));

        // The loading indicator has to be gone before the error appears, on this path as on the
        // successful one.
        QCOMPARE(fixture->ui().kinds(), (UiKinds{UiKind::Sheet, UiKind::Loading, UiKind::Dismiss, UiKind::Error}));
        QCOMPARE(fixture->ui().callsOf(UiKind::Error).first().texts, QStringList{u"Fehler beim Speichern"_s});
        // Multiline mode lets the tag match at the start of any log line, and as the dot does not
        // cross a line break, the 500 must stand in that same line.
        QVERIFY2(getLogMessages().contains(QRegularExpression(u"^"_s + tag + u": .*500"_s, QRegularExpression::MultilineOption)),
                 qPrintable(getLogMessages()));
        QCOMPARE(getLogMessages().count(QRegularExpression(u"^"_s + tag + u": "_s, QRegularExpression::MultilineOption)), 1);
        QCOMPARE(fixture->server().records(u"operation-personal"_s).size(), 0);
    }

    // The rows the function sheet offers on each kind of vehicle, its header and its result.
    void functionSheet_data()
    {
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("place");
        QTest::newRow("ordinary") << u"fz-lf"_s << QStringList{u"Fahrzeugführer:"_s, u"Maschinist:"_s, u"Mannschaft:"_s}
                                  << u"Fahrzeug Florian Altenbrück 1/44-1"_s;
        QTest::newRow("centre") << u"fz-fez"_s << QStringList{u"Führer"_s, u"FEZ-Personal"_s} << u"FEZ"_s;
        QTest::newRow("standby") << u"fz-b"_s << QStringList() << u"Bereitschaft"_s;
    }

    void functionSheet()
    {
        QFETCH(QString, vehicle);
        QFETCH(QStringList, rows);
        QFETCH(QString, place);
        // The controller is driven directly here, without the UI port, and gets the same three
        // arguments a caller would hand to the sheet.
        PersonalFunctionCertificateSheetController sheet;
        sheet.setArguments({{u"person"_s, QVariant::fromValue(jan)},
                            {u"operation"_s, QVariant::fromValue(operation())},
                            {u"engine"_s, QVariant::fromValue(engine(vehicle.toLatin1().constData()))}});
        QCOMPARE(sheet.header(), u"Jan Meyer zu "_s + place + u" im Einsatz 2026/007: Brand Wohnung hinzufügen"_s);
        QStringList captions;
        for (const QVariant &row : sheet.functions())
            captions << row.toMap().value(u"caption"_s).toString();
        QCOMPARE(captions, rows);

        // "Mannschaft:" and no certificate at first; a choice and the certificate come back.
        QSignalSpy finished(&sheet, &SheetController::finished);
        await(sheet.submitSheet());
        QCOMPARE(finished.takeFirst().first(), QVariant::fromValue(FunctionChoice{FunctionCase::member, false}));
        // The first row is the leader in both the ordinary vehicle and the centre, although the
        // captions differ. The standby offers no rows, so its choice stays at the member default.
        if (!rows.isEmpty())
            sheet.setValue(PersonalFunctionCertificateSheetController::functionKey,
                           sheet.functions().first().toMap().value(u"value"_s));
        sheet.setValue(PersonalFunctionCertificateSheetController::certificateKey, true);
        await(sheet.submitSheet());
        const FunctionCase chosen = rows.isEmpty() ? FunctionCase::member : FunctionCase::leader;
        QCOMPARE(finished.takeFirst().first(), QVariant::fromValue(FunctionChoice{chosen, true}));
        // Cancelling also emits finished, but with an invalid variant. That is how a caller tells
        // a dismissed sheet from a choice.
        sheet.cancel();
        QVERIFY(!finished.takeFirst().first().isValid());
    }

    // A known key closes the dialog with its person (the first of a person with two keys is
    // found as well); an unknown one shows "Nicht gefunden" and keeps it open, as a failed
    // lookup does silently, logged under "personal keys 1" (a holder that cannot be read too).
    void transponder_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<QString>("found");  // the person's last name; empty: none
        QTest::addColumn<UiKinds>("calls");
        QTest::addColumn<bool>("logged");
        QTest::newRow("known") << u"0004100001"_s << false << u"Meyer"_s << UiKinds() << false;
        QTest::newRow("second key of a person") << u"0004100003"_s << false << u"Berger"_s << UiKinds() << false;
        QTest::newRow("unknown") << u"0000000000"_s << false << QString() << UiKinds{UiKind::Alert} << false;
        QTest::newRow("server fails") << u"0004100001"_s << true << QString() << UiKinds() << true;
        QTest::newRow("holder without name") << u"0004100009"_s << false << QString() << UiKinds() << true;
    }

    void transponder()
    {
        QFETCH(QString, number);
        QFETCH(bool, failing);
        QFETCH(QString, found);
        QFETCH(UiKinds, calls);
        QFETCH(bool, logged);
        // init() removes the registrations but not the keys, so the row before would otherwise
        // leave its keys here.
        fixture->server().removeRecords(u"personal-keys"_s);
        // Builds a key record with its holder nested under "personal", the object from which the
        // person can be read without a second request.
        const auto key = [](const char *id, const char *keyNumber, const Personal &person) {
            return QJsonObject{{u"id"_s, QString::fromLatin1(id)},
                               {u"schluesselnummer"_s, QString::fromLatin1(keyNumber)},
                               {u"idpersonal"_s, person.idpersonal},
                               {u"personal"_s, QJsonObject{{u"id"_s, person.id},
                                                           {u"idpersonal"_s, person.idpersonal},
                                                           {u"name2"_s, person.name2},
                                                           {u"name1"_s, person.name1},
                                                           {u"ignorewebaccess"_s, person.fullTime ? 1 : 0}}}};
        };
        fixture->server().putRecord(u"personal-keys"_s, key("k-1", "0004100001", jan));
        fixture->server().putRecord(u"personal-keys"_s, key("k-2", "0004100002", anna));
        // Anna holds two keys. Looking up this one must lead to her just as her first would.
        fixture->server().putRecord(u"personal-keys"_s, key("k-3", "0004100003", anna));
        // This holder has ids but neither name. The lookup itself succeeds and reading the person
        // fails, which must be logged and not reported as "Nicht gefunden".
        fixture->server().putRecord(
            u"personal-keys"_s, QJsonObject{{u"id"_s, u"k-9"_s},
                                            {u"schluesselnummer"_s, u"0004100009"_s},
                                            {u"personal"_s, QJsonObject{{u"id"_s, u"pv-9"_s}, {u"idpersonal"_s, u"1009"_s}}}});
        if (failing)
            fixture->failWith500(u"GET"_s, u"personal-keys"_s);

        TransponderSheetController sheet;
        sheet.setArguments({});
        // Both spies have to exist before the sheet is submitted, or the signals would be missed.
        QSignalSpy finished(&sheet, &SheetController::finished);
        QSignalSpy keptOpen(&sheet, &SheetController::keptOpen);
        sheet.setValue(TransponderSheetController::keyNumberKey, number);
        await(sheet.submitSheet());

        QCOMPARE(fixture->ui().kinds(), calls);
        QCOMPARE(finished.size(), found.isEmpty() ? 0 : 1);
        // A sheet that stays open says so, and gives its field the focus back.
        QCOMPARE(keptOpen.size(), found.isEmpty() ? 1 : 0);
        if (!found.isEmpty())
            QCOMPARE(finished.first().first().value<Personal>().name1, found);
        if (!calls.isEmpty())
            QCOMPARE(fixture->ui().calls.first().texts,
                     (QStringList{u"Nicht gefunden"_s, u"Es konnte kein Benutzer zu diesem Transponder gefunden werden"_s}));
        const QList<devserver::RecordedRequest> lookups = fixture->testServer().requestsTo(u"personal-keys/"_s);
        QCOMPARE(lookups.size(), 1);
        // The number goes out unchanged, leading zeros included, as the one and only query
        // parameter.
        QCOMPARE(lookups.first().rawQuery, u"schluesselnummer="_s.toUtf8() + number.toUtf8());
        QCOMPARE(getLogMessages().count(QRegularExpression(u"^personal keys 1: "_s, QRegularExpression::MultilineOption)),
                 logged ? 1 : 0);
        // No line break in the log means at most one entry, so a failed lookup is not logged a
        // second time under another tag.
        QCOMPARE(getLogMessages().count(u'\n'), 0);
    }

    // A person found by the transponder goes on to the function sheet; nothing else does.
    void transponderRegisters()
    {
        // The results are taken in order: the person answers the transponder sheet, the choice
        // answers the function sheet that follows.
        fixture->ui().sheetResults << QVariant::fromValue(jan) << QVariant::fromValue(FunctionChoice{FunctionCase::member, false});
        QVERIFY(await(loadTransponder(operation(), engine("fz-lf"))));
        QCOMPARE(posts().size(), 1);

        fixture->ui().sheetResults << QVariant();
        QVERIFY(!await(loadTransponder(operation(), engine("fz-lf"))));
        // Two sheets from the first run and one from the second make 3. A function sheet opened
        // after the dismissed transponder sheet would make it 4.
        QCOMPARE(fixture->ui().callsOf(UiKind::Sheet).size(), 3);
        QCOMPARE(posts().size(), 1);
    }
};

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestPersonalRegistration)
#include "tst_personal_registration.moc"
