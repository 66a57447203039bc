// The editor pages through their controllers: the fake UI port against the development server
// and a real local database file. The master data and report editors, and the shared save and
// delete paths of the editor base with a small vehicle editor of this test.

#include "await.h"
#include "fake_ui_port.h"
#include "local_database_fixture.h"
#include "operation_fixtures.h"
#include "screen_fixture.h"
#include "test_server.h"

#include "clock_helper.h"
#include "data_edit_page.h"
#include "debug_helper.h"
#include "editor_page_controller.h"
#include "http_helper.h"
#include "local_database_helper.h"
#include "operation_engine_model.h"
#include "record_writer.h"
#include "report_edit_page.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include "user_helper.h"

#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

using devserver::RecordedRequest;

using Texts = QList<std::pair<QString, QString>>;

namespace {

// The moment the tests take as the present; init sets the app's clock to it.
const QDateTime now(QDate(2026, 12, 15), QTime(14, 7), Qt::LocalTime);
const QString operationId = u"op-1"_s;

// The server operation the editors work on, with a report, a district and a message.
QJsonObject storedOperation()
{
    // Number 7 and the year of the date appear in the page titles as "2026/007".
    QJsonObject json = serverOperation(operationId, u"0"_s, 7, now.date());
    json.insert(u"eoortsteil"_s, u"Altstadt"_s);
    json.insert(u"meldung"_s, u"Rauch aus Fenster"_s);
    json.insert(u"bemerkung"_s, u"Alter Bericht"_s);
    return json;
}

// Its local copy as the reports list made it.
LocalOperation localCopy()
{
    // Built anew on each call, so a test can change its copy without touching what another call
    // returns.
    return Operation::fromJson(storedOperation()).createLocalOperation();
}

// Opens the data editor for "data" and the report editor for any other kind. The arguments are set
// here as well, so the returned form is already filled with the operation's values.
std::unique_ptr<EditorPageController> openEditor(const QString &kind, const LocalOperation &operation)
{
    std::unique_ptr<EditorPageController> editor;
    if (kind == u"data")
        editor = std::make_unique<DataEditPageController>();
    else
        editor = std::make_unique<ReportEditPageController>();
    editor->setArguments({{u"operation"_s, QVariant::fromValue(operation)}});
    return editor;
}

// Looks the operation up in the local database. A failed load counts as an empty list, so nullopt
// means either that the load failed or that no operation has this id.
std::optional<LocalOperation> storedLocally(const QString &id)
{
    // value_or returns a list of its own, which lives as long as the loop; the awaited temporary
    // may go before that.
    for (const LocalOperation &operation : await(loadLocalOperations()).value_or(QList<LocalOperation>())) {
        if (operation.id == id)
            return operation;
    }
    return std::nullopt;
}

// Reads a value by its local column name. An unknown name gives an invalid QVariant, which reads
// as an empty string, so a misspelt column looks like an empty one.
QVariant column(const LocalOperation &operation, const QString &name)
{
    for (const auto &[key, value] : operation.toMap()) {
        if (key == name)
            return value;
    }
    return QVariant();
}

// A vehicle editor on the editor base: it saves the crew of the vehicle it edits and deletes it.
class EngineEditor : public EditorPageController {
public:
    // One number field is enough to drive the base's save and delete. The key "engine" is the
    // argument under which engineArguments passes the vehicle, and "Fahrzeug" is the word that the
    // page title begins with.
    EngineEditor() : EditorPageController({{u"besatzung"_s, u"Besatzung"_s, FormField::Number}}, nullptr)
    {
        setRecordKind(recordKind<OperationEngine>(u"engine"_s, u"Fahrzeug"_s, URLType::operationEngines));
    }

    // What refusal() answers: no value lets the save go on, an empty string stops it silently, and
    // a text stops it and is shown as an error toast.
    std::optional<QString> refused;
    // By default the save shows the overlay and the toasts; saveModes sets the other modes.
    SaveMode mode = SaveMode::shown;
    // Set: "Löschen" is offered whether a record is edited or not, and deletes nothing of the server's.
    std::optional<bool> deletable;
    // Set at the end of erase(), so a test can tell that the editor's own erase ran even though no
    // request was sent.
    bool erased = false;

    // Without an override the base decides, which offers deletion for an edited record.
    bool canDelete() const override { return deletable.value_or(EditorPageController::canDelete()); }

protected:
    // The tags begin the log entry of a failure; the tests search the log for "engine save 1: "
    // and "engine delete 1: ".
    QString saveTag() const override { return u"engine save 1"_s; }
    QString deleteTag() const override { return u"engine delete 1"_s; }
    std::optional<QString> refusal() const override { return refused; }
    SaveMode saveMode() const override { return mode; }

    // Turns the form text into a number, starts the PATCH and returns the vehicle's id, which the
    // base hands to the opener as the result of the closed page.
    QCoro::Task<QVariant> submit() override
    {
        const QString id = editedId().value_or(QString());
        const JsonParams body{{u"besatzung"_s, text(u"besatzung"_s).toInt()}};
        QCoro::Task<void> saving = saveCrew(id, body);
        // Without waiting, the write is passed to launch and submit returns at once, so the page
        // closes before the server has the change. Otherwise submit waits, and a failed request
        // reaches the base as a failed save.
        if (mode == SaveMode::withoutWaiting)
            launch(std::move(saving));
        else
            co_await std::move(saving);
        co_return QVariant(id);
    }

    // Static and with parameters by value: the coroutine keeps its own id and body and uses
    // nothing of the editor, so a launched write can outlive the closed page.
    static QCoro::Task<void> saveCrew(QString id, JsonParams body)
    {
        co_await patchRecord(URLType::operationEngines, std::move(id), std::move(body));
    }

    QCoro::Task<void> erase() override
    {
        // Any value in deletable, not only true, keeps the base from sending the DELETE. If the
        // base's erase fails, the line that sets erased is not reached.
        if (!deletable)
            co_await EditorPageController::erase();
        erased = true;
    }
};

// The arguments of the vehicle editor: the operation and, when editing, the vehicle "eng-1".
QVariantMap engineArguments(const LocalOperation &operation, bool editing)
{
    QVariantMap arguments{{u"operation"_s, QVariant::fromValue(operation)}};
    // The presence of "engine" decides between editing and adding; without it editing() is false.
    if (editing) {
        OperationEngine engine;
        engine.id = u"eng-1"_s;
        engine.operationId = operation.id;
        arguments.insert(u"engine"_s, QVariant::fromValue(engine));
    }
    return arguments;
}

}  // namespace

class TestEditorPages : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScreenFixture> m_fixture;
    // Points into m_fixture, which owns the server; set once in initTestCase.
    TestServer *m_server = nullptr;
    // Fetched again in each init after the reset, so a test must not keep the port of an earlier
    // one.
    std::shared_ptr<FakeUiPort> m_ui;

    devserver::DevServer &server() { return m_server->server(); }

private slots:
    // The server is started once for the whole class. init brings its records, routes and request
    // list back to a known state before each test.
    void initTestCase()
    {
        m_fixture = std::make_unique<ScreenFixture>();
        m_server = &m_fixture->testServer();
    }

    // Runs before each test function and before each row of its data, so the rows do not see each
    // other's changes.
    void init()
    {
        // First, because the UI port is taken from the fixture after its reset. A failure here
        // makes Qt Test skip the test function.
        QVERIFY(m_fixture->reset());
        m_ui = m_fixture->uiPort();
        setCurrentDateTime(now);
        server().removeRecords(u"operations"_s);
        server().removeRecords(u"subcases"_s);
        server().removeRecords(u"operation-engines"_s);
        server().putRecord(u"operations"_s, storedOperation());
        // The empty route takes away a failure that an earlier test set with failWith500;
        // failedSave uses the same call to let its second attempt through.
        server().setRoute(u"PATCH"_s, u"operations/"_s + operationId, {});
        server().setRoute(u"GET"_s, u"subcases"_s, {});
        server().setRoute(u"DELETE"_s, u"operation-engines/eng-1"_s, {});
        // Last, so that the counts from requestsWith start at zero for the test.
        server().clearRequests();
    }

    void titles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("data") << "data"
                              << "Stammdaten bearbeiten: 2026/007: Brand Wohnung - Dokumentation";
        QTest::newRow("report") << "report"
                                << "Bericht schreiben: 2026/007: Brand Wohnung - Dokumentation";
    }

    void titles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        const auto editor = openEditor(kind, localCopy());
        QCOMPARE(editor->title(), title);
        // The operation alone does not count as an edited record, so editing() is false although
        // the form is filled from it.
        QVERIFY(!editor->editing());
    }

    // The form starts with the operation's values; the body carries all nine keys in the order
    // of the form, also the empty and the unchanged ones.
    void dataSave_data()
    {
        // The edits are applied in turn with setValue. The body is kept as bytes because the order
        // of its keys is part of the check.
        QTest::addColumn<Texts>("edits");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("unchanged") << Texts{}
                                   << QByteArray(R"({"objektname":"Wohnhaus","eoplz":"21335","eoort":"Lüneburg",)"
                                                 R"("eostrasse":"Hauptstraße","eohausnummer":"12","eoortsteil":"Altstadt",)"
                                                 R"("aaoalarmstichwort":"Brand Wohnung","aaoalarmkuerzel":"B2",)"
                                                 R"("meldung":"Rauch aus Fenster"})");
        // eoort is the one field not edited, and it is still expected in the body with its old
        // value "Lüneburg".
        QTest::newRow("edited and emptied")
            << Texts{{"objektname", ""},        {"eoplz", "21339"},
                     {"eostrasse", "Am Sande"}, {"eohausnummer", "1a"},
                     {"eoortsteil", ""},        {"aaoalarmstichwort", "Brand Dach"},
                     {"aaoalarmkuerzel", "B3"}, {"meldung", "Dachstuhl in Vollbrand"}}
            << QByteArray(R"({"objektname":"","eoplz":"21339","eoort":"Lüneburg","eostrasse":"Am Sande",)"
                          R"("eohausnummer":"1a","eoortsteil":"","aaoalarmstichwort":"Brand Dach","aaoalarmkuerzel":"B3",)"
                          R"("meldung":"Dachstuhl in Vollbrand"})");
    }

    void dataSave()
    {
        QFETCH(Texts, edits);
        QFETCH(QByteArray, body);
        TemporaryLocalDatabase database;
        const LocalOperation original = localCopy();
        // The local copy has to be there first, so that the save is seen to update it.
        await(insertLocalOperation(original));
        const auto editor = openEditor(u"data"_s, original);
        QCOMPARE(editor->values().size(), 9);
        for (const auto &[key, text] : edits)
            editor->setValue(key, text);

        await(editor->saveRecord());

        const QList<RecordedRequest> patches = m_server->requestsWith(u"PATCH"_s);
        QCOMPARE(patches.size(), 1);
        QCOMPARE(patches.first().path, u"operations/op-1"_s);
        // Compared as bytes, so a changed key order or a dropped empty field fails, which a
        // comparison of parsed objects would miss in the case of the order.
        QCOMPARE(patches.first().body, body);
        // Parsed again only to compare value by value, with the server's record here and with the
        // local columns below.
        const QJsonObject sent = QJsonDocument::fromJson(body).object();
        const QJsonObject stored = server().record(u"operations"_s, operationId).value();
        for (auto it = sent.begin(); it != sent.end(); ++it)
            QCOMPARE(stored.value(it.key()), it.value());

        // The overlay is gone before the toast appears, and the page closes last.
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Success, UiKind::Pop}));
        QCOMPARE(m_ui->calls.at(0).texts, QStringList{u"Speichern..."_s});
        QCOMPARE(m_ui->calls.at(2).texts, QStringList{u"Gespeichert"_s});

        // The result and the local copy are the operation with the new texts.
        const LocalOperation result = m_ui->callsOf(UiKind::Pop).first().result.value<LocalOperation>();
        const std::optional<LocalOperation> local = storedLocally(operationId);
        QVERIFY(local);
        QCOMPARE(local->toMap(), result.toMap());
        // Local column names beside the server's keys. Two are easily mixed up: comment holds
        // "meldung", while comment2 holds "eoortsteil".
        const QList<std::pair<QString, QString>> columns{
            {"object_name", "objektname"},
            {"zip", "eoplz"},
            {"city", "eoort"},
            {"street", "eostrasse"},
            {"streetnumber", "eohausnummer"},
            {"comment2", "eoortsteil"},
            {"subcase", "aaoalarmstichwort"},
            {"subcase_number", "aaoalarmkuerzel"},
            {"comment", "meldung"},
        };
        for (const auto &[name, key] : columns)
            QCOMPARE(column(result, name).toString(), sent.value(key).toString());
        // The data editor has no report field, so the report must come through the save unchanged.
        QCOMPARE(column(result, u"report"_s).toString(), u"Alter Bericht"_s);
        QVERIFY(result.onlineId == operationId);
        QCOMPARE(result.number, 7);
        QCOMPARE(getLogMessages(), QString());
    }

    // Only the text is sent, as typed; the result is a fresh copy of the operation with it.
    void reportSave_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("text") << u"Brand gelöscht, Übergabe an Polizei"_s
                              << QByteArray(R"({"bemerkung":"Brand gelöscht, Übergabe an Polizei"})");
        // Blanks are neither trimmed nor taken as an empty report.
        QTest::newRow("only blanks") << u"   "_s << QByteArray(R"({"bemerkung":"   "})");
        // The text holds a real line break. In the raw string of the body, \n is two characters,
        // the JSON escape of that break.
        QTest::newRow("lines") << u"Zeile 1\nZeile 2"_s << QByteArray(R"({"bemerkung":"Zeile 1\nZeile 2"})");
    }

    void reportSave()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, body);
        TemporaryLocalDatabase database;
        LocalOperation original = localCopy();
        // Inserted before the changes below, so the stored row does not have them; they exist only
        // in the copy given to the editor.
        await(insertLocalOperation(original));
        original.end = now.addSecs(3600);  // as the finishing road may have left it in the view
        original.torvelEmail = u"leitung@altenbrueck.example"_s;
        original.taskForce = true;
        const auto editor = openEditor(u"report"_s, original);
        QCOMPARE(editor->values(), (QVariantMap{{u"bemerkung"_s, u"Alter Bericht"_s}}));
        editor->setValue(u"bemerkung"_s, text);

        await(editor->saveRecord());

        const QList<RecordedRequest> patches = m_server->requestsWith(u"PATCH"_s);
        QCOMPARE(patches.size(), 1);
        QCOMPARE(patches.first().path, u"operations/op-1"_s);
        QCOMPARE(patches.first().body, body);
        const QJsonObject stored = server().record(u"operations"_s, operationId).value();
        QCOMPARE(stored.value(u"bemerkung"_s).toString(), text);
        // The PATCH carries one key, so the other fields of the server's record stay as they were.
        QCOMPARE(stored.value(u"aaoalarmstichwort"_s).toString(), u"Brand Wohnung"_s);
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Success, UiKind::Pop}));

        LocalOperation expected = original;
        expected.report = text;
        // The server's operation has no end yet. The result is built like a fresh local copy, so
        // the end set in the view must not find its way into the result or the database.
        expected.end.reset();
        const LocalOperation result = m_ui->callsOf(UiKind::Pop).first().result.value<LocalOperation>();
        QCOMPARE(result.toMap(), expected.toMap());
        // expected still carries the e-mail and the taskForce flag, yet the maps above are equal:
        // toMap leaves both out, so they need checks of their own.
        QCOMPARE(result.torvelEmail, QString());
        QVERIFY(!result.taskForce);
        QCOMPARE(storedLocally(operationId)->toMap(), expected.toMap());
    }

    void failedSave_data()
    {
        // The same field under both names: "key" is the form's and the server's, "localColumn" the
        // one in the local database.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("localColumn");
        QTest::addColumn<QString>("tag");
        QTest::newRow("data") << "data"
                              << "aaoalarmstichwort"
                              << "subcase"
                              << "operation data save 1";
        QTest::newRow("report") << "report"
                                << "bemerkung"
                                << "report"
                                << "operation report save 1";
    }

    // The local copy is written before the request, so it holds the new text also when the
    // server refused it; the page stays open with what was entered.
    void failedSave()
    {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        QFETCH(QString, localColumn);
        QFETCH(QString, tag);
        TemporaryLocalDatabase database;
        await(insertLocalOperation(localCopy()));
        m_fixture->failWith500(u"PATCH"_s, u"operations/"_s + operationId);
        // Read before the save, to show afterwards that the refused request left the server's
        // record alone.
        const QString before = server().record(u"operations"_s, operationId)->value(key).toString();

        const auto editor = openEditor(kind, localCopy());
        editor->setValue(key, u"Neu geschrieben"_s);
        await(editor->saveRecord());

        // Exactly one request: a refused save is not repeated by itself.
        QCOMPARE(m_server->requestsWith(u"PATCH"_s).size(), 1);
        QCOMPARE(server().record(u"operations"_s, operationId)->value(key).toString(), before);
        QCOMPARE(column(storedLocally(operationId).value(), localColumn).toString(), u"Neu geschrieben"_s);
        // No Pop: after a failure the page has to stay, or the entered text would be lost to the
        // user.
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Error}));
        QCOMPARE(m_ui->callsOf(UiKind::Error).first().texts, QStringList{u"Fehler beim Speichern"_s});
        // The multiline option lets ^ match at the start of any log line, so the tag must open its
        // entry and the status 500 must follow on the same line.
        QVERIFY2(getLogMessages().contains(QRegularExpression(u"^"_s + tag + u": .*500"_s, QRegularExpression::MultilineOption)),
                 qPrintable(getLogMessages()));
        QCOMPARE(editor->text(key), u"Neu geschrieben"_s);

        // Saving again sends the text again.
        server().setRoute(u"PATCH"_s, u"operations/"_s + operationId, {});
        // Emptied so that the list below shows the second attempt alone.
        m_ui->calls.clear();
        await(editor->saveRecord());
        QCOMPARE(server().record(u"operations"_s, operationId)->value(key).toString(), u"Neu geschrieben"_s);
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Success, UiKind::Pop}));
    }

    void localOperationSavesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("key");
        QTest::newRow("data") << "data"
                              << "aaoalarmstichwort";
        QTest::newRow("report") << "report"
                                << "bemerkung";
    }

    void localOperationSavesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        TemporaryLocalDatabase database;
        // Turns the copy into an operation that exists only on this device: an id of its own, no
        // online id and the local flag set.
        LocalOperation device = localCopy();
        device.id = u"device-1"_s;
        device.onlineId.reset();
        device.isLocal = true;
        await(insertLocalOperation(device));

        const auto editor = openEditor(kind, device);
        editor->setValue(key, u"Neu geschrieben"_s);
        await(editor->saveRecord());

        // Not even the overlay appears and the page is not closed; the save ends before any of its
        // visible steps.
        QVERIFY(m_ui->calls.isEmpty());
        QVERIFY(m_server->requestsWith(u"PATCH"_s).isEmpty());
        QCOMPARE(storedLocally(u"device-1"_s)->toMap(), device.toMap());
    }

    // Entries in the server's order (by abbreviation); a failed load leaves the list empty and
    // is logged once, by the loader.
    void subcasePickList()
    {
        // Stored in the opposite order to the one expected, so a list in the order of insertion
        // would fail.
        server().putRecord(u"subcases"_s, QJsonObject{{"id", "sc-2"}, {"kuerzel", "B2"}, {"stichwort", "Brand Wohnung"}});
        server().putRecord(u"subcases"_s, QJsonObject{{"id", "sc-1"}, {"kuerzel", "B1"}, {"stichwort", "Brand klein"}});
        DataEditPageController editor;
        // Attached before setArguments, because that call starts the load whose end the spy waits
        // for.
        QSignalSpy changed(&editor, &FormController::offersChanged);
        editor.setArguments({{u"operation"_s, QVariant::fromValue(localCopy())}});
        QTRY_COMPARE(changed.size(), 1);
        // The value is the abbreviation that goes into the field; the title adds the keyword in
        // brackets for the reader.
        const QVariantList expected{
            QVariantMap{{"value", "B1"}, {"title", "B1 (Brand klein)"}},
            QVariantMap{{"value", "B2"}, {"title", "B2 (Brand Wohnung)"}},
        };
        QCOMPARE(editor.offers().value(u"aaoalarmkuerzel"_s).toList(), expected);

        m_fixture->failWith500(u"GET"_s, u"subcases"_s);
        // Gets no arguments, so the awaited call is its only load and the log count of 1 below is
        // exact.
        DataEditPageController failing;
        await(failing.loadSubcases());
        QVERIFY(failing.offers().value(u"aaoalarmkuerzel"_s).toList().isEmpty());
        QCOMPARE(getLogMessages().count(u"subcases 1: "_s), 1);
        QVERIFY(m_ui->calls.isEmpty());
    }

    // Only declared fields take values: an undeclared key is refused with a warning and a log
    // entry. A required field left empty stops the save with its own message (no silent stop, no
    // request); the next change of the value takes the message away.
    void declaredFields()
    {
        const auto editor = openEditor(u"data"_s, localCopy());
        // Has to be announced before the call that warns. It also makes the test fail if the
        // warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"kein Feld \"stichwort\" deklariert"_s));
        editor->setValue(u"stichwort"_s, u"B3"_s);
        QVERIFY(!editor->values().contains(u"stichwort"_s));
        QVERIFY(getLogMessages().startsWith(u"form: "_s));

        editor->setValue(u"aaoalarmstichwort"_s, QString());
        editor->setValue(u"aaoalarmkuerzel"_s, QString());
        await(editor->saveRecord());
        // Both empty fields are reported in one go, each under its own key.
        QCOMPARE(editor->errors(), (QVariantMap{{u"aaoalarmstichwort"_s, u"Geben Sie ein Stichwort ein"_s},
                                                {u"aaoalarmkuerzel"_s, u"Wählen Sie ein AAO Stichwort aus"_s}}));
        QVERIFY(m_ui->calls.isEmpty());
        QVERIFY(m_server->requestsWith(u"PATCH"_s).isEmpty());

        editor->setValue(u"aaoalarmstichwort"_s, u"Brand"_s);
        // Only the changed field loses its message; the other one is still empty and keeps its
        // own.
        QCOMPARE(editor->errors().keys(), QStringList{u"aaoalarmkuerzel"_s});
    }

    // The report's local copy keeps exactly the fields a local copy of the server's operation
    // keeps, with the report replaced.
    void reportCopyKeepsTheLocalFields()
    {
        Operation operation = Operation::fromJson(serverOperation(u"op-9"_s, u"0"_s, 9, QDate(2026, 12, 15)));
        // Values set on the server's operation before copying, to see which of them the local copy
        // takes over.
        operation.end = QDateTime(QDate(2026, 12, 15), QTime(12, 0));
        operation.torvelEmail = u"stab@example.org"_s;
        operation.leaderFirstName = u"Jana"_s;
        const LocalOperation copy = operation.createLocalOperation();
        // Called without an editor or a server: withReport is static and works on the copy alone.
        const LocalOperation written = ReportEditPageController::withReport(copy, u"Neuer Bericht"_s);
        LocalOperation expected = copy;
        expected.report = u"Neuer Bericht"_s;
        QCOMPARE(written.toMap(), expected.toMap());
        QCOMPARE(written.torvelEmail, QString());
    }

    // Without the server the report is saved on the device and the editor closes with it; nothing
    // is sent. The operation's data, which only the server keeps for good, are not saved.
    void reportSavedOfflineOnTheDevice()
    {
        TemporaryLocalDatabase database;
        await(insertLocalOperation(localCopy()));
        auto editor = openEditor(u"report"_s, localCopy());
        editor->setValue(ReportEditPageController::key, u"Offline geschrieben"_s);
        setServerOffline(true);
        server().clearRequests();
        await(editor->saveRecord());
        // The same sequence as a save with the server, so the user sees no difference.
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Success, UiKind::Pop}));
        QCOMPARE(m_ui->callsOf(UiKind::Pop).first().result.value<LocalOperation>().report, u"Offline geschrieben"_s);
        QCOMPARE(await(loadLocalOperations())->first().report, u"Offline geschrieben"_s);
        QVERIFY(m_server->requestsWith(u"PATCH"_s).isEmpty());

        // The data go to the server with the copy: offline neither is changed, and the toast
        // says why.
        m_ui->calls.clear();
        auto data = openEditor(u"data"_s, localCopy());
        data->setValue(u"meldung"_s, u"Nachalarmierung"_s);
        await(data->saveRecord());
        // No overlay this time: the save is refused before it starts, and the page stays open.
        QCOMPARE(m_ui->kinds(), UiKinds{UiKind::Error});
        QCOMPARE(m_ui->calls.first().texts, QStringList{u"Ohne Verbindung zum Server nicht verfügbar"_s});
        // "meldung" is kept in the local comment column, which must still hold the text from
        // before the edit.
        QCOMPARE(await(loadLocalOperations())->first().comment, localCopy().comment);
        // Back online for the tests that follow.
        setServerOffline(false);
    }

    // A page closed while its save runs: the save completes, the page below is not closed.
    void closingWhileSaving()
    {
        TemporaryLocalDatabase database;
        await(insertLocalOperation(localCopy()));
        auto editor = openEditor(u"data"_s, localCopy());
        editor->setValue(u"meldung"_s, u"Nachalarmierung"_s);
        // save() is not awaited, so the editor is destroyed in the next line while its coroutine
        // is still running.
        editor->save();
        editor.reset();

        QTRY_COMPARE(server().record(u"operations"_s, operationId)->value(u"meldung"_s).toString(), u"Nachalarmierung"_s);
        QTRY_VERIFY(!m_ui->isLoadingShown());
        // Gives a wrongly sent Pop time to arrive; without the wait its absence would prove
        // little.
        QTest::qWait(50);
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Success}));
        QCOMPARE(getLogMessages(), QString());
    }

    void refusal_data()
    {
        // A QVariant can tell three cases apart: invalid for no refusal, valid with an empty
        // string for a silent one, and valid with a text for a toast.
        QTest::addColumn<QVariant>("refused");  // no value: the save goes on
        QTest::addColumn<UiKinds>("kinds");
        QTest::addColumn<int>("crew");
        // The record starts with a crew of 6 and the form asks for 9, so 9 means written and 6
        // means left alone.
        QTest::newRow("goes on") << QVariant() << UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Success, UiKind::Pop} << 9;
        QTest::newRow("silent") << QVariant(QString()) << UiKinds{} << 6;
        QTest::newRow("toast") << QVariant(u"Bitte überprüfen Sie die Zeiten des Fahrzeuges"_s) << UiKinds{UiKind::Error} << 6;
    }

    void refusal()
    {
        QFETCH(QVariant, refused);
        QFETCH(UiKinds, kinds);
        QFETCH(int, crew);
        server().putRecord(u"operation-engines"_s, QJsonObject{{"id", "eng-1"}, {"einsatz", operationId}, {"besatzung", 6}});
        EngineEditor editor;
        editor.setArguments(engineArguments(localCopy(), true));
        QCOMPARE(editor.title(), u"Fahrzeug bearbeiten: 2026/007: Brand Wohnung - Dokumentation"_s);
        // Otherwise refused keeps its nullopt, which is the case "goes on".
        if (refused.isValid())
            editor.refused = refused.toString();
        editor.setValue(u"besatzung"_s, u"9"_s);

        await(editor.saveRecord());
        QCOMPARE(m_ui->kinds(), kinds);
        QCOMPARE(server().record(u"operation-engines"_s, u"eng-1"_s)->value(u"besatzung"_s).toInt(), crew);
        if (kinds == UiKinds{UiKind::Error})
            QCOMPARE(m_ui->calls.first().texts, QStringList{refused.toString()});
        // The id returned by submit reaches the opener as the page's result.
        if (!refused.isValid())
            QCOMPARE(m_ui->callsOf(UiKind::Pop).first().result, QVariant(u"eng-1"_s));
    }

    void deleting_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<UiKinds>("kinds");
        QTest::addColumn<bool>("deleted");
        // A deletion closes the page without a success toast, unlike a save.
        QTest::newRow("confirmed") << true << true << false
                                   << UiKinds{UiKind::Confirm, UiKind::Loading, UiKind::Dismiss, UiKind::Pop} << true;
        QTest::newRow("declined") << true << false << false << UiKinds{UiKind::Confirm} << false;
        QTest::newRow("failed") << true << true << true
                                << UiKinds{UiKind::Confirm, UiKind::Loading, UiKind::Dismiss, UiKind::Error} << false;
        // Not even the prompt appears, although the answer prepared for it is yes.
        QTest::newRow("adding: nothing to delete") << false << true << false << UiKinds{} << false;
    }

    // An editor of no server record may offer "Löschen" all the same: the prompt, its own
    // erase, the page closes; the server's record is untouched.
    void deletingWhatTheEditorSays()
    {
        server().putRecord(u"operation-engines"_s, QJsonObject{{"id", "eng-1"}, {"einsatz", operationId}, {"besatzung", 6}});
        m_ui->confirmAnswers = {true};
        EngineEditor editor;
        editor.deletable = true;
        editor.setArguments(engineArguments(localCopy(), false));
        QVERIFY(!editor.editing());
        // Read through the property system, the way QML sees it, and it must give the overridden
        // answer.
        QVERIFY(editor.property("canDelete").toBool());
        await(editor.deleteRecord());
        QVERIFY(editor.erased);
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Confirm, UiKind::Loading, UiKind::Dismiss, UiKind::Pop}));
        QVERIFY(server().record(u"operation-engines"_s, u"eng-1"_s).has_value());
        QVERIFY(m_server->requestsWith(u"DELETE"_s).isEmpty());
    }

    void saveModes_data()
    {
        // The mode travels as an int and is cast back to SaveMode in saveModes.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<UiKinds>("kinds");
        using Mode = EditorPageController::SaveMode;
        QTest::newRow("quiet") << int(Mode::quiet) << false << UiKinds{UiKind::Pop};
        // The user sees nothing of this failure; the log entry checked at the end of saveModes is
        // its only trace besides the open page.
        QTest::newRow("quiet, failing: nothing shown, the page stays") << int(Mode::quiet) << true << UiKinds{};
        QTest::newRow("without waiting") << int(Mode::withoutWaiting) << false << UiKinds{UiKind::Pop};
    }

    // Without overlay and toasts; or closed at once while the write goes on.
    void saveModes()
    {
        QFETCH(int, mode);
        QFETCH(bool, fails);
        QFETCH(UiKinds, kinds);
        server().putRecord(u"operation-engines"_s, QJsonObject{{"id", "eng-1"}, {"einsatz", operationId}, {"besatzung", 6}});
        if (fails)
            m_fixture->failWith500(u"PATCH"_s, u"operation-engines/eng-1"_s);
        EngineEditor editor;
        editor.mode = EditorPageController::SaveMode(mode);
        editor.setArguments(engineArguments(localCopy(), true));
        editor.setValue(u"besatzung"_s, u"9"_s);
        await(editor.saveRecord());
        QCOMPARE(m_ui->kinds(), kinds);
        // A lambda, because QTRY_COMPARE evaluates it again and again and has to read the server's
        // record afresh each time.
        const auto crew = [&] { return server().record(u"operation-engines"_s, u"eng-1"_s)->value(u"besatzung"_s).toInt(); };
        if (editor.mode == EditorPageController::SaveMode::withoutWaiting) {
            // Closed before the server has the change, which arrives all the same.
            QCOMPARE(crew(), 6);
            QTRY_COMPARE(crew(), 9);
        } else {
            QCOMPARE(crew(), fails ? 6 : 9);
        }
        // A quiet save hides the failure from the user but still logs it under the editor's tag.
        QCOMPARE(getLogMessages().contains(u"engine save 1: "_s), fails);
    }

    void deleting()
    {
        QFETCH(bool, editing);
        QFETCH(bool, confirmed);
        QFETCH(bool, fails);
        QFETCH(UiKinds, kinds);
        QFETCH(bool, deleted);
        server().putRecord(u"operation-engines"_s, QJsonObject{{"id", "eng-1"}, {"einsatz", operationId}, {"besatzung", 6}});
        if (fails)
            m_fixture->failWith500(u"DELETE"_s, u"operation-engines/eng-1"_s);
        // The answer the fake port gives to the prompt; nobody is asked when adding.
        m_ui->confirmAnswers = {confirmed};
        EngineEditor editor;
        editor.setArguments(engineArguments(localCopy(), editing));
        QCOMPARE(editor.editing(), editing);

        await(editor.deleteRecord());

        QCOMPARE(m_ui->kinds(), kinds);
        QCOMPARE(server().record(u"operation-engines"_s, u"eng-1"_s).has_value(), !deleted);
        // A DELETE that the server refuses is recorded too, so the "failed" row also expects one
        // request. Declining or adding sends none.
        QCOMPARE(m_server->requestsWith(u"DELETE"_s).size(), editing && confirmed ? 1 : 0);
        if (!kinds.isEmpty()) {
            QCOMPARE(
                m_ui->calls.first().texts,
                (QStringList{u"Löschen?"_s, u"Sind Sie sicher, dass Sie diesen Eintrag löschen möchten?"_s, u"Nein"_s, u"Ja"_s}));
        }
        if (kinds.contains(UiKind::Loading))
            QCOMPARE(m_ui->callsOf(UiKind::Loading).first().texts, QStringList{u"Löschen..."_s});
        // The result of a deletion is invalid, whereas a save returns the id, so the opener can
        // tell the two apart.
        if (deleted)
            QVERIFY(!m_ui->callsOf(UiKind::Pop).first().result.isValid());
        if (fails) {
            QCOMPARE(m_ui->callsOf(UiKind::Error).first().texts, QStringList{u"Fehler beim Löschen"_s});
            QVERIFY2(
                getLogMessages().contains(QRegularExpression(u"^engine delete 1: .*500"_s, QRegularExpression::MultilineOption)),
                qPrintable(getLogMessages()));
        } else {
            QCOMPARE(getLogMessages(), QString());
        }
        // Holds in each row, also after the failure: the overlay must not stay over the open page.
        QVERIFY(!m_ui->isLoadingShown());
    }
};

QTEST_MAIN(TestEditorPages)
#include "tst_editor_pages.moc"
