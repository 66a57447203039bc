// The registration module's pages through their controllers with the fake UI port against the
// development server: the open operations with their countdown and the 403 stop, closing the
// registration, a vehicle's persons with certificate changes and removal, and the department's
// persons with the search and the department kept in the real keychain (CTest runs this test
// inside a private D-Bus session with an unlocked keyring).

#include "await.h"
#include "fake_ui_port.h"
#include "gate.h"
#include "operation_fixtures.h"
#include "screen_fixture.h"
#include "test_server.h"

#include "clock_helper.h"
#include "debug_helper.h"
#include "function_choice.h"
#include "icons.h"
#include "operation_engines_page.h"
#include "operation_personal_model.h"
#include "operation_personal_page.h"
#include "personal_operations_page.h"
#include "personal_select_page.h"
#include "secure_store.h"

#include <QCoro/QCoroSignal>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>
#include <QUuid>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

const QString operationId = u"op-1"_s;
// The day of the registrations; the app's clock stands on its afternoon.
const QDate today(2026, 12, 15);

// Takes the crew as a number and stores it as text, as the vehicle records carry it.
QJsonObject vehicle(const QString &id, const QString &name, int crew)
{
    return QJsonObject{
        {u"id"_s, id},          {u"idparent"_s, operationId}, {u"idgeraet"_s, u"g-"_s + id},          {u"art"_s, u"LF"_s},
        {u"typ"_s, u"LF 20"_s}, {u"funkrufname"_s, name},     {u"besatzung"_s, QString::number(crew)}};
}

// Puts the person on fz-1, the one vehicle these tests have. The certificate flag is stored as the
// number 1 or 0, although the page under test sends it as text.
QJsonObject registration(const QString &id, const QString &first, const QString &last, const QString &function, bool certificate)
{
    return QJsonObject{{u"id"_s, id},
                       {u"idparent"_s, operationId},
                       {u"idpersonal"_s, u"k-"_s + id},
                       {u"idpv"_s, u"pv-"_s + id},
                       {u"idgeraet"_s, u"fz-1"_s},
                       {u"name2"_s, first},
                       {u"name1"_s, last},
                       {u"funktion"_s, function},
                       {u"art"_s, u"LF"_s},
                       {u"funkrufname"_s, u"Florian Altenbrück 1/44-1"_s},
                       {u"typ"_s, u"LF 20"_s},
                       {u"torvel_certificate_required"_s, certificate ? 1 : 0},
                       {u"torvel_fulltime"_s, 0},
                       {u"torvel_operation_fulltime"_s, 0}};
}

// Wraps a person into a department's membership. For id "1" the membership is pd-1, the person
// inside is pv-1, and k-1 stands on both levels. The department is referred to by its name and not
// by its id.
QJsonObject membership(const QString &id, const QString &department, const QString &first, const QString &last)
{
    return QJsonObject{{u"id"_s, u"pd-"_s + id},
                       {u"abteilung"_s, department},
                       {u"idpersonal"_s, u"k-"_s + id},
                       {u"personal"_s, QJsonObject{{u"id"_s, u"pv-"_s + id},
                                                   {u"idpersonal"_s, u"k-"_s + id},
                                                   {u"name2"_s, first},
                                                   {u"name1"_s, last},
                                                   {u"ignorewebaccess"_s, 0}}}};
}

// A store whose answers to reads wait until the test opens its gate, as a keychain that takes
// its time.
class SlowStore : public MemoryStore {
public:
    // Opened by emitting its signal. An emission that nobody waits for is lost, so a test has to
    // start the read first and open the gate afterwards.
    Gate gate;

    // Fetches the value first and then holds it back, so the caller gets what was stored when the
    // read began. Writing is not overridden and does not wait, which lets a test fill the store
    // beforehand. The key is taken by value because it has to outlive the suspension.
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        const std::optional<QString> value = co_await MemoryStore::read(key);
        co_await qCoro(&gate, &Gate::opened);
        co_return value;
    }
};

// The rows' texts in the order shown, so that a comparison checks the sorting and the search at
// once.
QList<QStringList> lines(ListPageController &list)
{
    QList<QStringList> all;
    for (const Row &row : list.rows()->rows())
        all << row.lines;
    return all;
}

// Matches method and whole path, and returns the records themselves so that a test can check both
// their number and their bodies.
QList<devserver::RecordedRequest> requests(TestServer &server, const QString &method, const QString &path)
{
    QList<devserver::RecordedRequest> found;
    for (const devserver::RecordedRequest &request : server.requestsWith(method)) {
        if (request.path == path)
            found << request;
    }
    return found;
}

}  // namespace

// Departments and memberships are stored once, since the tests only read them. Registrations and
// the operation are changed by the tests, so init() puts them back.
class TestPersonalPages : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> fixture;

    // Reads the server's record at the moment of the call, so the page starts with what a list
    // load would have given it. The record has to exist.
    QVariant shownOperation() const
    {
        return QVariant::fromValue(Operation::fromJson(fixture->server().record(u"operations"_s, operationId).value()));
    }

    QVariant engine() const
    {
        return QVariant::fromValue(OperationEngine::fromJson(fixture->server().record(u"operation-engines"_s, u"fz-1"_s).value()));
    }

    // Counts the list requests since the last reset. The tests compare two counts and not an
    // absolute number, as the first load is counted too. The recorded path ends in a slash, unlike
    // the name given to setRoute() and failWith500().
    int operationReads() const { return int(fixture->testServer().requestsTo(u"open-operations/"_s).size()); }

private slots:
    void initTestCase()
    {
        fixture = std::make_unique<ScreenFixture>();
        fixture->server().putRecord(u"operations"_s, serverOperation(operationId, u"0"_s, 7, today));
        fixture->server().putRecord(u"operation-engines"_s, vehicle(u"fz-1"_s, u"Florian Altenbrück 1/44-1"_s, 6));
        // Nord goes in before Mitte, so the sorted list in departmentAndSearch() cannot come from
        // the order of insertion.
        fixture->server().putRecord(u"departments"_s, QJsonObject{{u"id"_s, u"d-2"_s}, {u"menuvalue"_s, u"Abteilung Nord"_s}});
        fixture->server().putRecord(u"departments"_s, QJsonObject{{u"id"_s, u"d-1"_s}, {u"menuvalue"_s, u"Abteilung Mitte"_s}});
        // The three persons of Mitte are stored neither by last name nor by first name. Albers and
        // Müller bring the umlauts the search is tried with.
        fixture->server().putRecord(u"personal-departments"_s, membership(u"1"_s, u"Abteilung Mitte"_s, u"Thomas"_s, u"Müller"_s));
        fixture->server().putRecord(u"personal-departments"_s, membership(u"2"_s, u"Abteilung Mitte"_s, u"Jan"_s, u"Meyer"_s));
        fixture->server().putRecord(u"personal-departments"_s, membership(u"3"_s, u"Abteilung Mitte"_s, u"Jürgen"_s, u"Albers"_s));
        fixture->server().putRecord(u"personal-departments"_s, membership(u"4"_s, u"Abteilung Nord"_s, u"Katrin"_s, u"Weber"_s));
        // A second Thomas Müller, with ids of his own. Both departments therefore show this name,
        // and telling them apart takes the rest of the rows.
        fixture->server().putRecord(u"personal-departments"_s, membership(u"5"_s, u"Abteilung Nord"_s, u"Thomas"_s, u"Müller"_s));
    }

    void init()
    {
        QVERIFY(fixture->reset(u"personal"_s));
        // Pins the clock to the day of the operation, so the results do not depend on when the
        // tests run.
        setCurrentDateTime(QDateTime(today, QTime(15, 0)));
        fixture->server().removeRecords(u"operation-personal"_s);
        // closeRegistration() leaves the operation closed at the server. Without this line the
        // tests after it would find no open operation.
        fixture->server().putRecord(u"operations"_s, serverOperation(operationId, u"0"_s, 7, today));
    }

    // The countdown falls by one a second; at 0 the list reloads and it starts again at 60.
    void countdownReloads()
    {
        // The test calls tick() itself and does not wait for a minute of real seconds to pass.
        PersonalOperationsPageController page;
        await(page.reloadList());
        QCOMPARE(lines(page), (QList<QStringList>{{u"2026/007: Brand Wohnung"_s, u"15.12.2026 14:07 Uhr"_s,
                                                   u"Hauptstraße 12 21335 Lüneburg"_s}}));
        QVERIFY(page.counting());
        const int reads = operationReads();
        // From 60 this takes 59 ticks. Asking for the count keeps the loop right if the interval
        // is changed. None of these ticks may send a request.
        while (page.countdown() > 1)
            page.tick();
        QCOMPARE(operationReads(), reads);
        // The tick from 1 to 0 starts the load and returns without waiting for it. The page is
        // loading already, and the answer can arrive only once QTRY_VERIFY runs the event loop.
        page.tick();
        QCOMPARE(page.countdown(), 0);
        QVERIFY(page.loading());
        QTRY_VERIFY(!page.loading());
        // One request for the whole round, not one for each tick.
        QCOMPARE(operationReads(), reads + 1);
        QCOMPARE(page.countdown(), PersonalOperationsPageController::refreshSeconds);
    }

    // A 403 stops the countdown for good and names the missing rights; the refresh button still
    // loads. Any other failure keeps the list and the countdown.
    void forbiddenStopsCountdown()
    {
        PersonalOperationsPageController page;
        await(page.reloadList());
        QCOMPARE(page.rows()->rowCount(), 1);
        // A server error is taken as passing: the row of the first load stays and the countdown
        // goes on.
        fixture->failWith500(u"GET"_s, u"open-operations"_s);
        await(page.reloadList());
        QCOMPARE(page.rows()->rowCount(), 1);
        QVERIFY(page.counting());
        QVERIFY(!page.noRights());

        // Replaces the server's own answer for this list until the route is cleared again below.
        fixture->server().setRoute(u"GET"_s, u"open-operations"_s, [](const devserver::RecordedRequest &) {
            return devserver::Response::json(403, QJsonObject{{u"message"_s, u"Forbidden"_s}});
        });
        await(page.reloadList());
        QVERIFY(!page.counting());
        QVERIFY(page.noRights());
        // The 500 from before is in the log as well, so the 403 entry is not at its start. The
        // multiline option lets ^ match at the beginning of each line, and since the dot does not
        // cross a line break, tag and status have to stand in one entry.
        QVERIFY(getLogMessages().contains(QRegularExpression(u"^operations 5: .*403"_s, QRegularExpression::MultilineOption)));

        // An empty handler takes the route away, and the server answers from its records again.
        fixture->server().setRoute(u"GET"_s, u"open-operations"_s, {});
        await(page.reloadList());
        // The load itself works and fills the list, yet the stop holds for this page: a later
        // success does not take back the message or restart the countdown.
        QCOMPARE(page.rows()->rowCount(), 1);
        QVERIFY(page.noRights());
        QVERIFY(!page.counting());
    }

    // A tapped operation opens its vehicles; only the answer true (registration closed) reloads.
    void tappedOperation()
    {
        PersonalOperationsPageController page;
        await(page.reloadList());
        const int reads = operationReads();
        // What the vehicles page returns, tap by tap: first nothing, as when the user simply goes
        // back, then true as after closing the registration. closeRegistration() checks the other
        // end of this agreement.
        fixture->ui().pushResults << QVariant() << QVariant(true);
        await(page.openRecord(0));
        QCOMPARE(operationReads(), reads);
        await(page.openRecord(0));
        QCOMPARE(operationReads(), reads + 1);
        const QList<UiCall> pushes = fixture->ui().callsOf(UiKind::Push);
        QCOMPARE(pushes.first().texts, QStringList{u"/personal/operation/engines"_s});
        QCOMPARE(pushes.first().arguments.value(u"operation"_s).value<Operation>().id, operationId);
    }

    // Each row names the full sequence of UI calls. The loading indicator has to be dismissed
    // before success or failure is shown, and the page is left only after a success.
    void closeRegistration_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<UiKinds>("calls");
        using K = UiKind;
        QTest::newRow("closed") << true << false << UiKinds{K::Confirm, K::Loading, K::Dismiss, K::Success, K::Pop};
        QTest::newRow("failed") << true << true << UiKinds{K::Confirm, K::Loading, K::Dismiss, K::Error};
        QTest::newRow("cancelled") << false << false << UiKinds{K::Confirm};
    }

    void closeRegistration()
    {
        QFETCH(bool, confirmed);
        QFETCH(bool, failing);
        QFETCH(UiKinds, calls);
        // Makes the server refuse just the PATCH; the operation can still be read for the page's
        // argument.
        if (failing)
            fixture->failWith500(u"PATCH"_s, u"operations/"_s + operationId);
        OperationEnginesPageController page;
        page.setOperation(shownOperation());
        QVERIFY(page.canClose());
        QCOMPARE(page.title(), u"Fahrzeuge: 2026/007: Brand Wohnung - Personalerfassung"_s);
        fixture->ui().confirmAnswers << confirmed;

        await(page.closeAndReturn());

        // Compares the whole sequence, so an additional or misplaced call fails as well.
        QCOMPARE(fixture->ui().kinds(), calls);
        QCOMPARE(
            fixture->ui().calls.first().texts,
            (QStringList{
                u"Einsatz sperren"_s,
                u"Sind Sie sicher, dass Sie die Personalerfassung beenden möchten? Es können dann keine weiteren Kräfte mehr zum Einsatz hinzugefügt werden."_s,
                u"Nein, Abbrechen"_s, u"Erfassung abschließen"_s}));
        const QList<devserver::RecordedRequest> patches =
            requests(fixture->testServer(), u"PATCH"_s, u"operations/"_s + operationId);
        // The server records a request even when it answers with an error. The failed case
        // therefore counts one PATCH like the closed one, and only the cancelled one sends none.
        QCOMPARE(patches.size(), confirmed ? 1 : 0);
        if (confirmed)
            QCOMPARE(patches.first().body, QByteArray(R"({"torvel_status":"1"})"));
        // Holds for the "closed" row alone.
        if (calls.contains(UiKind::Pop)) {
            // The true handed back here is what makes the operations page load its list again.
            QCOMPARE(fixture->ui().callsOf(UiKind::Pop).first().result, QVariant(true));
            QCOMPARE(fixture->ui().callsOf(UiKind::Success).first().texts, QStringList{u"Erfassung abgeschlossen"_s});
            // No longer open: the operations page does not list it after its reload.
            PersonalOperationsPageController operations;
            // Has to happen inside this test, because init() opens the operation again before the
            // next one.
            await(operations.reloadList());
            QCOMPARE(operations.rows()->rowCount(), 0);
        }
        if (failing)
            QCOMPARE(fixture->ui().callsOf(UiKind::Error).first().texts, QStringList{u"Fehler beim Beenden der Erfassung"_s});
    }

    // A user without the right to change operations sees no close button; a failed load shows
    // no vehicles.
    void vehiclesWithoutRights()
    {
        // A second reset within the test, to go on as another user than the one init() has set.
        QVERIFY(fixture->reset(u"freigabe"_s));
        OperationEnginesPageController page;
        page.setOperation(shownOperation());
        QVERIFY(!page.canClose());
        await(page.reloadList());
        QCOMPARE(lines(page), (QList<QStringList>{{u"Florian Altenbrück 1/44-1"_s, u"LF 20"_s}}));
        fixture->failWith500(u"GET"_s, u"operation-engines"_s);
        await(page.reloadList());
        // Unlike the list of operations, which keeps its rows after an error, this page empties
        // them.
        QCOMPARE(page.rows()->rowCount(), 0);
    }

    // Leaders first, then drivers, crew and the rest, each by last name; a tap flips the
    // certificate request with the texts "1" and "0", and its icon follows.
    void vehiclePersons()
    {
        // Stored in mixed order. The expected list then proves both levels of sorting: Zeller, the
        // driver, stands before Albers although his name comes last, and Albers stands before
        // Meyer within the crew.
        fixture->server().putRecord(u"operation-personal"_s, registration(u"r1"_s, u"Jan"_s, u"Meyer"_s, u"Mannschaft"_s, false));
        fixture->server().putRecord(u"operation-personal"_s, registration(u"r2"_s, u"Anna"_s, u"Berger"_s, u"Führer"_s, true));
        fixture->server().putRecord(u"operation-personal"_s,
                                    registration(u"r3"_s, u"Paul"_s, u"Albers"_s, u"Mannschaft"_s, false));
        fixture->server().putRecord(u"operation-personal"_s, registration(u"r4"_s, u"Tom"_s, u"Zeller"_s, u"Maschinist"_s, false));
        OperationPersonalPageController page;
        page.setOperation(shownOperation());
        page.setEngine(engine());
        await(page.reloadList());
        QCOMPARE(lines(page), (QList<QStringList>{{u"Berger, Anna"_s, u"Führer"_s},
                                                  {u"Zeller, Tom"_s, u"Maschinist"_s},
                                                  {u"Albers, Paul"_s, u"Mannschaft"_s},
                                                  {u"Meyer, Jan"_s, u"Mannschaft"_s}}));
        // Berger has a certificate request too, yet her first marker is the UserCheck. The icon of
        // a request is the ClipboardCheck that Albers gets below.
        QCOMPARE(page.rows()->rows().at(0).markers.first().icon, int(Icons::UserCheck));
        QVERIFY(page.rows()->rows().at(2).markers.isEmpty());

        fixture->ui().confirmAnswers << true << true;
        // Row 2 is Paul Albers, stored as r3. The tap changes only his marker, so the index stays
        // right for the second tap.
        await(page.openRecord(2));
        QCOMPARE(page.rows()->rows().at(2).markers.first().icon, int(Icons::ClipboardCheck));
        await(page.openRecord(2));
        QVERIFY(page.rows()->rows().at(2).markers.isEmpty());
        const QList<devserver::RecordedRequest> patches = requests(fixture->testServer(), u"PATCH"_s, u"operation-personal/r3"_s);
        QCOMPARE(patches.size(), 2);
        // Quoted, so the flag is sent as text, in contrast to the certificate tab of the operation
        // view, which sends the number 1.
        QCOMPARE(patches.at(0).body, QByteArray(R"({"torvel_certificate_required":"1"})"));
        QCOMPARE(patches.at(1).body, QByteArray(R"({"torvel_certificate_required":"0"})"));
        // The first two texts are the title and the question; mid() leaves the button texts out of
        // the comparison.
        QCOMPARE(fixture->ui().callsOf(UiKind::Confirm).first().texts.mid(0, 2),
                 (QStringList{u"Arbeitgeberbescheinigung ändern?"_s,
                              u"Sind Sie sicher, dass Sie für Paul Albers die Arbeitgeberbescheinigung ändern möchten?"_s}));
        // The server answers the flag as a number, which reads back as set.
        QCOMPARE(fixture->server().record(u"operation-personal"_s, u"r3"_s)->value(u"torvel_certificate_required"_s),
                 QJsonValue(0));

        // Here a failed save leaves the row without the marker, as it was before the tap. The
        // certificate tab of the operation view keeps showing the change in the same case.
        fixture->failWith500(u"PATCH"_s, u"operation-personal/r3"_s);
        fixture->ui().confirmAnswers << true;
        await(page.openRecord(2));
        QVERIFY(page.rows()->rows().at(2).markers.isEmpty());
        QCOMPARE(fixture->ui().callsOf(UiKind::Error).last().texts, QStringList{u"Fehler beim Speichern"_s});
        QVERIFY(getLogMessages().contains(u"operation personal save 2: "_s));
    }

    // A long press removes after "Löschen" and reloads; "Abbrechen" keeps the person.
    void removePerson()
    {
        fixture->server().putRecord(u"operation-personal"_s, registration(u"r1"_s, u"Jan"_s, u"Meyer"_s, u"Mannschaft"_s, false));
        OperationPersonalPageController page;
        page.setOperation(shownOperation());
        page.setEngine(engine());
        await(page.reloadList());
        // The queued answer stands for "Abbrechen". The check for a single DELETE further down
        // covers this first attempt too.
        fixture->ui().confirmAnswers << false;
        await(page.holdRecord(0));
        QCOMPARE(page.rows()->rowCount(), 1);
        fixture->ui().confirmAnswers << true;
        await(page.holdRecord(0));
        // The row disappears through the reload, so the count of 0 also says that the record is
        // gone at the server.
        QCOMPARE(page.rows()->rowCount(), 0);
        QCOMPARE(requests(fixture->testServer(), u"DELETE"_s, u"operation-personal/r1"_s).size(), 1);
        // The question names the person from the row and the vehicle from the engine given to the
        // page.
        QCOMPARE(fixture->ui().callsOf(UiKind::Confirm).last().texts,
                 (QStringList{u"Person löschen?"_s,
                              u"Sind Sie sicher, dass Sie Jan Meyer vom Fahrzeug Florian Altenbrück 1/44-1 entfernen möchten?"_s,
                              u"Abbrechen"_s, u"Löschen"_s}));
        QCOMPARE(fixture->ui().callsOf(UiKind::Success).last().texts, QStringList{u"Erfolgreich"_s});
    }

    // Without a stored department the page asks for one; the chosen one is kept in the real
    // keychain and opens again with a fresh store, as after a restart. The search finds part of
    // a first or last name in any case, umlauts included.
    void departmentAndSearch()
    {
        // A random service name keeps this run apart from entries that other runs or the app
        // itself have in the same keychain.
        const QString service = u"Torvel-Test-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The store is set for the whole process and not for one page, which is why the test has
        // to put the memory store back at its end.
        setSecureStore(std::make_unique<KeychainStore>(service));
        {
            // The inner block ends the life of the first page before the store is replaced, so
            // nothing but the keychain can carry the department over.
            PersonalSelectPageController page;
            page.setOperation(shownOperation());
            page.setEngine(engine());
            await(page.loadDepartments());
            QCOMPARE(page.departments(), (QStringList{u"Abteilung Mitte"_s, u"Abteilung Nord"_s}));
            // With no department stored there is nothing to load persons for: the list stays empty
            // and no department is picked on the user's behalf.
            await(page.reloadList());
            QCOMPARE(page.department(), QString());
            QCOMPARE(page.rows()->rowCount(), 0);
            QVERIFY(!page.hasPersons());

            await(page.selectDepartment(u"Abteilung Mitte"_s));
            QCOMPARE(lines(page), (QList<QStringList>{{u"Albers, Jürgen"_s}, {u"Meyer, Jan"_s}, {u"Müller, Thomas"_s}}));
        }
        // A new store object under the same service name. It knows the department only if the
        // first one really wrote it.
        setSecureStore(std::make_unique<KeychainStore>(service));
        PersonalSelectPageController page;
        page.setOperation(shownOperation());
        page.setEngine(engine());
        // No department is chosen here; the load finds it in the keychain by itself.
        await(page.reloadList());
        QCOMPARE(page.department(), u"Abteilung Mitte"_s);
        QCOMPARE(page.rows()->rowCount(), 3);
        // The space in the department's name is sent as a plus sign.
        QCOMPARE(fixture->testServer().requestsTo(u"personal-departments/"_s).last().rawQuery,
                 QByteArray("abteilung=Abteilung+Mitte"));

        // "ÜLL" finds Müller, so the umlaut is folded to lower case as well, and "jü" matches a
        // first name. "e" occurs in all three names, "xyz" in none, and the empty text at the end
        // brings the full list back.
        const QList<std::pair<QString, QList<QStringList>>> searches{
            {u"ÜLL"_s, {{u"Müller, Thomas"_s}}},
            {u"jü"_s, {{u"Albers, Jürgen"_s}}},
            {u"e"_s, {{u"Albers, Jürgen"_s}, {u"Meyer, Jan"_s}, {u"Müller, Thomas"_s}}},
            {u"xyz"_s, {}},
            {QString(), {{u"Albers, Jürgen"_s}, {u"Meyer, Jan"_s}, {u"Müller, Thomas"_s}}},
        };
        for (const auto &[query, shown] : searches) {
            page.setSearchText(query);
            QCOMPARE(lines(page), shown);
            // Stays true for "xyz" too: it tells whether the department has persons, not whether
            // the search found some. That keeps an empty search apart from an empty department.
            QVERIFY(page.hasPersons());
        }
        // Takes the entry out of the keychain again, since a random service name would otherwise
        // leave one behind with each run.
        await(KeychainStore(service).remove(PersonalSelectPageController::departmentKey));
        installMemoryStore();
    }

    // A failed load of the departments, a department's persons or a vehicle's persons is logged
    // once, under its tag.
    void failedLoadsAreLoggedOnce_data()
    {
        // The number in the tag belongs to the place that logs, so the tags also tell which load
        // failed.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("tag");
        QTest::newRow("departments") << u"departments"_s << u"departments 1"_s;
        QTest::newRow("persons of the department") << u"personal-departments"_s << u"personal 2"_s;
        QTest::newRow("persons of the vehicle") << u"operation-personal"_s << u"operation personal 3"_s;
    }

    void failedLoadsAreLoggedOnce()
    {
        QFETCH(QString, path);
        QFETCH(QString, tag);
        // Has to come before the controllers, because the departments are requested as soon as the
        // first one is made.
        fixture->failWith500(u"GET"_s, path);
        // Made in all three cases. In the two others its load of the departments succeeds and must
        // not write to the log, or the count of one entry would be wrong.
        PersonalSelectPageController select;
        select.setOperation(shownOperation());
        select.setEngine(engine());
        OperationPersonalPageController vehicle;
        vehicle.setOperation(shownOperation());
        vehicle.setEngine(engine());
        // The page loads the departments when it is made.
        if (path == u"personal-departments")
            await(select.selectDepartment(u"Abteilung Mitte"_s));
        else if (path == u"operation-personal")
            await(vehicle.reloadList());
        // The load started by the constructor cannot be awaited here, so the test waits for the
        // log to fill.
        QTRY_VERIFY(!getLogMessages().isEmpty());

        // One entry is one line, so a failure logged both where it happens and by its caller would
        // give two.
        const QStringList entries = getLogMessages().split(u'\n');
        QCOMPARE(entries.size(), 1);
        QVERIFY2(entries.first().startsWith(tag + u": "_s), qPrintable(entries.first()));
        QVERIFY2(entries.first().contains(u"500"_s), qPrintable(entries.first()));
    }

    // A store that cannot be written is logged; the department is used anyway.
    void departmentNotStored()
    {
        // The store refuses reading as well as writing. The two are logged under different tags:
        // the read during reloadList(), the write when a department is chosen.
        installMemoryStore()->setFailing(true);
        PersonalSelectPageController page;
        page.setOperation(shownOperation());
        page.setEngine(engine());
        await(page.reloadList());
        QVERIFY(getLogMessages().contains(u"secure storage 1: "_s));
        await(page.selectDepartment(u"Abteilung Nord"_s));
        // Both persons of Nord, sorted by last name, loaded although the choice could not be kept.
        QCOMPARE(lines(page), (QList<QStringList>{{u"Müller, Thomas"_s}, {u"Weber, Katrin"_s}}));
        QVERIFY(getLogMessages().contains(u"keychain 3: Error writing to keychain"_s));
        installMemoryStore();
    }

    // A department's answer that arrives after the answer of a department chosen later is
    // dropped: the rows and the search both keep the later department's persons.
    void laterDepartmentWins()
    {
        // Starts without a stored department, so the two choices below are the only ones in play.
        installMemoryStore();
        const QList<QJsonObject> memberships = fixture->server().records(u"personal-departments"_s);
        // Builds the server's paged answer by hand, because a route of its own replaces the normal
        // filtering. The records were copied before and are captured by value, so the handler does
        // not reach into the server while it answers.
        const auto page = [memberships](const QString &department) {
            QJsonArray data;
            for (const QJsonObject &entry : memberships) {
                if (entry.value(u"abteilung"_s).toString() == department)
                    data << entry;
            }
            return QJsonObject{{u"total"_s, data.size()}, {u"limit"_s, 1000}, {u"skip"_s, 0}, {u"data"_s, data}};
        };
        // "Abteilung Mitte" answers late, "Abteilung Nord" at once.
        fixture->server().setRoute(u"GET"_s, u"personal-departments"_s, [page](const devserver::RecordedRequest &request) {
            // QUrlQuery does not read a plus sign as a space, so it is replaced first. Otherwise
            // "Abteilung+Mitte" would match no department and get no delay.
            const QUrlQuery query(QString::fromUtf8(request.rawQuery).replace(u'+', u' '));
            const QString department = query.queryItemValue(u"abteilung"_s, QUrl::FullyDecoded);
            devserver::Response answer = devserver::Response::json(200, page(department));
            // Half a second for Mitte alone turns the answers round: asked first, answered last.
            if (department == u"Abteilung Mitte"_s)
                answer.delayMs = 500;
            return answer;
        });
        const QList<QStringList> nord{{u"Müller, Thomas"_s}, {u"Weber, Katrin"_s}};

        PersonalSelectPageController select;
        select.setOperation(shownOperation());
        select.setEngine(engine());
        // Runs up to its first wait and comes back with the request under way. The task is kept so
        // that the late answer can be awaited below.
        QCoro::Task<void> first = select.selectDepartment(u"Abteilung Mitte"_s);
        await(select.selectDepartment(u"Abteilung Nord"_s));
        // Checks the premise: had Mitte answered already, the test would pass without having tried
        // the case it is about.
        QVERIFY2(!first.isReady(), "the first department's answer came before the second's");
        QCOMPARE(lines(select), nord);
        // Lets the late answer arrive. The task can only be moved, not copied, and is used up by
        // this.
        await(std::move(first));

        QCOMPARE(select.department(), u"Abteilung Nord"_s);
        QCOMPARE(lines(select), nord);
        // "e" fits both persons of Nord and all three of Mitte. If the late answer had replaced
        // the persons behind the search, Albers and Meyer would turn up here even with correct
        // rows before.
        select.setSearchText(u"e"_s);
        QCOMPARE(lines(select), nord);
        select.setSearchText(u"kat"_s);
        QCOMPARE(lines(select), (QList<QStringList>{{u"Weber, Katrin"_s}}));
        select.setSearchText(QString());
        QCOMPARE(lines(select), nord);
        // One request for each department; the four changes of the search text sent none, as it
        // filters what is already loaded.
        QCOMPARE(fixture->testServer().requestsTo(u"personal-departments/"_s).size(), 2);
        fixture->server().setRoute(u"GET"_s, u"personal-departments"_s, {});
    }

    // A department chosen while the stored one is still being read wins over it.
    void choiceWinsOverStoredDepartment()
    {
        auto owned = std::make_unique<SlowStore>();
        // The plain pointer is taken before the store is handed over. It stays valid until another
        // store is installed at the end of the test.
        SlowStore *store = owned.get();
        await(store->write(PersonalSelectPageController::departmentKey, u"Abteilung Mitte"_s));
        setSecureStore(std::move(owned));

        PersonalSelectPageController select;
        select.setOperation(shownOperation());
        select.setEngine(engine());
        // Stops inside the store's read at the closed gate, with "Abteilung Mitte" already
        // fetched.
        QCoro::Task<void> first = select.reloadList();
        // Finishes while the gate is closed, so choosing a department does not wait for the stored
        // one.
        await(select.selectDepartment(u"Abteilung Nord"_s));
        QVERIFY(!first.isReady());
        // Now the old value arrives. The load has to notice that a choice was made in the meantime
        // and drop it.
        emit store->gate.opened();
        await(std::move(first));
        QCOMPARE(select.department(), u"Abteilung Nord"_s);
        QCOMPARE(lines(select), (QList<QStringList>{{u"Müller, Thomas"_s}, {u"Weber, Katrin"_s}}));
        // Destroys the slow store, so the pointer to it must not be used after this.
        installMemoryStore();
    }

    // After a registration from the list the search is cleared; a dismissed sheet keeps it.
    void registrationResetsSearch()
    {
        installMemoryStore();
        PersonalSelectPageController page;
        page.setOperation(shownOperation());
        page.setEngine(engine());
        await(page.selectDepartment(u"Abteilung Mitte"_s));
        // Leaves Meyer as the only row. Index 0 is therefore Meyer, while in the full list it
        // would be Albers.
        page.setSearchText(u"mey"_s);
        QCOMPARE(page.rows()->rowCount(), 1);
        await(page.openRecord(0));  // the sheet is dismissed
        QCOMPARE(page.searchText(), u"mey"_s);
        // The answer of the second sheet: registered as crew.
        fixture->ui().sheetResults << QVariant::fromValue(FunctionChoice{FunctionCase::member, false});
        await(page.openRecord(0));
        QCOMPARE(page.searchText(), QString());
        QCOMPARE(page.rows()->rowCount(), 3);
        // Just one, so the dismissed sheet has registered nobody.
        QCOMPARE(fixture->server().records(u"operation-personal"_s).size(), 1);
        // The name proves that the tapped index was looked up in the filtered rows: in the
        // unfiltered list it would have registered Albers.
        QCOMPARE(fixture->server().records(u"operation-personal"_s).first().value(u"name1"_s), QJsonValue(u"Meyer"_s));
    }
};

// No window system is needed, since the fake port stands in for the UI. The keychain and the
// network need the event loop of the QCoreApplication this macro creates.
QTEST_GUILESS_MAIN(TestPersonalPages)
#include "tst_personal_pages.moc"
