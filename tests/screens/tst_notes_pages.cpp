// The notes of an operation and the editor of an operation made on the device, through their
// controllers with the scripted UI port, on a real local database file and, for the notes read
// from the server (Windows), against the development server.

#include "await.h"
#include "local_database_fixture.h"
#include "operation_fixtures.h"
#include "screen_fixture.h"

#include "clock_helper.h"
#include "debug_helper.h"
#include "local_database_helper.h"
#include "local_logs_page.h"
#include "local_operation_edit_page.h"
#include "log_sync_page.h"
#include "operation_show_page.h"
#include "sync_helper.h"

#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

const QDateTime written(QDate(2026, 12, 15), QTime(14, 7), Qt::LocalTime);
const QDateTime changed(QDate(2026, 12, 15), QTime(15, 30), Qt::LocalTime);

LocalOperation deviceOperation()
{
    LocalOperation operation;
    operation.id = u"lokal-1"_s;
    operation.isLocal = true;
    operation.begin = written.addSecs(-3600);
    operation.end = written;
    operation.year = 2026;
    operation.subcase = u"Ölspur"_s;
    operation.subcaseNumber = u"TH Öl"_s;
    operation.street = u"Hafenstraße"_s;
    operation.streetNumber = u"4"_s;
    operation.zip = u"29451"_s;
    operation.city = u"Altenbrück"_s;
    operation.report = u"Bindemittel ausgebracht"_s;
    operation.leaderFirstName = u"Katrin"_s;
    operation.leaderLastName = u"Weber"_s;
    return operation;
}

QVariantMap withOperation(const LocalOperation &operation)
{
    return {{u"operation"_s, QVariant::fromValue(operation)}};
}

QList<LocalOperationLog> notesOf(const QString &operationId, bool includeDeleted = false)
{
    return await(loadLocalOperationLogs(operationId, includeDeleted)).value_or(QList<LocalOperationLog>());
}

QList<LocalOperationLogEntry> entriesOf(const QString &logId)
{
    return await(loadLocalOperationLogEntries(logId)).value_or(QList<LocalOperationLogEntry>());
}

std::optional<LocalOperation> storedOperation(const QString &id)
{
    for (const LocalOperation &operation : await(loadLocalOperations()).value_or(QList<LocalOperation>())) {
        if (operation.id == id)
            return operation;
    }
    return std::nullopt;
}

// The editor saved with the texts; the database has run its statements when this returns.
void saveNote(LocalLogEditPageController &editor, const QString &headline, const QString &content)
{
    editor.setValue(LocalLogEditPageController::headlineKey, headline);
    editor.setValue(LocalLogEditPageController::contentKey, content);
    await(editor.saveRecord());
    // The writes were started, not awaited: a read behind them sees them.
    notesOf(QString());
}

}  // namespace

class TestNotesPages : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> fixture;
    std::unique_ptr<TemporaryLocalDatabase> database;

    FakeUiPort &ui() { return fixture->ui(); }
    devserver::DevServer &server() { return fixture->server(); }

    std::unique_ptr<LocalLogsPageController> notesList(const LocalOperation &operation)
    {
        auto list = std::make_unique<LocalLogsPageController>();
        list->setOperation(QVariant::fromValue(operation));
        await(list->reloadList());
        return list;
    }

    // A note written through the editor, as the plus button opens it.
    LocalOperationLog addNote(const QString &headline, const QString &content)
    {
        LocalLogEditPageController editor;
        editor.setArguments(withOperation(deviceOperation()));
        saveNote(editor, headline, content);
        const QList<LocalOperationLog> notes = notesOf(deviceOperation().id);
        return notes.isEmpty() ? LocalOperationLog() : notes.last();
    }

private slots:
    void initTestCase() { fixture = std::make_unique<ScreenFixture>(); }

    void init()
    {
        QVERIFY(fixture->reset());
        server().removeRecords(u"operation-logs"_s);
        server().removeRecords(u"operation-log-entries"_s);
        database = std::make_unique<TemporaryLocalDatabase>();
        setCurrentDateTime(written);
    }

    void cleanup()
    {
        database.reset();
        qunsetenv("TORVEL_PLATFORM");
    }

    // No notes: an empty list, no failure. A note written in the editor: one note and one entry
    // under the operation, both with new ids, created and changed at the time of writing; the
    // list shows its time, headline and text, and its row opens the editor with note and entries.
    void writingANote()
    {
        auto empty = notesList(deviceOperation());
        QVERIFY(!empty->failed());
        QVERIFY(empty->records().isEmpty());

        LocalLogEditPageController editor;
        editor.setArguments(withOperation(deviceOperation()));
        QCOMPARE(editor.title(), u"Neue Notiz: %1 - Dokumentation"_s.arg(deviceOperation().title()));
        QVERIFY(!editor.canDelete());
        saveNote(editor, u"Lage bei Eintreffen"_s, u"Rauch aus dem Dach"_s);
        QCOMPARE(ui().callsOf(UiKind::Pop).size(), 1);

        const QList<LocalOperationLog> notes = notesOf(deviceOperation().id);
        QCOMPARE(notes.size(), 1);
        const LocalOperationLog note = notes.first();
        QCOMPARE(note.headline, u"Lage bei Eintreffen"_s);
        QCOMPARE(note.created, written);
        QCOMPARE(note.updated, written);
        QCOMPARE(note.id.size(), 36);
        const QList<LocalOperationLogEntry> entries = entriesOf(note.id);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().content, u"Rauch aus dem Dach"_s);
        QCOMPARE(entries.first().title, u"content"_s);
        QCOMPARE(entries.first().operationId, deviceOperation().id);
        QVERIFY(entries.first().id != note.id);

        auto list = notesList(deviceOperation());
        QCOMPARE(list->rows()->rows().size(), 1);
        QCOMPARE(list->rows()->rows().first().lines,
                 (QStringList{u"15.12. 14:07 Uhr"_s, u"Lage bei Eintreffen"_s, u"Rauch aus dem Dach"_s}));
        QVERIFY(list->records().first().opens);
        ui().calls.clear();
        await(list->openRecord(0));
        const UiCall push = ui().callsOf(UiKind::Push).value(0);
        QCOMPARE(push.texts, QStringList{u"/reports/operations/logs/edit"_s});
        QCOMPARE(push.arguments.value(u"log"_s).value<LocalOperationLog>().id, note.id);
        QCOMPARE(push.arguments.value(u"entries"_s).value<QList<LocalOperationLogEntry>>().size(), 1);
    }

    // A changed note keeps its id and creation and takes the time of saving; its entry keeps
    // its id and takes the new text. The entries come as the list pushed them, or as QML hands
    // a list back (single values).
    void changingANote_data()
    {
        QTest::addColumn<bool>("throughQml");
        QTest::addColumn<bool>("withEntry");  // a note that came without an entry gets one
        QTest::newRow("as pushed") << false << true;
        QTest::newRow("through QML") << true << true;
        QTest::newRow("without an entry") << false << false;
    }

    void changingANote()
    {
        QFETCH(bool, throughQml);
        QFETCH(bool, withEntry);
        const LocalOperationLog note = addNote(u"Lage"_s, u"Rauch"_s);
        QList<LocalOperationLogEntry> entries = entriesOf(note.id);
        if (!withEntry) {
            await(deleteFromDatabase(entries.first().id, u"operation_log_entries"_s));
            entries.clear();
        }
        setCurrentDateTime(changed);

        LocalLogEditPageController editor;
        QVariantMap arguments = withOperation(deviceOperation());
        arguments.insert(u"log"_s, QVariant::fromValue(note));
        QVariantList single;
        for (const LocalOperationLogEntry &entry : entries)
            single << QVariant::fromValue(entry);
        arguments.insert(u"entries"_s, throughQml ? QVariant(single) : QVariant::fromValue(entries));
        editor.setArguments(arguments);
        QCOMPARE(editor.title(), u"Notiz bearbeiten: %1 - Dokumentation"_s.arg(deviceOperation().title()));
        QCOMPARE(editor.values().value(LocalLogEditPageController::headlineKey).toString(), u"Lage"_s);
        QCOMPARE(editor.values().value(LocalLogEditPageController::contentKey).toString(), withEntry ? u"Rauch"_s : QString());
        saveNote(editor, u"Lage bei Eintreffen"_s, u"Flammen sichtbar"_s);

        const QList<LocalOperationLog> notes = notesOf(deviceOperation().id);
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes.first().id, note.id);
        QCOMPARE(notes.first().created, written);
        QCOMPARE(notes.first().updated, changed);
        QCOMPARE(notes.first().headline, u"Lage bei Eintreffen"_s);
        const QList<LocalOperationLogEntry> after = entriesOf(note.id);
        QCOMPARE(after.size(), 1);
        if (withEntry)
            QCOMPARE(after.first().id, entries.first().id);
        QCOMPARE(after.first().content, u"Flammen sichtbar"_s);
    }

    // An empty field keeps the editor open with its message and writes nothing.
    void emptyFieldsAreRefused_data()
    {
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        QTest::newRow("no content") << u"Lage"_s << QString() << LocalLogEditPageController::contentKey
                                    << u"Bitte geben Sie einen Inhalt ein"_s;
        QTest::newRow("no headline") << QString() << u"Rauch"_s << LocalLogEditPageController::headlineKey
                                     << u"Bitte geben Sie eine Bezeichnung ein"_s;
    }

    void emptyFieldsAreRefused()
    {
        QFETCH(QString, headline);
        QFETCH(QString, content);
        QFETCH(QString, key);
        QFETCH(QString, message);
        LocalLogEditPageController editor;
        editor.setArguments(withOperation(deviceOperation()));
        saveNote(editor, headline, content);
        QCOMPARE(editor.errors().value(key).toString(), message);
        QVERIFY(ui().callsOf(UiKind::Pop).isEmpty());
        QVERIFY(notesOf(deviceOperation().id, true).isEmpty());
    }

    // "Löschen": after "Ja" the note is gone from the list and kept in the database marked
    // deleted (the synchronisation removes it on the server); after "Nein" nothing changes.
    void deletingANote_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }

    void deletingANote()
    {
        QFETCH(bool, confirmed);
        const LocalOperationLog note = addNote(u"Lage"_s, u"Rauch"_s);
        LocalLogEditPageController editor;
        QVariantMap arguments = withOperation(deviceOperation());
        arguments.insert(u"log"_s, QVariant::fromValue(note));
        editor.setArguments(arguments);
        QVERIFY(editor.canDelete());
        ui().calls.clear();
        ui().confirmAnswers = {confirmed};
        await(editor.deleteRecord());
        notesOf(QString());

        const UiCall question = ui().callsOf(UiKind::Confirm).value(0);
        QCOMPARE(question.texts.mid(0, 2),
                 (QStringList{u"Löschen?"_s, u"Sind Sie sicher, dass Sie diesen Eintrag löschen möchten?"_s}));
        QCOMPARE(ui().callsOf(UiKind::Pop).size(), confirmed ? 1 : 0);
        const QList<LocalOperationLog> kept = notesOf(deviceOperation().id, true);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().deleted, confirmed);
        QCOMPARE(notesList(deviceOperation())->records().size(), confirmed ? 0 : 1);
    }

    // Without a database the list fails with the database's toast and shows nothing.
    void noDatabase()
    {
        database.reset();
        auto list = notesList(deviceOperation());
        QVERIFY(list->failed());
        QCOMPARE(ui().callsOf(UiKind::Error).value(0).texts, QStringList{u"Fehler bei der Verbindung zur Datenbank"_s});
    }

    // On Windows the notes come from the server, each with the text of its own entry, in the
    // server's order; a row opens nothing. A failed request shows "Fehler beim Laden", logs
    // "operation logs 1" and does not leave the overlay up.
    void windowsReadsTheServer()
    {
        qputenv("TORVEL_PLATFORM", "windows");
        const QString id = u"einsatz-7"_s;
        server().removeRecords(u"operation-logs"_s);
        server().removeRecords(u"operation-log-entries"_s);
        const auto note = [&](const QString &noteId, const QString &headline, qint64 created) {
            server().putRecord(u"operation-logs"_s, QJsonObject{{u"id"_s, noteId},
                                                                {u"operation_id"_s, id},
                                                                {u"created"_s, QString::number(created)},
                                                                {u"updated"_s, QString::number(created)},
                                                                {u"headline"_s, headline},
                                                                {u"deleted"_s, 0}});
        };
        const auto entry = [&](const QString &entryId, const QString &noteId, const QString &content) {
            server().putRecord(u"operation-log-entries"_s, QJsonObject{{u"id"_s, entryId},
                                                                       {u"operation_id"_s, id},
                                                                       {u"log_id"_s, noteId},
                                                                       {u"title"_s, u"content"_s},
                                                                       {u"content"_s, content}});
        };
        note(u"n-1"_s, u"Lage"_s, written.toMSecsSinceEpoch());
        note(u"n-2"_s, u"Übergabe"_s, changed.toMSecsSinceEpoch());
        entry(u"e-2"_s, u"n-2"_s, u"An Polizei übergeben"_s);
        entry(u"e-1"_s, u"n-1"_s, u"Rauch aus dem Dach"_s);

        LocalOperation shown = deviceOperation();
        shown.id = id;
        shown.isLocal = false;
        auto list = notesList(shown);
        QVERIFY(!list->failed());
        QCOMPARE(list->rows()->rows().size(), 2);
        QCOMPARE(list->rows()->rows().at(0).lines, (QStringList{u"15.12. 14:07 Uhr"_s, u"Lage"_s, u"Rauch aus dem Dach"_s}));
        QCOMPARE(list->rows()->rows().at(1).lines, (QStringList{u"15.12. 15:30 Uhr"_s, u"Übergabe"_s, u"An Polizei übergeben"_s}));
        QVERIFY(!list->records().at(0).opens);

        ui().calls.clear();
        fixture->failWith500(u"GET"_s, u"operation-log-entries"_s);
        await(list->reloadList());
        QVERIFY(list->failed());
        QCOMPARE(ui().callsOf(UiKind::Error).value(0).texts, QStringList{u"Fehler beim Laden"_s});
        QVERIFY(!ui().isLoadingShown());
        QVERIFY(getLogMessages().contains(u"operation logs 1"_s));
    }

    // The operation editor saves the five texts (only the keyword is required), drops the end
    // and the alarm abbreviation and keeps the rest; the saved copy is the page's result.
    void editingADeviceOperation()
    {
        const LocalOperation operation = deviceOperation();
        await(insertLocalOperation(operation));
        LocalOperationEditPageController editor;
        editor.setArguments(withOperation(operation));
        QCOMPARE(editor.title(), u"Einsatz bearbeiten: %1 - Dokumentation"_s.arg(operation.title()));
        QCOMPARE(editor.values().value(u"subcase"_s).toString(), u"Ölspur"_s);
        QCOMPARE(editor.values().value(u"streetnumber"_s).toString(), u"4"_s);

        editor.setValue(u"subcase"_s, QString());
        await(editor.saveRecord());
        QCOMPARE(editor.errors().value(u"subcase"_s).toString(), u"Bitte geben Sie ein Alarmstichwort ein"_s);
        QVERIFY(ui().callsOf(UiKind::Pop).isEmpty());

        editor.setValue(u"subcase"_s, u"Baum auf Straße"_s);
        for (const QString &key : {u"street"_s, u"streetnumber"_s, u"zip"_s, u"city"_s})
            editor.setValue(key, QString());
        await(editor.saveRecord());
        const QList<UiCall> pops = ui().callsOf(UiKind::Pop);
        QCOMPARE(pops.size(), 1);
        const LocalOperation result = pops.first().result.value<LocalOperation>();
        const std::optional<LocalOperation> stored = storedOperation(operation.id);
        QVERIFY(stored);
        for (const LocalOperation &saved : {result, *stored}) {
            QCOMPARE(saved.subcase, u"Baum auf Straße"_s);
            QCOMPARE(saved.street, QString());
            QCOMPARE(saved.city, QString());
            QCOMPARE(saved.subcaseNumber, QString());
            QVERIFY(!saved.end);
            QVERIFY(saved.isLocal);
            QCOMPARE(saved.begin, operation.begin);
            QCOMPARE(saved.report, operation.report);
            QCOMPARE(saved.leaderLastName, operation.leaderLastName);
        }
    }

    // "Löschen" asks about the operation; after "Ja" it is gone from the device and the editor
    // and the operation view close.
    void deletingADeviceOperation()
    {
        const LocalOperation operation = deviceOperation();
        await(insertLocalOperation(operation));
        LocalOperationEditPageController editor;
        editor.setArguments(withOperation(operation));
        QVERIFY(editor.canDelete());
        ui().confirmAnswers = {true};
        await(editor.deleteRecord());
        QCOMPARE(ui().callsOf(UiKind::Confirm).value(0).texts.value(1),
                 u"Sind Sie sicher, dass Sie diesen Einsatz löschen möchten?"_s);
        QCOMPARE(ui().kinds().last(), UiKind::PopPageAndBelow);
        QVERIFY(ui().callsOf(UiKind::Pop).isEmpty());
        QVERIFY(!storedOperation(operation.id));
    }

    // A note's marker says where it stands: written here, then on the server after a
    // synchronisation, then changed here again; a screen reader reads it with the row.
    void markersFollowTheSynchronisation()
    {
        server().removeRecords(u"operations"_s);
        server().putRecord(u"operations"_s, serverOperation(u"op-s"_s, u"0"_s, 12, written.date()));
        LocalOperation copy = Operation::fromJson(*server().record(u"operations"_s, u"op-s"_s)).createLocalOperation();
        await(insertLocalOperation(copy));
        const auto markerNames = [&] {
            QStringList names;
            for (const RowListModel::Marker &marker : notesList(copy)->rows()->rows().value(0).markers)
                names << marker.name;
            return names;
        };

        LocalLogEditPageController editor;
        editor.setArguments(withOperation(copy));
        saveNote(editor, u"Lage"_s, u"Rauch"_s);
        QCOMPARE(markerNames(), QStringList{u"nur auf diesem Gerät"_s});

        QVERIFY(await(syncOperationToRemoteServer(copy)));
        QCOMPARE(markerNames(), QStringList{u"übermittelt"_s});

        setCurrentDateTime(changed);
        const LocalOperationLog note = notesOf(u"op-s"_s).value(0);
        LocalLogEditPageController change;
        QVariantMap arguments = withOperation(copy);
        arguments.insert(u"log"_s, QVariant::fromValue(note));
        arguments.insert(u"entries"_s, QVariant::fromValue(entriesOf(note.id)));
        change.setArguments(arguments);
        saveNote(change, u"Lage"_s, u"Flammen"_s);
        QCOMPARE(markerNames(), QStringList{u"geändert"_s});

        // A view opened later tells when that synchronisation ended.
        OperationShowPageController view;
        view.setArguments(withOperation(copy));
        view.start();
        QTRY_COMPARE(view.statusText(), u"Zuletzt synchronisiert 14:07"_s);

        const LocalOperationLog conflict(written, u"Lage (Konfliktkopie)"_s, u"n-copy"_s, u"op-s"_s);
        QCOMPARE(logMarkers(conflict, std::nullopt).value(0).name, u"Konfliktkopie"_s);
    }

    // The merge page offers the open and the personnel-closed server operations.
    void mergeOffersOpenOperations()
    {
        server().removeRecords(u"operations"_s);
        server().putRecord(u"operations"_s, serverOperation(u"op-open"_s, u"0"_s, 12, written.date()));
        server().putRecord(u"operations"_s, serverOperation(u"op-closed"_s, u"1"_s, 11, written.date()));
        server().putRecord(u"operations"_s, serverOperation(u"op-written"_s, u"2"_s, 10, written.date()));
        LogSyncPageController page;
        page.setOperation(QVariant::fromValue(deviceOperation()));
        QCOMPARE(page.title(), u"Online Einsatz zuordnen: %1 - Dokumentation"_s.arg(deviceOperation().title()));
        await(page.reloadList());
        QStringList ids;
        for (const ListPageController::ListedRecord &record : page.records())
            ids << record.record.value<Operation>().id;
        ids.sort();
        QCOMPARE(ids, (QStringList{u"op-closed"_s, u"op-open"_s}));

        server().removeRecords(u"operations"_s);
        await(page.reloadList());
        QVERIFY(page.records().isEmpty());
        QVERIFY(!page.failed());
    }

    // The carried note names the address by the parts the device operation has.
    void carriedTextLeavesOutMissingParts_data()
    {
        QTest::addColumn<QString>("street");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("line");  // the address line; empty: none
        QTest::newRow("all") << u"Hafenstraße"_s << u"4"_s << u"29451"_s << u"Altenbrück"_s
                             << u"Adresse: Hafenstraße 4, 29451 Altenbrück"_s;
        QTest::newRow("street and number") << u"Hafenstraße"_s << u"4"_s << QString() << QString() << u"Adresse: Hafenstraße 4"_s;
        QTest::newRow("town only") << QString() << QString() << QString() << u"Altenbrück"_s << u"Adresse: Altenbrück"_s;
        QTest::newRow("blank parts") << u" "_s << QString() << QString() << QString() << QString();
    }

    void carriedTextLeavesOutMissingParts()
    {
        QFETCH(QString, street);
        QFETCH(QString, number);
        QFETCH(QString, zip);
        QFETCH(QString, city);
        QFETCH(QString, line);
        LocalOperation local = deviceOperation();
        local.street = street;
        local.streetNumber = number;
        local.zip = zip;
        local.city = city;
        local.report.clear();
        const QStringList lines = LogSyncPageController::carriedText(local).split(u'\n');
        QCOMPARE(lines.first(), u"Stichwort: Ölspur"_s);
        QCOMPARE(lines.value(1).startsWith(u"Adresse"_s) ? lines.value(1) : QString(), line);
        QCOMPARE(lines.last(), u"Beginn: 15.12.2026 13:07 Uhr"_s);
    }

    // "Ja": the device operation's notes (entries first) and a note with its own data move to
    // the server operation, which is synchronised; then the device operation is gone and the
    // user back at the list. "Nein" changes nothing. Without a database nothing changes either.
    void mergingADeviceOperation_data()
    {
        QTest::addColumn<QString>("answer");  // "Ja", "Nein", "no database", "sync fails"
        QTest::newRow("Ja") << u"Ja"_s;
        QTest::newRow("Ja, the synchronisation fails") << u"sync fails"_s;
        QTest::newRow("Nein") << u"Nein"_s;
        QTest::newRow("no database") << u"no database"_s;
    }

    void mergingADeviceOperation()
    {
        QFETCH(QString, answer);
        const LocalOperation local = deviceOperation();
        await(insertLocalOperation(local));
        addNote(u"Lage"_s, u"Rauch"_s);
        addNote(u"Übergabe"_s, u"An Polizei"_s);
        server().removeRecords(u"operations"_s);
        server().putRecord(u"operations"_s, serverOperation(u"op-open"_s, u"0"_s, 12, written.date()));

        LogSyncPageController page;
        page.setOperation(QVariant::fromValue(local));
        await(page.reloadList());
        QCOMPARE(page.records().size(), 1);
        if (answer == u"no database")
            database->close();
        if (answer == u"sync fails")
            fixture->failWith500(u"GET"_s, u"operation-logs"_s);
        ui().calls.clear();
        ui().confirmAnswers = {answer != u"Nein"};
        await(page.openRecord(0));
        if (answer == u"no database")
            database->open();

        const UiCall question = ui().callsOf(UiKind::Confirm).value(0);
        QCOMPARE(question.texts.value(0), u"Einsatz syncronisieren"_s);
        QCOMPARE(question.texts.value(1), u"Sind Sie sicher, dass Sie diesen lokalen Einsatz Ölspur mit dem gewählten Online "
                                          u"Einsatz 2026/012: Brand Wohnung verschmelzen möchten? Der lokale Einsatz wird "
                                          u"dabei gelöscht."_s);
        const QList<LocalOperationLog> moved = notesOf(u"op-open"_s);
        if (answer == u"sync fails") {
            // The notes are under the server operation (its next synchronisation sends them),
            // the device operation stays for a second try, and so does the page.
            QCOMPARE(moved.size(), 3);
            QVERIFY(notesOf(local.id).isEmpty());
            QVERIFY(storedOperation(local.id));
            QCOMPARE(ui().callsOf(UiKind::Error).value(0).texts, QStringList{u"Fehler beim Synchronisieren"_s});
            QVERIFY(getLogMessages().contains(u"sync 1"_s));
            QVERIFY(ui().callsOf(UiKind::PopPageAndBelow).isEmpty());

            // The second try writes the carried note no second time and completes.
            QVERIFY(fixture->reset());
            ui().confirmAnswers = {true};
            await(page.openRecord(0));
            notesOf(QString());
            QCOMPARE(notesOf(u"op-open"_s).size(), 3);
            QVERIFY(!storedOperation(local.id));
            QCOMPARE(ui().kinds().last(), UiKind::PopPageAndBelow);
            return;
        }
        if (answer != u"Ja") {
            QVERIFY(moved.isEmpty());
            QCOMPARE(notesOf(local.id).size(), 2);
            QVERIFY(storedOperation(local.id));
            QVERIFY(ui().callsOf(UiKind::PopPageAndBelow).isEmpty());
            QCOMPARE(ui().callsOf(UiKind::Error).size(), answer == u"Nein" ? 0 : 1);
            return;
        }
        QCOMPARE(ui().callsOf(UiKind::Success).value(0).texts, QStringList{u"Erfolgreich synchronisiert"_s});
        QCOMPARE(ui().kinds().last(), UiKind::PopPageAndBelow);
        QVERIFY(notesOf(local.id).isEmpty());
        QCOMPARE(moved.size(), 3);
        for (const LocalOperationLog &note : moved) {
            const QList<LocalOperationLogEntry> entries = entriesOf(note.id);
            QCOMPARE(entries.size(), 1);
            QCOMPARE(entries.first().operationId, u"op-open"_s);
        }
        const LocalOperationLog carried = LogSyncPageController::carriedNote(local, u"op-open"_s);
        QCOMPARE(
            std::count_if(moved.cbegin(), moved.cend(), [&](const LocalOperationLog &note) { return note.id == carried.id; }), 1);
        QCOMPARE(entriesOf(carried.id).first().content,
                 u"Stichwort: Ölspur\nAdresse: Hafenstraße 4, 29451 Altenbrück\nBeginn: 15.12.2026 13:07 Uhr\n"
                 u"Bericht: Bindemittel ausgebracht"_s);
        notesOf(QString());
        QVERIFY(!storedOperation(local.id));
    }
};

QTEST_MAIN(TestNotesPages)
#include "tst_notes_pages.moc"
