// The synchronisation of an operation's report text and notes against the development server, on
// real local database files. Each side's changes are told apart by what both agreed on at the
// last run: nothing written on either side is lost, and a run right after another changes
// nothing. Two devices are two database files, opened one after the other.

#include "await.h"
#include "operation_fixtures.h"
#include "screen_fixture.h"

#include "clock_helper.h"
#include "errors.h"
#include "http_helper.h"
#include "local_database.h"
#include "local_database_helper.h"
#include "sync_helper.h"
#include "sync_state.h"

#include <QJsonDocument>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

// Serves as the local id, the onlineId and the server's id at once, so both sides find the same
// operation. The helpers below put their notes and entries under it;
// digitIdentifiersKeepTheirText() overwrites the field.
const QString operationId = u"op-1"_s;
const QDateTime now(QDate(2026, 3, 5), QTime(14, 7), Qt::LocalTime);
// The notes' times are 10:00, 10:01 (later) and 10:02 (latest) on the day of now, in milliseconds
// since the epoch. They lie before the 14:07 that init() sets as the current time.
const qint64 written = QDateTime(QDate(2026, 3, 5), QTime(10, 0), Qt::LocalTime).toMSecsSinceEpoch();
const qint64 later = written + 60'000;
const qint64 latest = written + 120'000;

// One device: a database file of its own, opened while the device is in use.
class Device {
public:
    // The order matters: the database of the device used before is let go first, then the
    // directory changes, and only then is a file opened. With the variable set last, the file
    // would be opened in the other device's directory.
    void use()
    {
        resetLocalDatabase();
        qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
        await(initLocalDatabase());
    }
    QString dataHome() const { return m_dir.path(); }

private:
    // Removed with its files when the Device is destroyed, so another device should be in use, or
    // the database reset, by then; cleanup() resets before it drops m_device.
    QTemporaryDir m_dir;
};

// Builds the operation both for storing and as the argument of a run. The runs get it with an
// empty report and still end with the stored text, so the device's text is taken from the database
// row and not from this argument.
LocalOperation localCopy(const QString &report)
{
    LocalOperation operation;
    operation.id = operationId;
    operation.onlineId = operationId;
    operation.begin = now.addSecs(-3600);
    operation.year = 2026;
    operation.number = 7;
    operation.subcase = u"Brand"_s;
    operation.report = report;
    return operation;
}

// The creation time is fixed and only the update time varies, since that is what a test moves to
// make a note count as changed: written means untouched, later means edited a minute after.
LocalOperationLog note(const QString &id, const QString &headline, qint64 updated)
{
    return LocalOperationLog(QDateTime::fromMSecsSinceEpoch(written), headline, id, operationId, false,
                             QDateTime::fromMSecsSinceEpoch(updated));
}

LocalOperationLogEntry entry(const QString &id, const QString &logId, const QString &content)
{
    return LocalOperationLogEntry{id, operationId, logId, u"Lage"_s, content};
}

// The server's form of note(): times are milliseconds written as text, and deleted is the number
// 0. badNotesAreSkipped() replaces "updated" by a word to get a note that cannot be compared.
QJsonObject serverNote(const QString &id, const QString &headline, qint64 updated)
{
    return QJsonObject{{u"id"_s, id},
                       {u"operation_id"_s, operationId},
                       {u"created"_s, QString::number(written)},
                       {u"updated"_s, QString::number(updated)},
                       {u"headline"_s, headline},
                       {u"deleted"_s, 0}};
}

QJsonObject serverEntry(const QString &id, const QString &logId, const QString &content)
{
    return QJsonObject{
        {u"id"_s, id}, {u"operation_id"_s, operationId}, {u"log_id"_s, logId}, {u"title"_s, u"Lage"_s}, {u"content"_s, content}};
}

// Stores the entries before their note. Adding an id that exists already replaces the row:
// endedBetweenTwoRequests() adds n-1 and n-1-a a second time and then expects one entry with the
// newer content.
void addLocal(const LocalOperationLog &log, const QList<LocalOperationLogEntry> &entries = {})
{
    for (const LocalOperationLogEntry &item : entries)
        await(insertLocalOperationLogEntry(item));
    await(insertLocalOperationLog(log));
}

// Asks with the flag set so that notes marked deleted are listed too. badNotesAreSkipped() relies
// on it to find "gone" after its refused DELETE, and an empty list in deletionsBetweenTwoDevices()
// means that the row itself has left the table.
QList<LocalOperationLog> localNotes()
{
    return await(loadLocalOperationLogs(operationId, true)).value();
}

std::optional<LocalOperationLog> localNote(const QString &id)
{
    for (const LocalOperationLog &log : localNotes())
        if (log.id == id)
            return log;
    return std::nullopt;
}

// Sorted, so that a comparison does not depend on the order in which the entries are loaded;
// expected lists must therefore be written in sorted order, as "Feuer im Keller" before "Strom
// aus".
QStringList localContents(const QString &logId)
{
    QStringList contents;
    const QList<LocalOperationLogEntry> entries = await(loadLocalOperationLogEntries(logId)).value();
    for (const LocalOperationLogEntry &item : entries)
        contents << item.content;
    contents.sort();
    return contents;
}

// This test binary started again runs one synchronisation of the device whose data directory
// the variable names, and ends; a test ends that process where it wants.
const char *const childVariable = "TORVEL_SYNC_CHILD";

// Has to set up everything a run needs by itself, as neither the clock nor the sign-in of the
// starting process reaches this one. The data directory is set before the database is opened, so
// the run works on the file of the device under test. Returns 2 when signing in fails, 1 when the
// run throws and 0 when it completes.
int runSyncInChild()
{
    qputenv("XDG_DATA_HOME", qgetenv(childVariable));
    installMemoryStore();
    if (!signInDemoUser())
        return 2;
    setCurrentDateTime(now);
    await(initLocalDatabase());
    try {
        await(syncOperationToRemoteServer(localCopy(QString())));
    } catch (...) {
        return 1;
    }
    return 0;
}

// Rethrows the stored exception to get at its type, so failure must not be null; callers check
// that first. An error of another type gives "other", which makes a search for an expected word
// fail instead of ending the test with an exception.
QString failureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AppError &error) {
        return error.text();
    } catch (...) {
        return u"other"_s;
    }
}

}  // namespace

// The fixture with its server lives for the whole test run, while each test function and each data
// row gets a fresh device from init(). Tests prepare both sides, call clearRequests(), run sync()
// and then compare the stored rows and the requests sent.
class TestSync : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScreenFixture> m_fixture;
    std::unique_ptr<Device> m_device;
    // The value of XDG_DATA_HOME from before the tests; Device::use() overwrites the variable and
    // cleanupTestCase() puts it back.
    QByteArray m_dataHome;

    devserver::DevServer &server() { return m_fixture->server(); }

    // Stores the whole record anew under the same id, so a second call acts as a change made on
    // the server. "bemerkung" holds the report, "elname2" the leader's first name and "elname1"
    // the last name.
    void putServerOperation(const QString &report, const QString &firstName = u"Anna"_s, const QString &lastName = u"Berger"_s)
    {
        QJsonObject operation = serverOperation(operationId, u"0"_s, 7, now.date());
        operation.insert(u"bemerkung"_s, report);
        operation.insert(u"elname2"_s, firstName);
        operation.insert(u"elname1"_s, lastName);
        server().putRecord(u"operations"_s, operation);
    }

    // Needs the operation to be on the server, which init() sees to. A missing field reads as an
    // empty text.
    QString serverReport() { return server().record(u"operations"_s, operationId)->value(u"bemerkung"_s).toString(); }
    QString localReport() { return await(loadLocalOperationCopy(operationId)).value().report; }

    // Runs with an empty report in its argument, so a run that used the argument in place of the
    // stored row would show up as a lost text.
    std::optional<LocalOperation> sync() { return await(syncOperationToRemoteServer(localCopy(QString()))); }

    // The requests since the last clearRequests(), as "METHOD path".
    QStringList sent()
    {
        QStringList lines;
        for (const devserver::RecordedRequest &request : server().requests())
            lines << request.method + u' ' + request.path;
        return lines;
    }

    // What a run changed on the server, in the order sent: whatever is not a GET. An empty list is
    // how the tests show that a run found both sides equal.
    QStringList writes()
    {
        QStringList lines;
        for (const QString &line : sent())
            if (!line.startsWith(u"GET "_s))
                lines << line;
        return lines;
    }

private slots:
    // Called once before the first test. The variable is read first, before a device can change
    // it.
    void initTestCase()
    {
        m_dataHome = qgetenv("XDG_DATA_HOME");
        m_fixture = std::make_unique<ScreenFixture>();
    }

    void cleanupTestCase()
    {
        resetLocalDatabase();
        qputenv("XDG_DATA_HOME", m_dataHome);
    }

    // Called before every test function and every data row. Both sides start with the report "Alt"
    // and no notes, and the new database file knows of no earlier run, so the first sync() of a
    // test is a first run unless the test itself ran one before.
    void init()
    {
        QVERIFY(m_fixture->reset());
        setCurrentDateTime(now);
        server().removeRecords(u"operation-logs"_s);
        server().removeRecords(u"operation-log-entries"_s);
        // An empty answer takes back a route set by failWith500(), which would otherwise stay when
        // failedMergeIsNotNestedAgain() stops before its own line that does so.
        server().setRoute(u"PATCH"_s, u"operations/"_s + operationId, {});
        m_device = std::make_unique<Device>();
        m_device->use();
        putServerOperation(u"Alt"_s);
        await(insertLocalOperation(localCopy(u"Alt"_s)));
        // Last, so that requests made while preparing are not counted as the test's own.
        server().clearRequests();
    }

    // The database is reset while its directory still exists; destroying the device removes the
    // directory.
    void cleanup()
    {
        resetLocalDatabase();
        m_device.reset();
    }

    // Three texts decide the outcome: the agreed one, the device's and the server's. The side that
    // differs from the agreed text wins, and if both differ they are joined. "sends" is true where
    // the result is not what the server holds already.
    void reportText_data()
    {
        QTest::addColumn<bool>("agreedBefore");  // both sides agreed on "Alt" at an earlier run
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("online");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("sends");

        const QString merged = u"Lokal: Keller leer\n\nOnline: Dach offen"_s;
        QTest::newRow("first run, same text") << false << u"Alt"_s << u"Alt"_s << u"Alt"_s << false;
        // Without an agreed text an empty side counts as having nothing to say, so the other text
        // is taken over. The last two rows differ: there "Alt" was agreed on, so an empty text is
        // a deliberate change and empties the other side too.
        QTest::newRow("first run, device empty") << false << QString() << u"Dach offen"_s << u"Dach offen"_s << false;
        QTest::newRow("first run, server empty") << false << u"Keller leer"_s << QString() << u"Keller leer"_s << true;
        QTest::newRow("first run, both texts") << false << u"Keller leer"_s << u"Dach offen"_s << merged << true;
        QTest::newRow("server changed") << true << u"Alt"_s << u"Dach offen"_s << u"Dach offen"_s << false;
        QTest::newRow("device changed") << true << u"Keller leer"_s << u"Alt"_s << u"Keller leer"_s << true;
        // Agreed "Alt", device "Keller leer", server "Dach offen": neither equals the agreed text,
        // so both are kept in one text, the device's first, and the server needs a PATCH.
        QTest::newRow("both changed") << true << u"Keller leer"_s << u"Dach offen"_s << merged << true;
        QTest::newRow("device emptied its text") << true << QString() << u"Alt"_s << QString() << true;
        QTest::newRow("server emptied its text") << true << u"Alt"_s << QString() << QString() << false;
    }

    void reportText()
    {
        QFETCH(bool, agreedBefore);
        QFETCH(QString, local);
        QFETCH(QString, online);
        QFETCH(QString, expected);
        QFETCH(bool, sends);

        // A run on the "Alt" of both sides records it as agreed. The check after it guards the
        // rows that depend on this: without an agreed text they would test the first run again.
        if (agreedBefore) {
            sync();
            QCOMPARE(await(loadOperationSyncState(operationId)).agreed->report, u"Alt"_s);
        }
        await(updateLocalOperation(localCopy(local)));
        // The leader changes along with the report, so the checks below can tell that the name
        // comes from the server even in rows where the device's text wins.
        putServerOperation(online, u"Jan"_s, u"Meyer"_s);
        server().clearRequests();

        const std::optional<LocalOperation> synced = sync();
        QVERIFY(synced);
        QCOMPARE(synced->report, expected);
        QCOMPARE(localReport(), expected);
        QCOMPARE(serverReport(), expected);
        // Exactly one PATCH or nothing: there are no notes here, so a further write would come
        // from the report being sent twice or without need.
        QCOMPARE(writes(), sends ? QStringList{u"PATCH operations/op-1"_s} : QStringList());
        // The leader is the server's.
        QCOMPARE(await(loadLocalOperationCopy(operationId))->leaderLastName, u"Meyer"_s);
        QCOMPARE(synced->leaderFirstName, u"Jan"_s);

        // A second run right after changes nothing.
        server().clearRequests();
        QCOMPARE(sync()->report, expected);
        QCOMPARE(writes(), QStringList());
        // The three reads of a run: the operation, its notes and their entries. A run without
        // changes still makes them, as it learns only from them that nothing changed.
        QCOMPARE(sent().size(), 3);
        QCOMPARE(localReport(), expected);
        QCOMPARE(serverReport(), expected);
    }

    // The merged text is the device's once it is written there: a PATCH that failed is sent
    // again as it is, never merged into itself.
    void failedMergeIsNotNestedAgain()
    {
        // Both texts differ and nothing was agreed on, so the run has to merge. Only the PATCH
        // fails, which leaves the device with the merged text and the server with its old one.
        putServerOperation(u"Dach offen"_s);
        await(updateLocalOperation(localCopy(u"Keller leer"_s)));
        const QString merged = u"Lokal: Keller leer\n\nOnline: Dach offen"_s;
        m_fixture->failWith500(u"PATCH"_s, u"operations/"_s + operationId);
        const std::exception_ptr failure = awaitFailure(syncOperationToRemoteServer(localCopy(QString())));
        QVERIFY(failure);
        QCOMPARE(localReport(), merged);
        QCOMPARE(serverReport(), u"Dach offen"_s);
        // A failed run leaves no time of synchronisation; there was none before, so there is still
        // none.
        QCOMPARE(await(lastSynchronisation(operationId)), std::nullopt);

        server().setRoute(u"PATCH"_s, u"operations/"_s + operationId, {});
        // The device now holds the merged text and the server "Dach offen". Taken as two changed
        // sides these would give a text starting "Lokal: Lokal: Keller leer"; the run has to know
        // its own merge again and send it unaltered.
        QCOMPARE(sync()->report, merged);
        QCOMPARE(serverReport(), merged);
        QCOMPARE(localReport(), merged);
        QCOMPARE(await(lastSynchronisation(operationId)), std::optional<QDateTime>(now));

        server().clearRequests();
        sync();
        QCOMPARE(writes(), QStringList());
        QCOMPARE(serverReport(), merged);
    }

    // New notes go to the other side, entries before their note; a run right after sends
    // nothing.
    void newNotesCrossOver()
    {
        // One note with one entry on each side, under different ids, and no earlier run: neither
        // side can take the other's note for one that was deleted.
        addLocal(note(u"dev-1"_s, u"Lage vor Ort"_s, written), {entry(u"dev-1-a"_s, u"dev-1"_s, u"Rauch im Keller"_s)});
        server().putRecord(u"operation-logs"_s, serverNote(u"srv-1"_s, u"Übergabe"_s, written));
        server().putRecord(u"operation-log-entries"_s, serverEntry(u"srv-1-a"_s, u"srv-1"_s, u"An Polizei"_s));

        sync();
        // The order is part of the check. With the entry sent first, a run that ends in between
        // leaves the note missing on the server, and the next run still sees that it has something
        // to send.
        QCOMPARE(writes(), (QStringList{u"POST operation-log-entries/"_s, u"POST operation-logs/"_s}));
        QCOMPARE(server().record(u"operation-logs"_s, u"dev-1"_s)->value(u"headline"_s).toString(), u"Lage vor Ort"_s);
        QCOMPARE(server().record(u"operation-log-entries"_s, u"dev-1-a"_s)->value(u"content"_s).toString(), u"Rauch im Keller"_s);
        QCOMPARE(localNote(u"srv-1"_s)->headline, u"Übergabe"_s);
        QCOMPARE(localContents(u"srv-1"_s), QStringList{u"An Polizei"_s});

        server().clearRequests();
        sync();
        QCOMPARE(writes(), QStringList());
        QCOMPARE(localNotes().size(), 2);
    }

    // A row without a change on either side is not needed, since the last run of changedNotes()
    // covers that case.
    void changedNotes_data()
    {
        QTest::addColumn<bool>("deviceChanges");
        QTest::addColumn<bool>("serverChanges");
        QTest::newRow("changed on the device") << true << false;
        QTest::newRow("changed on the server") << false << true;
        QTest::newRow("changed on both sides") << true << true;
    }

    void changedNotes()
    {
        QFETCH(bool, deviceChanges);
        QFETCH(bool, serverChanges);
        // The run makes both sides agree on n-1 at 10:00. The changes below are measured against
        // that time; without it the run could not tell which side had changed.
        addLocal(note(u"n-1"_s, u"Lage"_s, written), {entry(u"n-1-a"_s, u"n-1"_s, u"Rauch"_s)});
        sync();
        QVERIFY(server().record(u"operation-logs"_s, u"n-1"_s));

        // Covers three kinds of change at once: the headline, the text of an entry the server
        // knows, and an entry it does not know yet.
        if (deviceChanges) {
            await(updateLocalOperationLog(note(u"n-1"_s, u"Lage (Gerät)"_s, later)));
            await(updateLocalOperationLogEntry(entry(u"n-1-a"_s, u"n-1"_s, u"Feuer im Keller"_s)));
            await(insertLocalOperationLogEntry(entry(u"n-1-b"_s, u"n-1"_s, u"Strom aus"_s)));
        }
        // The server's time is 10:00:59 against the device's 10:01:00. If the newer time won, the
        // device's version would replace the server's; measured against the agreed 10:00 both have
        // changed, which is a conflict.
        if (serverChanges) {
            // The server's change is older than the device's: the times alone do not decide.
            server().putRecord(u"operation-logs"_s, serverNote(u"n-1"_s, u"Lage (Server)"_s, later - 1000));
            server().putRecord(u"operation-log-entries"_s, serverEntry(u"n-1-a"_s, u"n-1"_s, u"Feuer im Dach"_s));
        }
        sync();

        const QString serverHeadline = server().record(u"operation-logs"_s, u"n-1"_s)->value(u"headline"_s).toString();
        const QString serverContent = server().record(u"operation-log-entries"_s, u"n-1-a"_s)->value(u"content"_s).toString();
        if (serverChanges) {
            // The server's version is on both sides.
            QCOMPARE(serverHeadline, u"Lage (Server)"_s);
            QCOMPARE(localNote(u"n-1"_s)->headline, u"Lage (Server)"_s);
            QCOMPARE(localContents(u"n-1"_s), QStringList{u"Feuer im Dach"_s});
            QCOMPARE(serverContent, u"Feuer im Dach"_s);
        } else {
            QCOMPARE(serverHeadline, u"Lage (Gerät)"_s);
            QCOMPARE(serverContent, u"Feuer im Keller"_s);
            QCOMPARE(server().record(u"operation-log-entries"_s, u"n-1-b"_s)->value(u"content"_s).toString(), u"Strom aus"_s);
        }
        // Both changed: the device's version is a note of its own on both sides.
        const QList<LocalOperationLog> notes = localNotes();
        // Two notes only in a conflict: n-1 with the server's version and the copy with the
        // device's. A change on one side must not create a copy.
        QCOMPARE(notes.size(), deviceChanges && serverChanges ? 2 : 1);
        if (deviceChanges && serverChanges) {
            // The copy's id is made during the run and not known here, so the copy is whichever of
            // the two notes is not n-1.
            const LocalOperationLog copy = notes.at(notes.at(0).id == u"n-1"_s ? 1 : 0);
            QCOMPARE(copy.headline, u"Lage (Gerät) (Konfliktkopie)"_s);
            QCOMPARE(localContents(copy.id), (QStringList{u"Feuer im Keller"_s, u"Strom aus"_s}));
            const std::optional<QJsonObject> posted = server().record(u"operation-logs"_s, copy.id);
            QVERIFY(posted);
            QCOMPARE(posted->value(u"headline"_s).toString(), copy.headline);
            // The note itself holds the server's entries only; the device's are the copy's.
            QCOMPARE(server().records(u"operation-log-entries"_s).size(), 3);
        }

        // A conflict must be settled by one run. If the copy or the server's version were not
        // recorded as agreed, this run would write again.
        server().clearRequests();
        sync();
        QCOMPARE(writes(), QStringList());
    }

    // At equal times the server gets the entries it lacks or holds otherwise.
    void equalTimesSendWhatTheServerLacks()
    {
        // No run came before, so there is no agreed time, and both notes carry 10:00. The server
        // holds a cut-off text for n-1-a and lacks n-1-b, so the time of the note alone would hide
        // the difference.
        addLocal(note(u"n-1"_s, u"Lage"_s, written),
                 {entry(u"n-1-a"_s, u"n-1"_s, u"Rauch"_s), entry(u"n-1-b"_s, u"n-1"_s, u"Feuer aus"_s)});
        server().putRecord(u"operation-logs"_s, serverNote(u"n-1"_s, u"Lage"_s, written));
        server().putRecord(u"operation-log-entries"_s, serverEntry(u"n-1-a"_s, u"n-1"_s, u"Rau"_s));

        sync();
        // The differing entry is changed with a PATCH addressed by the id of its note, n-1, and
        // the missing one is added with a POST. The note itself is not sent, as it is the same on
        // both sides.
        QCOMPARE(writes(), (QStringList{u"PATCH operation-log-entries/n-1"_s, u"POST operation-log-entries/"_s}));
        QCOMPARE(server().record(u"operation-log-entries"_s, u"n-1-a"_s)->value(u"content"_s).toString(), u"Rauch"_s);
        QCOMPARE(server().record(u"operation-log-entries"_s, u"n-1-b"_s)->value(u"content"_s).toString(), u"Feuer aus"_s);
    }

    // Deleting on one device removes the note everywhere, unless a side changed it since its
    // last run: then it is kept and comes back where it was deleted.
    void deletionsBetweenTwoDevices_data()
    {
        QTest::addColumn<QString>("other");  // what the second device did before it learns of it
        QTest::newRow("other device left it") << u"nothing"_s;
        QTest::newRow("other device changed it") << u"changed"_s;
    }

    void deletionsBetweenTwoDevices()
    {
        QFETCH(QString, other);
        // Lives only in this function, and its directory goes when the function returns; hence the
        // switch back to m_device at the end.
        Device second;
        addLocal(note(u"n-1"_s, u"Lage"_s, written), {entry(u"n-1-a"_s, u"n-1"_s, u"Rauch"_s)});
        sync();
        second.use();
        // The second device starts with an empty file, so it needs the operation's row. Its first
        // run then fetches the note and records 10:00 as agreed on this device, independently of
        // the first one.
        await(insertLocalOperation(localCopy(u"Alt"_s)));
        sync();
        QCOMPARE(localNotes().size(), 1);
        if (other == u"changed")
            await(updateLocalOperationLog(note(u"n-1"_s, u"Lage (später)"_s, later)));

        m_device->use();
        // Marking keeps the row, as the next run must still know which note to delete on the
        // server. After that run the row is gone, which the count of 0 below shows.
        await(markLocalOperationLogDeleted(*localNote(u"n-1"_s)));
        server().clearRequests();
        sync();
        QCOMPARE(writes(), QStringList{u"DELETE operation-logs/n-1"_s});
        QCOMPARE(localNotes().size(), 0);

        second.use();
        sync();
        // The server no longer has n-1, and the second device agreed on it at 10:00. If its own
        // note is still of 10:00, the deletion is taken over; if it is of 10:01, the note changed
        // since and goes back to the server.
        if (other == u"changed") {
            QCOMPARE(localNote(u"n-1"_s)->headline, u"Lage (später)"_s);
            QCOMPARE(server().record(u"operation-logs"_s, u"n-1"_s)->value(u"headline"_s).toString(), u"Lage (später)"_s);
        } else {
            QCOMPARE(localNotes().size(), 0);
            QVERIFY(!server().record(u"operation-logs"_s, u"n-1"_s));
        }
        m_device->use();
    }

    // A note deleted on a device that the server changed since is kept there and taken back.
    void deletedHereButChangedOnTheServerIsKept()
    {
        // Agreed at 10:00, then marked deleted here and changed on the server at 10:02. The
        // server's change outweighs the deletion, so the run sends no DELETE and only the device's
        // row changes: the mark goes and the server's headline comes.
        addLocal(note(u"n-1"_s, u"Lage"_s, written));
        sync();
        await(markLocalOperationLogDeleted(*localNote(u"n-1"_s)));
        server().putRecord(u"operation-logs"_s, serverNote(u"n-1"_s, u"Lage (Server)"_s, latest));
        server().clearRequests();
        sync();
        QCOMPARE(writes(), QStringList());
        QVERIFY(server().record(u"operation-logs"_s, u"n-1"_s));
        const std::optional<LocalOperationLog> back = localNote(u"n-1"_s);
        QVERIFY(back);
        QVERIFY(!back->deleted);
        QCOMPARE(back->headline, u"Lage (Server)"_s);
    }

    // A note whose "updated" is no number, or one the server refuses, is left for the next run;
    // the others are handled, and the run fails with the first error.
    void badNotesAreSkipped()
    {
        // Sets up four notes for one run: "bad" with an unreadable time, "gone" whose DELETE
        // fails, "srv-new" to fetch and "dev-new" to send. The first run makes "bad" and "gone"
        // known to both sides, so the second has a deletion to send for "gone".
        addLocal(note(u"bad"_s, u"Lokal"_s, written));
        addLocal(note(u"gone"_s, u"Weg"_s, written));
        server().putRecord(u"operation-logs"_s, serverNote(u"gone"_s, u"Weg"_s, written));
        sync();
        await(markLocalOperationLogDeleted(*localNote(u"gone"_s)));
        QJsonObject bad = serverNote(u"bad"_s, u"Server"_s, written);
        bad.insert(u"updated"_s, u"gestern"_s);
        server().putRecord(u"operation-logs"_s, bad);
        server().putRecord(u"operation-logs"_s, serverNote(u"srv-new"_s, u"Neu"_s, written));
        addLocal(note(u"dev-new"_s, u"Auch neu"_s, written));
        m_fixture->failWith500(u"DELETE"_s, u"operation-logs/gone"_s);
        const std::optional<QDateTime> before = await(lastSynchronisation(operationId));
        // The clock moves on by a minute so that a time recorded by the failing run would differ
        // from the one in before; with the clock unchanged the last check could not notice it.
        setCurrentDateTime(now.addSecs(60));
        server().clearRequests();

        const std::exception_ptr failure = awaitFailure(syncOperationToRemoteServer(localCopy(QString())));
        QVERIFY(failure);
        // Two notes fail in this run. The text must name "updated", the field of "bad", which
        // shows that the later failure of the DELETE does not replace the first error.
        QVERIFY2(failureText(failure).contains(u"updated"_s), qPrintable(failureText(failure)));
        QCOMPARE(localNote(u"srv-new"_s)->headline, u"Neu"_s);
        QVERIFY(server().record(u"operation-logs"_s, u"dev-new"_s));
        QCOMPARE(localNote(u"bad"_s)->headline, u"Lokal"_s);
        // The refused deletion keeps its row, so that a later run can send the DELETE again.
        QVERIFY(localNote(u"gone"_s));
        QCOMPARE(writes(), (QStringList{u"DELETE operation-logs/gone"_s, u"POST operation-logs/"_s}));
        QCOMPARE(await(lastSynchronisation(operationId)), before);
    }

    // Identifiers of digits keep their text in the notes' tables.
    void digitIdentifiersKeepTheirText()
    {
        // "0815" and "815" are different texts but the same number. A column with numeric affinity
        // in SQLite would store both as 815, and each operation would then find two notes, or none
        // under "0815".
        for (const QString &id : {u"0815"_s, u"815"_s}) {
            LocalOperationLog log = note(u"log-"_s + id, id, written);
            log.operationId = id;
            LocalOperationLogEntry item = entry(u"entry-"_s + id, u"00"_s + id, id);
            item.operationId = id;
            addLocal(log, {item});
        }
        for (const QString &id : {u"0815"_s, u"815"_s}) {
            const std::optional<QList<LocalOperationLog>> logs = await(loadLocalOperationLogs(id));
            QVERIFY(logs);
            QCOMPARE(logs->size(), 1);
            QCOMPARE(logs->first().operationId, id);
            // The entry's log id gets two more zeros, "000815" and "00815", so that column is
            // tested for lost zeros as well. No note has these ids; the entries are looked up by
            // the log id alone.
            const std::optional<QList<LocalOperationLogEntry>> entries = await(loadLocalOperationLogEntries(u"00"_s + id));
            QVERIFY(entries);
            QCOMPARE(entries->size(), 1);
            QCOMPARE(entries->first().logId, u"00"_s + id);
            QCOMPARE(entries->first().operationId, id);
        }
    }

    // A file of version 8 from before the synchronisation kept its state gets the state's
    // tables when it is opened, and stays at version 8 with its rows.
    void fileWithoutStateGetsItsTables()
    {
        // Makes an older file out of a current one: a note is stored, the database is let go, and
        // the two tables of the state are dropped over a connection of the test's own.
        addLocal(note(u"n-1"_s, u"Lage"_s, written));
        resetLocalDatabase();
        const QString path = localDatabaseFilePath();
        {
            QSqlDatabase file = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"old-file"_s);
            file.setDatabaseName(path);
            QVERIFY(file.open());
            QSqlQuery query(file);
            QVERIFY(query.exec(u"DROP TABLE sync_logs"_s));
            QVERIFY(query.exec(u"DROP TABLE sync_operations"_s));
            file.close();
        }
        // Qt wants a connection to have no QSqlDatabase or QSqlQuery object left when it is
        // removed; the block above ends their lives first. The name is then free to be used again
        // below.
        QSqlDatabase::removeDatabase(u"old-file"_s);

        await(initLocalDatabase());
        sync();
        // The run writes to both tables again: the note's agreed time is its update time of 10:00,
        // and the time of the run is the 14:07 of the clock.
        QCOMPARE(await(loadAgreedNotes(operationId)).value(u"n-1"_s), written);
        QCOMPARE(await(lastSynchronisation(operationId)), std::optional<QDateTime>(now));
        resetLocalDatabase();
        {
            QSqlDatabase file = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"old-file"_s);
            file.setDatabaseName(path);
            QVERIFY(file.open());
            QSqlQuery query(file);
            // Read from the file itself: adding the tables must leave the version number as it
            // was.
            QVERIFY(query.exec(u"PRAGMA user_version"_s) && query.next());
            QCOMPARE(query.value(0).toInt(), localDatabaseVersion);
            file.close();
        }
        QSqlDatabase::removeDatabase(u"old-file"_s);
    }

    // Two runs for the same operation started together: one waits for the other, or is skipped.
    void overlappingRuns_data()
    {
        // Both rows start the same two runs; only the second run's behaviour while the first is
        // busy differs.
        QTest::addColumn<bool>("skip");
        QTest::newRow("wait") << false;
        QTest::newRow("skip") << true;
    }

    void overlappingRuns()
    {
        QFETCH(bool, skip);
        putServerOperation(u"Dach offen"_s);
        await(updateLocalOperation(localCopy(u"Keller leer"_s)));
        addLocal(note(u"dev-1"_s, u"Lage"_s, written));
        server().clearRequests();

        // A QCoro task starts running when it is called, not when it is awaited, so the first run
        // is already under way at the second call. Awaiting the first before starting the second
        // would leave nothing to overlap.
        QCoro::Task<std::optional<LocalOperation>> first = syncOperationToRemoteServer(localCopy(QString()));
        QCoro::Task<std::optional<LocalOperation>> second =
            syncOperationToRemoteServer(localCopy(QString()), skip ? SyncBusy::skip : SyncBusy::wait);
        const std::optional<LocalOperation> firstResult = await(std::move(first));
        const std::optional<LocalOperation> secondResult = await(std::move(second));

        const QString merged = u"Lokal: Keller leer\n\nOnline: Dach offen"_s;
        QCOMPARE(firstResult->report, merged);
        QCOMPARE(serverReport(), merged);
        // Two runs that both found dev-1 missing on the server would each send it, and the report
        // could be merged twice.
        QCOMPARE(server().records(u"operation-logs"_s).size(), 1);
        // The full course of a run with something to send: the operation is read and written
        // first, then notes and entries are read, then the new note goes out.
        const QStringList run{u"GET operations/op-1"_s, u"PATCH operations/op-1"_s, u"GET operation-logs/"_s,
                              u"GET operation-log-entries/"_s, u"POST operation-logs/"_s};
        if (skip) {
            QVERIFY(!secondResult);
            QCOMPARE(sent(), run);
        } else {
            // The second ran after the first, from what both sides held then: nothing to write.
            QCOMPARE(secondResult->report, merged);
            const QStringList again{u"GET operations/op-1"_s, u"GET operation-logs/"_s, u"GET operation-log-entries/"_s};
            QCOMPARE(sent(), run + again);
        }
    }

    // The app is ended between two requests of a run: a new note's entry has reached the
    // server and the note has not, or a changed note's entry change has and the note's own
    // has not. The next run leaves both sides as one uninterrupted run does.
    void endedBetweenTwoRequests_data()
    {
        QTest::addColumn<QString>("method");  // of the request the app is ended in
        QTest::addColumn<QString>("path");
        QTest::newRow("new note") << u"POST"_s << u"operation-logs/"_s;
        QTest::newRow("changed note") << u"PATCH"_s << u"operation-logs/n-1"_s;
    }

    // Runs the synchronisation in a second process and kills it at a chosen request, as an
    // exception inside this process would still let the code clean up after itself.
    void endedBetweenTwoRequests()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        const bool changed = method == u"PATCH"_s;
        addLocal(note(u"n-1"_s, u"Lage"_s, written), {entry(u"n-1-a"_s, u"n-1"_s, u"Rauch"_s)});
        if (changed) {
            sync();
            // For the PATCH row n-1 is first brought to both sides at 10:00 and then changed on
            // the device at 10:01, note and entry together, so the next run has to send both.
            addLocal(note(u"n-1"_s, u"Lage 2"_s, later), {entry(u"n-1-a"_s, u"n-1"_s, u"Feuer aus"_s)});
        }
        const QString headline = changed ? u"Lage 2"_s : u"Lage"_s;
        const QString content = changed ? u"Feuer aus"_s : u"Rauch"_s;
        // The request reaches the server and is recorded but gets no answer, which holds the child
        // at exactly this point until it is killed.
        m_fixture->stall(method, path);
        server().clearRequests();

        resetLocalDatabase();  // the other process has the file to itself
        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The variable makes main() of the started binary call runSyncInChild() instead of the
        // tests, on the database file of this device.
        environment.insert(QString::fromLatin1(childVariable), m_device->dataHome());
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(app.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(sent().contains(method + u' ' + path), 30'000);
        app.kill();
        QVERIFY(app.waitForFinished());
        server().setRoute(method, path, {});
        QCOMPARE(server().record(u"operation-log-entries"_s, u"n-1-a"_s)->value(u"content"_s).toString(), content);
        // Checks that the kill came at the intended moment: the entry has arrived, while the note
        // is on the server only in the PATCH row, left there by the first run.
        QCOMPARE(server().record(u"operation-logs"_s, u"n-1"_s).has_value(), changed);

        m_device->use();
        QVERIFY(sync());
        const std::optional<QJsonObject> onServer = server().record(u"operation-logs"_s, u"n-1"_s);
        QVERIFY(onServer);
        QCOMPARE(onServer->value(u"headline"_s).toString(), headline);
        // Still one entry: the one that arrived before the kill must be recognised by its id and
        // not be added a second time.
        QCOMPARE(server().records(u"operation-log-entries"_s).size(), 1);
        QCOMPARE(server().record(u"operation-log-entries"_s, u"n-1-a"_s)->value(u"content"_s).toString(), content);
        QCOMPARE(localNote(u"n-1"_s)->headline, headline);
        QCOMPARE(localContents(u"n-1"_s), QStringList{content});
        server().clearRequests();
        sync();
        QCOMPARE(writes(), QStringList());
    }

    // A run waiting on an answer that does not come: a periodic run meanwhile is skipped at once,
    // one the user asked for waits until the stalled run has failed, then runs on its own.
    void runBehindAStalledOne()
    {
        // Both sides get the same text, so the run that succeeds in the end has nothing to merge
        // or to write.
        putServerOperation(u"Dach offen"_s);
        await(updateLocalOperation(localCopy(u"Dach offen"_s)));
        // Short enough for the stalled run to fail within the test, and long enough for the calls
        // and the wait of 100 ms below to happen while it is still busy.
        setTransferTimeout(std::chrono::milliseconds(1500));
        m_fixture->stall(u"GET"_s, u"operations/op-1"_s);
        server().clearRequests();

        QCoro::Task<std::optional<LocalOperation>> stalled = syncOperationToRemoteServer(localCopy(QString()));
        QTRY_COMPARE(sent(), QStringList{u"GET operations/op-1"_s});
        const std::optional<LocalOperation> skipped = await(syncOperationToRemoteServer(localCopy(QString()), SyncBusy::skip));
        QVERIFY(!skipped);
        // Called without a SyncBusy value, which means waiting. After 100 ms there is still a
        // single GET, so this run has not sent anything yet.
        QCoro::Task<std::optional<LocalOperation>> waiting = syncOperationToRemoteServer(localCopy(QString()));
        QTest::qWait(100);
        QCOMPARE(sent(), QStringList{u"GET operations/op-1"_s});
        // Lifted while the first request is still open: that one stays unanswered and times out,
        // but the waiting run's own GET will be answered.
        server().setRoute(u"GET"_s, u"operations/op-1"_s, {});

        bool failed = false;
        try {
            await(std::move(stalled));
        } catch (...) {
            failed = true;
        }
        QVERIFY(failed);
        // The failure belongs to the stalled run alone; the waiting one starts afterwards and
        // returns a result.
        const std::optional<LocalOperation> result = await(std::move(waiting));
        // The time-out holds for the whole process, so it is raised again for whatever runs after
        // this.
        setTransferTimeout(std::chrono::seconds(60));
        QVERIFY(result);
        QCOMPARE(result->report, u"Dach offen"_s);
        const QStringList lines = sent();
        // One GET from the stalled run and one from the waiting run; the skipped run sent none.
        QCOMPARE(lines.count(u"GET operations/op-1"_s), 2);
    }
};

// The application object comes first, as the child needs its event loop for the network too. The
// variable is looked at before TestSync exists, so a child never starts the tests, which would
// start further children.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(childVariable))
        return runSyncInChild();
    TestSync test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sync.moc"
