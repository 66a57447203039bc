// The local database on real SQLite files: creation, upgrades from every older schema version,
// the loaders and writers with their statements, the order of writes nobody waits for, and the
// paths where the database is absent or its file unusable.

#include "await.h"
#include "local_database_fixture.h"
#include "record_keys.h"

#include "clock_helper.h"
#include "debug_helper.h"
#include "errors.h"
#include "local_database_helper.h"
#include "launcher.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

// The fixed time that init() sets as the current time. Every age in the tests is counted from it,
// so the seven-day limit of the load falls on the same instant on each run.
const QDateTime now(QDate(2026, 12, 15), QTime(14, 7), Qt::LocalTime);

// Runs statements on the file through a connection of the test's own.
class FileConnection {
public:
    // The connection is registered under one fixed name, and Qt replaces a connection added under
    // a name already in use, so only one FileConnection may live at a time. The handle is local to
    // the constructor and later calls look it up by name. A file that cannot be opened ends the
    // whole test program.
    explicit FileConnection(const QString &path)
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, name());
        database.setDatabaseName(path);
        if (!database.open())
            qFatal("cannot open %s", qPrintable(path));
    }
    // Closes the file. Qt wants no handle or query left on a connection being removed, which holds
    // because the methods keep theirs as locals.
    ~FileConnection() { QSqlDatabase::removeDatabase(name()); }

    // Runs one statement, with the arguments bound to its ? marks in order. QVERIFY2 leaves only
    // this function on failure: the test is marked as failed, but the caller carries on with its
    // next line.
    void exec(const QString &statement, const QVariantList &arguments = {})
    {
        QSqlQuery query(QSqlDatabase::database(name()));
        QVERIFY2(query.prepare(statement), qPrintable(query.lastError().text() + ": " + statement));
        for (const QVariant &argument : arguments)
            query.addBindValue(argument);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text() + ": " + statement));
    }

    // Gives each row as a map from column name to value. A statement that fails prints a warning
    // and gives an empty list, since next() then finds nothing.
    QList<QVariantMap> rows(const QString &statement)
    {
        QList<QVariantMap> rows;
        QSqlQuery query(QSqlDatabase::database(name()));
        if (!query.exec(statement))
            qWarning() << query.lastError().text();
        while (query.next()) {
            QVariantMap row;
            for (int i = 0; i < query.record().count(); ++i)
                row.insert(query.record().fieldName(i), query.value(i));
            rows << row;
        }
        return rows;
    }

    // "name TYPE default" for each column, in the table's order.
    QStringList columns(const QString &table)
    {
        QStringList columns;
        for (const QVariantMap &row : rows(u"PRAGMA table_info(%1)"_s.arg(table))) {
            QString column = row.value("name").toString() + u' ' + row.value("type").toString();
            // dflt_value holds the default as SQL text. A column without a default has null here,
            // while DEFAULT NULL gives the text NULL, hence "online_id VARCHAR = NULL" beside
            // plain "begin INTEGER".
            if (!row.value("dflt_value").isNull())
                column += u" = "_s + row.value("dflt_value").toString();
            if (row.value("notnull").toInt() == 1)
                column += u" NOT NULL"_s;
            columns << column;
        }
        return columns;
    }

    // Sorted by name in byte order, so expected lists must be too: "_" comes before "s", which
    // puts operation_log_entries before operation_logs and that before operations.
    QStringList tables()
    {
        QStringList names;
        for (const QVariantMap &row : rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
            names << row.value("name").toString();
        return names;
    }

    // A failed read gives 0 as well, because value(0) of an empty list is an empty map. SQLite
    // also reports 0 for a file whose version was never set.
    int version() { return rows("PRAGMA user_version").value(0).value("user_version").toInt(); }

private:
    static QString name() { return u"test-file"_s; }
};

// The order counts, as the lists are compared element by element. ALTER TABLE appends its column
// at the end, so the six columns after "deleted" stand in the order in which versions 4 to 7 added
// them. A new file and an upgraded one are both held to this list, so a new file's CREATE TABLE
// needs the same order.
const QStringList operationsColumnsV8{"id VARCHAR",
                                      "online_id VARCHAR = NULL",
                                      "is_local INTEGER = 0 NOT NULL",
                                      "begin INTEGER",
                                      "year INTEGER",
                                      "number INTEGER",
                                      "comment TEXT",
                                      "report TEXT",
                                      "subcase VARCHAR",
                                      "street VARCHAR",
                                      "streetnumber VARCHAR",
                                      "city VARCHAR",
                                      "zip VARCHAR",
                                      "deleted INTEGER = 0 NOT NULL",
                                      "leader_first_name VARCHAR",
                                      "leader_last_name VARCHAR",
                                      "object_name VARCHAR",
                                      "comment2 VARCHAR",
                                      "subcase_number VARCHAR",
                                      "end_time INTEGER"};

// The schema a file had at an older version, written out as that version wrote it, with the
// pictures table that versions before 8 kept.
void writeOldSchema(FileConnection &file, int version)
{
    // The common base. Versions 1 to 3 get exactly these tables and differ only in the version
    // number written at the end.
    file.exec("CREATE TABLE operations(id VARCHAR PRIMARY KEY, online_id VARCHAR DEFAULT NULL, is_local INTEGER NOT NULL "
              "DEFAULT 0, begin INTEGER, year INTEGER, number INTEGER, comment TEXT, report TEXT, subcase VARCHAR, "
              "street VARCHAR, streetnumber VARCHAR, city VARCHAR, zip VARCHAR, deleted INTEGER NOT NULL DEFAULT 0);");
    file.exec("CREATE TABLE operation_logs(id VARCHAR PRIMARY KEY, operation_id STRING, created INTEGER, updated "
              "INTEGER, headline VARCHAR, deleted INTEGER NOT NULL DEFAULT 0);");
    file.exec("CREATE TABLE operation_log_entries(id VARCHAR PRIMARY KEY, operation_id STRING, log_id INTEGER, title "
              "VARCHAR, content TEXT);");
    file.exec("CREATE TABLE operation_pictures(id VARCHAR PRIMARY KEY, operation_id STRING, path VARCHAR);");
    // The steps add up: version 5 runs the blocks for 4 and 5 and ends with 18 columns, version 7
    // runs all of them and ends with 20.
    if (version >= 4) {
        file.exec("ALTER TABLE operations ADD leader_first_name VARCHAR");
        file.exec("ALTER TABLE operations ADD leader_last_name VARCHAR");
    }
    if (version >= 5) {
        file.exec("ALTER TABLE operations ADD object_name VARCHAR");
        file.exec("ALTER TABLE operations ADD comment2 VARCHAR");
    }
    if (version >= 6)
        file.exec("ALTER TABLE operations ADD subcase_number VARCHAR");
    if (version >= 7)
        file.exec("ALTER TABLE operations ADD end_time INTEGER");
    file.exec(u"PRAGMA user_version = %1"_s.arg(version));
}

// A synchronised operation with the few fields the tests look at. The year follows from begin, the
// server identifier equals the id, and end and report stay unset, which operationWriters relies on
// when it checks that a replaced row has lost both.
LocalOperation localOperation(const QString &id, const QDateTime &begin, const QString &subcase = u"Brand"_s)
{
    LocalOperation operation;
    operation.id = id;
    operation.onlineId = id;
    operation.begin = begin;
    operation.year = begin.date().year();
    operation.number = 3;
    operation.comment = u"Meldung"_s;
    operation.subcase = subcase;
    return operation;
}

}  // namespace

class TestLocalDatabaseHelper : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row. The log must
    // start empty because several tests compare its whole text or its first line.
    void init()
    {
        setCurrentDateTime(now);
        deleteLogMessages();
    }

    // Also run after a failed test, so the fixed time does not outlast the test that needed it.
    void cleanup() { setCurrentDateTime(std::nullopt); }

    void newFileHasTheSchemaOfVersion8()
    {
        TemporaryLocalDatabase database;
        QCOMPARE(QFileInfo(database.filePath()).fileName(), u"torvel_database.db"_s);
        // Nothing is loaded from a new file, but it is readable.
        const auto loaded = await(loadLocalOperations());
        // The loaders answer with an optional: no value means that the database could not be read,
        // an empty list that it was read and held nothing. Both parts are checked here, as a
        // failed load must not pass for an empty file.
        QVERIFY(loaded && loaded->isEmpty());
        database.close();

        FileConnection file(database.filePath());
        QCOMPARE(file.version(), 8);
        // Beside the tables of version 8, the synchronisation's own (sync_state.h).
        QCOMPARE(file.tables(),
                 (QStringList{"operation_log_entries", "operation_logs", "operations", "sync_logs", "sync_operations"}));
        QCOMPARE(file.columns("operations"), operationsColumnsV8);
        QCOMPARE(file.columns("operation_logs"),
                 (QStringList{"id VARCHAR", "operation_id STRING", "created INTEGER", "updated INTEGER", "headline VARCHAR",
                              "deleted INTEGER = 0 NOT NULL"}));
        QCOMPARE(file.columns("operation_log_entries"),
                 (QStringList{"id VARCHAR", "operation_id STRING", "log_id INTEGER", "title VARCHAR", "content TEXT"}));
    }

    // One row for each version before 8, the one that needs no upgrade.
    void upgradeKeepsEveryRow_data()
    {
        QTest::addColumn<int>("version");
        for (int version = 1; version <= 7; ++version)
            QTest::addRow("version %d", version) << version;
    }

    void upgradeKeepsEveryRow()
    {
        QFETCH(int, version);
        // With false the database is not opened yet, so that the old file can be put in its place
        // first; open() below then meets that file.
        TemporaryLocalDatabase database(false);
        // SQLite creates a missing file but not its directory, and FileConnection would end the
        // program without it.
        QDir().mkpath(QFileInfo(database.filePath()).absolutePath());
        // One day back, inside the seven days that loadLocalOperations() covers. An older begin
        // would leave both rows out of the loaded list although the upgrade kept them.
        const qint64 begin = now.addDays(-1).toMSecsSinceEpoch();
        QList<QVariantMap> before;
        {
            // The block ends this connection before the database opens the file, and frees the
            // connection's name for the second FileConnection further down.
            FileConnection file(database.filePath());
            writeOldSchema(file, version);
            // The two lists run in step, one value for each column. Each version block below has
            // to extend both by the same number.
            QStringList columns{"id",     "online_id", "is_local", "begin",        "year", "number", "comment",
                                "report", "subcase",   "street",   "streetnumber", "city", "zip",    "deleted"};
            QVariantList values{"a1", "a1", 0, begin, 2026, 12, "Meldung", "Bericht", "Brand", "Weg", "2", "Ort", "12345", 0};
            if (version >= 4) {
                columns << "leader_first_name"
                        << "leader_last_name";
                values << "Jana"
                       << "Krüger";
            }
            if (version >= 5) {
                columns << "object_name"
                        << "comment2";
                values << "Scheune"
                       << "Nord";
            }
            if (version >= 6) {
                columns << "subcase_number";
                values << "B2";
            }
            if (version >= 7) {
                columns << "end_time";
                values << begin + 3600000;
            }
            // One ? for each column, so 14 for version 1 and 20 for version 7.
            const QString placeholders = QStringList(columns.size(), "?").join(", ");
            file.exec(u"INSERT INTO operations (%1) VALUES (%2)"_s.arg(columns.join(", "), placeholders), values);
            // The second row reuses the values and changes the first three: another id, no server
            // identifier, and is_local set to 1. It covers a record that exists only on this
            // device, with a NULL that has to survive the upgrade.
            values[0] = "b2";
            values[1] = QVariant();
            values[2] = 1;
            file.exec(u"INSERT INTO operations (%1) VALUES (%2)"_s.arg(columns.join(", "), placeholders), values);
            file.exec("INSERT INTO operation_logs VALUES ('n1', 'a1', 1, 2, 'Lage', 0)");
            file.exec("INSERT INTO operation_log_entries VALUES ('e1', 'a1', 'n1', 'content', 'Text')");
            file.exec("INSERT INTO operation_pictures VALUES ('p1', 'a1', '/tmp/bild.jpg')");
            // The rows as the old version held them, with only its columns. Sorting by id here and
            // after the upgrade makes equal positions mean the same record.
            before = file.rows("SELECT * FROM operations ORDER BY id");
        }

        database.open();
        const std::optional<QList<LocalOperation>> loaded = await(loadLocalOperations());
        QVERIFY(loaded);
        QCOMPARE(idsOf(*loaded), (QStringList{"a1", "b2"}));
        // Only a version 7 file had an end_time to fill. In older ones the upgrade adds the column
        // as NULL, which reads as no end.
        QCOMPARE(loaded->at(0).end.has_value(), version >= 7);
        QCOMPARE(loaded->at(1).isLocal, true);
        const auto logs = await(loadLocalOperationLogs(u"a1"_s));
        QVERIFY(logs);
        QCOMPARE(idsOf(*logs), QStringList{"n1"});
        database.close();

        FileConnection file(database.filePath());
        QCOMPARE(file.version(), 8);
        QCOMPARE(file.columns("operations"), operationsColumnsV8);
        QVERIFY(!file.tables().contains("operation_pictures"));
        const QList<QVariantMap> after = file.rows("SELECT * FROM operations ORDER BY id");
        QCOMPARE(after.size(), before.size());
        // Compares in both directions: each old column keeps its value, and each column that is
        // new since then is NULL. For version 5 the new ones are subcase_number and end_time; for
        // version 7 there are none, and the upgrade only drops the pictures table.
        for (int i = 0; i < after.size(); ++i) {
            for (auto it = before.at(i).cbegin(); it != before.at(i).cend(); ++it)
                QCOMPARE(after.at(i).value(it.key()), it.value());
            for (const QString &added : after.at(i).keys()) {
                if (!before.at(i).contains(added))
                    QVERIFY2(after.at(i).value(added).isNull(), qPrintable(added));
            }
        }
        QCOMPARE(file.rows("SELECT content FROM operation_log_entries").value(0).value("content"), QVariant("Text"));
    }

    void failedUpgradeLeavesTheFileAsItWas()
    {
        // A version-5 file that already has a column the upgrade adds: the upgrade fails halfway.
        TemporaryLocalDatabase database(false);
        QDir().mkpath(QFileInfo(database.filePath()).absolutePath());
        {
            FileConnection file(database.filePath());
            writeOldSchema(file, 5);
            file.exec("ALTER TABLE operations ADD end_time INTEGER");
        }
        database.open();
        // Opening the file does not report the failed upgrade; it shows at the first load, which
        // gives no value and writes the reason to the log.
        QVERIFY(!await(loadLocalOperations()));
        QVERIFY2(getLogMessages().startsWith("operations 1: "), qPrintable(getLogMessages()));
        database.close();

        FileConnection file(database.filePath());
        // The old version number, the missing subcase_number and the pictures table still in place
        // together show that no part of the upgrade stayed behind. A half-changed file would fail
        // again at every later start.
        QCOMPARE(file.version(), 5);
        QVERIFY(!file.columns("operations").join(',').contains("subcase_number"));
        QVERIFY(file.tables().contains("operation_pictures"));
    }

    void sevenDaysBoundary()
    {
        TemporaryLocalDatabase database;
        // 604800 seconds are 7 * 24 * 3600, counted back from the fixed time.
        const QDateTime sevenDaysAgo = now.addSecs(-604800);
        await(insertLocalOperation(localOperation("exactly-7-days", sevenDaysAgo)));
        await(insertLocalOperation(localOperation("older", sevenDaysAgo.addSecs(-60))));
        await(insertLocalOperation(localOperation("6-days-23-hours", sevenDaysAgo.addSecs(3600))));
        await(insertLocalOperation(localOperation("just-inside", sevenDaysAgo.addMSecs(1))));
        await(insertLocalOperation(localOperation("today", now.addSecs(-60))));

        const auto loaded = await(loadLocalOperations());
        QVERIFY(loaded);
        // The limit itself is outside: a begin exactly seven days back is left out, one a
        // millisecond later is loaded. The rows were inserted in another order, so this also
        // checks that the latest begin comes first.
        QCOMPARE(idsOf(*loaded), (QStringList{"today", "6-days-23-hours", "just-inside"}));
        database.close();
        // Older rows stay in the file.
        FileConnection file(database.filePath());
        QCOMPARE(file.rows("SELECT id FROM operations").size(), 5);
    }

    void operationWriters()
    {
        TemporaryLocalDatabase database;
        LocalOperation operation = localOperation("op-1", now.addSecs(-3600));
        operation.end = now.addSecs(-60);
        operation.report = u"Lokal geändert"_s;
        await(insertLocalOperation(operation));
        await(insertLocalOperation(localOperation("op-2", now.addSecs(-7200))));

        auto loaded = await(loadLocalOperations());
        // op-1 began one hour ago and op-2 two hours ago, so op-1 stands at position 0 and op-2 at
        // position 1 throughout this test.
        QCOMPARE(loaded->at(0).end, operation.end);
        QVERIFY(!loaded->at(1).end);

        // Inserting the same id again replaces the whole row.
        await(insertLocalOperation(localOperation("op-1", now.addSecs(-3600), "Vom Server")));
        loaded = await(loadLocalOperations());
        QCOMPARE(loaded->size(), 2);
        QCOMPARE(loaded->at(0).subcase, u"Vom Server"_s);
        // The second insert gave no report and no end. Both are gone, so the old row was replaced
        // and not merged with the new one.
        QCOMPARE(loaded->at(0).report, QString());
        QVERIFY(!loaded->at(0).end);

        // Update changes the row with that id; an unknown id changes nothing and does not fail.
        LocalOperation changed = loaded->at(1);
        changed.city = u"Altenbrück"_s;
        changed.leaderLastName = u"Krüger"_s;
        await(updateLocalOperation(changed));
        // This operation begins now and would head the loaded list if the update had inserted it;
        // the ids compared below rule that out.
        await(updateLocalOperation(localOperation("unknown", now)));
        loaded = await(loadLocalOperations());
        QCOMPARE(idsOf(*loaded), (QStringList{"op-1", "op-2"}));
        QCOMPARE(loaded->at(1).city, u"Altenbrück"_s);
        QCOMPARE(loaded->at(1).leaderLastName, u"Krüger"_s);

        await(deleteLocalOperation(u"op-1"_s));
        QCOMPARE(idsOf(*await(loadLocalOperations())), QStringList{"op-2"});
        QCOMPARE(getLogMessages(), QString());

        // Empty texts are stored as texts (a record with every text empty reads back), only the
        // absent server identifier and end as NULL.
        LocalOperation empty;
        empty.id = u"empty"_s;
        empty.begin = now;
        await(insertLocalOperation(empty));
        QCOMPARE(idsOf(*await(loadLocalOperations())), (QStringList{"empty", "op-2"}));
        database.close();
        FileConnection file(database.filePath());
        const QVariantMap row = file.rows("SELECT * FROM operations WHERE id = 'empty'").value(0);
        QCOMPARE(row.value("comment"), QVariant(QString("")));
        // A null QString equals an empty one, so the comparison above could not tell NULL from an
        // empty text. Only isNull() does.
        QVERIFY(!row.value("comment").isNull() && !row.value("zip").isNull());
        QVERIFY(row.value("online_id").isNull() && row.value("end_time").isNull());
    }

    void writesNobodyWaitsForKeepTheirOrder()
    {
        TemporaryLocalDatabase database;
        LocalOperation operation = localOperation("op", now.addSecs(-60));
        // Inserts and updates alternate on one id, each with its own number. The last write is the
        // update with i = 199, so any other number at the end means that a write overtook a later
        // one.
        for (int i = 0; i < 200; ++i) {
            operation.number = i;
            if (i % 2 == 0)
                launch(insertLocalOperation(operation));
            else
                launch(updateLocalOperation(operation));
        }
        // Pairs whose result depends on their order: insert then delete must leave nothing, and
        // insert, delete, insert must leave the row.
        launch(insertLocalOperation(localOperation("gone", now.addSecs(-30))));
        launch(deleteLocalOperation(u"gone"_s));
        launch(insertLocalOperation(localOperation("back", now.addSecs(-20))));
        launch(deleteLocalOperation(u"back"_s));
        launch(insertLocalOperation(localOperation("back", now.addSecs(-20))));

        // The load is requested after all the writes and has to see every one of them, although
        // none was awaited.
        const auto loaded = await(loadLocalOperations());
        QVERIFY(loaded);
        QCOMPARE(idsOf(*loaded), (QStringList{"back", "op"}));
        QCOMPARE(loaded->at(1).number, 199);
        QCOMPARE(getLogMessages(), QString());
    }

    void notesAndEntries()
    {
        TemporaryLocalDatabase database;
        const QDateTime created = now.addSecs(-600);
        // Both notes have the same creation time, so the time cannot decide which of them comes
        // first in the lists below.
        const LocalOperationLog first(created, "Lage", "n1", "op-1");
        const LocalOperationLog second(created, "Rückmeldung", "n2", "op-1");
        await(insertLocalOperationLog(first));
        await(insertLocalOperationLog(second));
        await(insertLocalOperationLog(LocalOperationLog(created, "Andere", "n3", "op-2")));

        QCOMPARE(idsOf(*await(loadLocalOperationLogs("op-1"))), (QStringList{"n1", "n2"}));
        // Marking keeps the row and sets its flag: the plain load skips the note, the load with
        // true still returns it. deleteLocalOperationLog() below removes the row itself.
        await(markLocalOperationLogDeleted(second));
        QCOMPARE(idsOf(*await(loadLocalOperationLogs("op-1"))), QStringList{"n1"});
        const auto withDeleted = await(loadLocalOperationLogs("op-1", true));
        QCOMPARE(idsOf(*withDeleted), (QStringList{"n1", "n2"}));
        QVERIFY(withDeleted->at(1).deleted);

        LocalOperationLog edited = first;
        edited.headline = u"Lage 2"_s;
        edited.updated = now;
        await(updateLocalOperationLog(edited));
        const LocalOperationLog read = await(loadLocalOperationLogs("op-1"))->at(0);
        QCOMPARE(read.headline, u"Lage 2"_s);
        QCOMPARE(read.created, created);
        QCOMPARE(read.updated, now);

        await(deleteLocalOperationLog("n2"));
        QCOMPARE(idsOf(*await(loadLocalOperationLogs("op-1", true))), QStringList{"n1"});

        const QString entryId = createNewId();
        await(insertLocalOperationLogEntry({entryId, "op-1", "n1", "content", "Erster Text"}));
        // An entry of another note, so that a load that ignored the note's id would return two
        // entries.
        await(insertLocalOperationLogEntry({createNewId(), "op-2", "n3", "content", "Anderer Text"}));
        await(updateLocalOperationLogEntry({entryId, "op-1", "n1", "content", "Zweiter Text"}));
        const auto entries = await(loadLocalOperationLogEntries("n1"));
        QVERIFY(entries);
        QCOMPARE(entries->size(), 1);
        QCOMPARE(entries->at(0).content, u"Zweiter Text"_s);
        // Deleting a note leaves its entries.
        await(deleteLocalOperationLog("n1"));
        QCOMPARE(await(loadLocalOperationLogEntries("n1"))->size(), 1);
    }

    // A note and its entries are written in one transaction, whether they are there or not (a
    // rewritten one keeps its place); a failure while writing the note leaves its entries
    // unwritten too.
    void noteWithItsEntriesIsAllOrNothing()
    {
        TemporaryLocalDatabase database;
        LocalOperationLog note(now, "Lage", "n1", "op-1");
        QList<LocalOperationLogEntry> entries{{"e1", "op-1", "n1", "content", "Rauch"}, {"e2", "op-1", "n1", "content", "Feuer"}};
        await(writeLocalOperationLog(note, entries));
        // Written second but with the smaller id. The order n1, n0 expected below therefore cannot
        // come from sorting by id, and it would turn round if rewriting n1 removed its row and
        // added a new one at the end.
        await(writeLocalOperationLog(LocalOperationLog(now, "Später", "n0", "op-1"), {}));
        note.headline = u"Lage 2"_s;
        entries[0].content = u"Kein Rauch"_s;
        await(writeLocalOperationLog(note, entries));
        const auto notes = await(loadLocalOperationLogs("op-1"));
        QCOMPARE(idsOf(*notes), (QStringList{"n1", "n0"}));
        QCOMPARE(notes->at(0).headline, u"Lage 2"_s);
        const auto written = await(loadLocalOperationLogEntries("n1"));
        QCOMPARE(written->size(), 2);
        QCOMPARE(written->at(0).content, u"Kein Rauch"_s);
        QCOMPARE(written->at(1).content, u"Feuer"_s);

        {
            // The file refuses this one note, as a full disk would.
            FileConnection file(database.filePath());
            // The trigger is stored in the file, so it also acts on the app's connection, which
            // stays open meanwhile. It aborts the insert of n2 and lets other notes through.
            file.exec("CREATE TRIGGER refuse BEFORE INSERT ON operation_logs WHEN NEW.id = 'n2' "
                      "BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END");
        }
        const LocalOperationLog refused(now, "Rückmeldung", "n2", "op-1");
        const QList<LocalOperationLogEntry> refusedEntries{{"e3", "op-1", "n2", "content", "Text"}};
        QVERIFY_THROWS_EXCEPTION(AppError, await(writeLocalOperationLog(refused, refusedEntries)));
        // The load works and finds nothing, so the entry e3 was not kept without its note.
        QCOMPARE(await(loadLocalOperationLogEntries("n2"))->size(), 0);
        QCOMPARE(idsOf(*await(loadLocalOperationLogs("op-1"))), (QStringList{"n1", "n0"}));
    }

    void newIdsAreVersion4Uuids()
    {
        // The third group starts with 4, the version, and the fourth with 8, 9, a or b, the
        // variant. The pattern also demands lower case and no braces around the id.
        const QRegularExpression uuid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
        const QString first = createNewId();
        QVERIFY2(uuid.match(first).hasMatch(), qPrintable(first));
        QVERIFY(createNewId() != first);
    }

    void absentDatabase()
    {
        // Leaves the app with no database at all. This differs from a file that cannot be used:
        // here the writers return quietly, while in unusableFile() an insert throws.
        resetLocalDatabase();
        QVERIFY(!await(loadLocalOperations()));
        QVERIFY(!await(loadLocalOperationLogs("op")));
        QVERIFY(!await(loadLocalOperationLogEntries("n")));
        QCOMPARE(getLogMessages(), u"db 1: invalid database\ndb 2: invalid database\ndb 3: invalid database"_s);
        // Writers do nothing and do not fail.
        await(insertLocalOperation(localOperation("op", now)));
        await(updateLocalOperation(localOperation("op", now)));
        await(deleteLocalOperation("op"));
        await(insertLocalOperationLog(LocalOperationLog(now, "h", "n", "op")));
        await(markLocalOperationLogDeleted(LocalOperationLog(now, "h", "n", "op")));
        await(insertLocalOperationLogEntry({"e", "op", "n", "content", "x"}));
    }

    void unusableFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("corrupted bytes") << "bytes";
        QTest::newRow("a directory in its place") << "directory";
        QTest::newRow("a file where its directory should be") << "blocked";
    }

    void unusableFile()
    {
        QFETCH(QString, kind);
        TemporaryLocalDatabase database(false);
        const QString path = database.filePath();
        const QString directory = QFileInfo(path).absolutePath();
        // 27 characters 200 times, 5400 bytes. SQLite takes an empty file for a new database, so
        // the file needs content that does not begin with SQLite's header.
        const QByteArray garbage = QByteArray("not a database, just bytes ").repeated(200);
        if (kind == "bytes") {
            QDir().mkpath(directory);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(garbage);
        } else if (kind == "directory") {
            // mkpath() creates the parents too, so the database's own path becomes a directory.
            // The one inside it later shows that nothing was cleared away.
            QDir().mkpath(path + "/inside");
        } else {
            // Creates only the level above. The name of the database's directory then goes to a
            // plain file, so neither the directory nor the database in it can be created.
            QDir().mkpath(QFileInfo(directory).absolutePath());
            QFile file(directory);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }

        database.open();
        QVERIFY(!await(loadLocalOperations()));
        QVERIFY(!await(loadLocalOperationLogs("op")));
        QVERIFY(!await(loadLocalOperationLogEntries("n")));
        const QStringList lines = getLogMessages().split('\n');
        // One line for each of the three loads: the failure is reported for every request, not
        // just for the first.
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines.at(0).startsWith("operations 1: Lokale Datenbank nicht verfügbar: "), qPrintable(lines.at(0)));
        QVERIFY(lines.at(1).startsWith("local operation log 1: "));
        QVERIFY(lines.at(2).startsWith("local operation log entry 1: "));
        QVERIFY_THROWS_EXCEPTION(AppError, await(insertLocalOperation(localOperation("op", now))));
        database.close();

        // What was there is still there, untouched.
        if (kind == "bytes") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), garbage);
            // The directory holds the one file and nothing else, so no replacement, renamed copy
            // or journal was left beside it.
            QCOMPARE(QDir(directory).entryList(QDir::Files), QStringList{"torvel_database.db"});
        } else if (kind == "directory") {
            QVERIFY(QFileInfo(path + "/inside").isDir());
        } else {
            QVERIFY(QFileInfo(directory).isFile());
        }
    }

    void rowThatDoesNotConvertFailsTheLoad()
    {
        TemporaryLocalDatabase database;
        await(insertLocalOperation(localOperation("good", now.addSecs(-60))));
        {
            FileConnection file(database.filePath());
            // comment is NULL, which the conversion refuses. The begin lies within the seven days,
            // otherwise the load would never reach this row; is_local and deleted take their
            // defaults of 0.
            file.exec("INSERT INTO operations (id, begin, year, number, comment, subcase) VALUES ('bad', ?, 2026, 1, NULL, 'x')",
                      {now.addSecs(-30).toMSecsSinceEpoch()});
        }
        // One bad row fails the whole load. The good row is not returned alone, since a shortened
        // list would look complete to the caller.
        QVERIFY(!await(loadLocalOperations()));
        QVERIFY2(getLogMessages().startsWith("operations 1: ") && getLogMessages().contains("comment"),
                 qPrintable(getLogMessages()));
    }

    void valuesAreBoundNotSpliced()
    {
        TemporaryLocalDatabase database;
        // The quote would end a text literal and the rest would run as SQL if the value were put
        // into the statement. It serves as id, subcase, headline and operation id, so writing and
        // searching are both covered.
        const QString hostile = u"x'); DROP TABLE operations; --"_s;
        LocalOperation operation = localOperation(hostile, now.addSecs(-60), hostile);
        await(insertLocalOperation(operation));
        await(insertLocalOperationLog(LocalOperationLog(now, hostile, "n", hostile)));
        const auto loaded = await(loadLocalOperations());
        QCOMPARE(idsOf(*loaded), QStringList{hostile});
        QCOMPARE(loaded->at(0).subcase, hostile);
        QCOMPARE(idsOf(*await(loadLocalOperationLogs(hostile))), QStringList{"n"});
        // A table name cannot be bound like a value, so this text would have to become part of the
        // statement; the call has to fail instead.
        QVERIFY_THROWS_EXCEPTION(AppError, await(insertIntoDatabase(operation.toMap(), "operations; DROP TABLE x")));
    }
};

// Runs the tests with a QCoreApplication and no GUI. The moc file is included below because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLocalDatabaseHelper)
#include "tst_local_database_helper.moc"
