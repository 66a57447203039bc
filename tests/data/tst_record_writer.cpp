// The record writer against the development server: POST, PATCH and DELETE reach the record's
// address with the body as given; a PATCH or DELETE without an id is refused before anything is
// sent, with its log entry; an id never reaches another address. Attachments are added and read
// back whole, single records read from their address.

#include "await.h"
#include "screen_fixture.h"

#include "clock_helper.h"
#include "debug_helper.h"
#include "errors.h"
#include "json_write.h"
#include "record_writer.h"
#include "remote_helper.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUuid>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

// init runs before each test function and each data row, so one of them may change or delete the
// materials without affecting the next.
class TestRecordWriter : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScreenFixture> m_fixture;

private slots:
    void initTestCase() { m_fixture = std::make_unique<ScreenFixture>(); }

    void init()
    {
        // A failed reset ends init, and QtTest then skips the test function. The materials are
        // emptied and given mat-1 alone, and the request list is cleared last, so that it holds
        // just what the test itself sends.
        QVERIFY(m_fixture->reset());
        m_fixture->server().removeRecords(u"operation-materials"_s);
        m_fixture->server().putRecord(u"operation-materials"_s, QJsonObject{{"id", "mat-1"}, {"bezeichnung", "Sand"}});
        m_fixture->server().clearRequests();
    }

    void writesReachTheRecord()
    {
        await(patchRecord(URLType::operationMaterials, u"mat-1"_s, JsonParams{{u"bezeichnung"_s, u"Sandsack"_s}}));
        QCOMPARE(m_fixture->server().record(u"operation-materials"_s, u"mat-1"_s)->value(u"bezeichnung"_s).toString(),
                 u"Sandsack"_s);

        // An empty optional makes storeRecord a POST to the collection; one that holds an id, even
        // an empty one, makes it a PATCH, as emptyIdIsRefused shows. The new record's id travels
        // in the body.
        const std::optional<QString> added;
        await(storeRecord(URLType::operationMaterials, added, JsonParams{{u"id"_s, u"mat-2"_s}, {u"bezeichnung"_s, u"Kies"_s}}));
        QVERIFY(m_fixture->server().record(u"operation-materials"_s, u"mat-2"_s));

        await(removeRecord(URLType::operationMaterials, u"mat-1"_s));
        QVERIFY(!m_fixture->server().record(u"operation-materials"_s, u"mat-1"_s));

        const QList<devserver::RecordedRequest> sent = m_fixture->server().requests();
        QStringList lines;
        for (const devserver::RecordedRequest &request : sent)
            lines << request.method + u' ' + request.path;
        // The lines stand in the order of the calls. The POST ends at the collection's slash,
        // without mat-2, while PATCH and DELETE carry the id.
        QCOMPARE(lines, (QStringList{u"PATCH operation-materials/mat-1"_s, u"POST operation-materials/"_s,
                                     u"DELETE operation-materials/mat-1"_s}));
    }

    void emptyIdIsRefused_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("id");
        QTest::newRow("PATCH, empty") << u"PATCH"_s << QString();
        QTest::newRow("PATCH, blank") << u"PATCH"_s << u"  "_s;
        QTest::newRow("DELETE, empty") << u"DELETE"_s << QString();
        // "store" is no id but a mark that sends the test function through storeRecord; the PATCH
        // beside it is the method the message must name.
        QTest::newRow("save of an edited record without id") << u"PATCH"_s << u"store"_s;
    }

    void emptyIdIsRefused()
    {
        QFETCH(QString, method);
        QFETCH(QString, id);
        bool refused = false;
        try {
            if (id == u"store") {
                // The optional holds a value, an empty text, so storeRecord takes it for an edited
                // record instead of adding a new one.
                const std::optional<QString> edited = QString();
                await(storeRecord(URLType::operations, edited, JsonParams{{u"bemerkung"_s, u"x"_s}}));
            } else if (method == u"PATCH") {
                await(patchRecord(URLType::operations, id, JsonParams{{u"bemerkung"_s, u"x"_s}}));
            } else {
                await(removeRecord(URLType::operations, id));
            }
        } catch (const AppError &error) {
            // The whole text is compared, so an AppError raised for another reason leaves refused
            // false.
            refused = error.text() == method + u" operations ohne Datensatz-ID abgelehnt"_s;
        }
        QVERIFY(refused);
        QVERIFY(m_fixture->server().requests().isEmpty());
        QCOMPARE(getLogMessages().trimmed(), u"record write: "_s + method + u" operations ohne Datensatz-ID abgelehnt"_s);
    }

    // An attachment added by the writer reaches the server as the JSON writer wrote it, byte for
    // byte, and reads back whole from its record's address. The larger one goes out and comes
    // back in many pieces.
    void attachmentRoundTrip_data()
    {
        QTest::addColumn<std::optional<QString>>("messageId");
        QTest::addColumn<QByteArray>("bytes");
        QByteArray every;
        // Holds each byte value from 0 to 255 once. The counter is an int because an eight-bit
        // char cannot reach 256 and the loop would not end.
        for (int i = 0; i < 256; ++i)
            every.append(char(i));
        QByteArray large(300 * 1024, Qt::Uninitialized);
        // The fixed seed gives the same 307200 bytes on each run, so a failure can be repeated.
        QRandomGenerator generator(28);
        for (char &byte : large)
            byte = char(generator.bounded(256));
        QTest::newRow("of the operation") << std::optional<QString>() << every;
        QTest::newRow("of a message") << std::optional<QString>(u"msg-1"_s) << every;
        // The content read back must be present and empty, not an absent optional.
        QTest::newRow("empty") << std::optional<QString>() << QByteArray();
        QTest::newRow("300 kB") << std::optional<QString>() << large;
    }

    void attachmentRoundTrip()
    {
        QFETCH(std::optional<QString>, messageId);
        QFETCH(QByteArray, bytes);
        // Fixes the writer's clock, so that the times it puts in the body can be compared to the
        // millisecond.
        const QDateTime now(QDate(2026, 3, 5), QTime(14, 7, 9), Qt::LocalTime);
        setCurrentDateTime(now);

        const QJsonValue answer = await(addFileToDatabase(u"op-1"_s, u"Foto Keller"_s, u".JPG"_s, bytes, messageId));
        // Withdrawn before the first check, since a failing check leaves the function and the
        // fixed time would stay set.
        setCurrentDateTime(std::nullopt);
        const QString id = answer[u"id"_s].toString();
        // fromString accepts an id with or without braces, so the length is checked too: 36
        // characters without them, 38 with.
        QCOMPARE(QUuid::fromString(id).version(), QUuid::Random);
        QCOMPARE(id.size(), 36);
        QCOMPARE(answer[u"title"_s].toString(), u"Foto Keller"_s);
        // The stored content is not handed back: the caller has it.
        QVERIFY(!answer.toObject().contains(u"content"_s));

        // For a file of the operation message_id is written as null, not left out. created and
        // updated hold the same moment.
        const JsonParams written{
            {u"id"_s, id},
            {u"operation_id"_s, u"op-1"_s},
            {u"message_id"_s, messageId ? QJsonValue(*messageId) : QJsonValue()},
            {u"created"_s, now.toMSecsSinceEpoch()},
            {u"updated"_s, now.toMSecsSinceEpoch()},
            {u"title"_s, u"Foto Keller"_s},
            {u"content"_s, json_write::byteValues(bytes)},
            {u"extension"_s, u".JPG"_s},
        };
        // Taken now because reading the file back makes a GET the last request. The bodies are
        // compared as bytes, so spacing and key order count as well as the values.
        const devserver::RecordedRequest post = m_fixture->server().lastRequest().value();
        QCOMPARE(post.method, u"POST"_s);
        QVERIFY(post.body == written.toJson());

        const OperationFile read = await(loadSingleRemoteFile(id));
        QCOMPARE(read.id, id);
        QCOMPARE(read.operationId, u"op-1"_s);
        QCOMPARE(read.messageId, messageId);
        QCOMPARE(read.title, u"Foto Keller"_s);
        QCOMPARE(read.extension, u".JPG"_s);
        QCOMPARE(read.created, std::optional<QDateTime>(now));
        QCOMPARE(read.updated, std::optional<QDateTime>(now));
        QVERIFY(read.content == std::optional<QByteArray>(bytes));
        QCOMPARE(m_fixture->server().lastRequest()->path, u"operation-files/"_s + id);
    }

    // A stored document's record comes as the server holds it.
    void documentRecord()
    {
        const QJsonObject document{{"id", "doc-1"}, {"dokument", "Ordner 3, Fach 2"}, {"titel", "Lageplan"}};
        m_fixture->server().putRecord(u"operation-documents"_s, document);
        QCOMPARE(await(loadSingleRemoteDocument(u"doc-1"_s)), document);
    }

    // A record that is not there, or an answer that is no record, fails under the loader's tag.
    void singleRecordFailures_data()
    {
        // "missing" leaves the path without a route, so the server finds no record x; the other
        // rows answer 200, so that the failure comes from the body and not from the status.
        QTest::addColumn<QString>("loader");
        QTest::addColumn<QString>("answer");  // "missing" or the body the route answers with
        QTest::addColumn<QString>("tag");
        QTest::newRow("file not there") << u"file"_s << u"missing"_s << u"operation files 2"_s;
        QTest::newRow("file answer a list") << u"file"_s << u"[]"_s << u"operation files 2"_s;
        QTest::newRow("file without extension") << u"file"_s << uR"({"id": "x"})"_s << u"operation files 2"_s;
        // 256 is one more than a byte holds; it must fail instead of wrapping round to 0.
        QTest::newRow("file with a byte beyond 255")
            << u"file"_s << uR"({"id": "x", "extension": ".pdf", "content": {"type": "Buffer", "data": [1, 256]}})"_s
            << u"operation files 2"_s;
        QTest::newRow("file with a text among its bytes")
            << u"file"_s << uR"({"id": "x", "extension": ".pdf", "content": {"data": [1, "2"]}})"_s << u"operation files 2"_s;
        // The text ends inside the list, after a 2 that reads like a whole number; the two bytes
        // must not be handed out as a file.
        QTest::newRow("file cut off in its bytes")
            << u"file"_s << uR"({"id": "x", "extension": ".pdf", "content": {"data": [1, 2)"_s << u"operation files 2"_s;
        QTest::newRow("file content without data")
            << u"file"_s << uR"({"id": "x", "extension": ".pdf", "content": {"type": "Buffer"}})"_s << u"operation files 2"_s;
        QTest::newRow("document not there") << u"document"_s << u"missing"_s << u"operation documents 1"_s;
        QTest::newRow("document answer a text") << u"document"_s << uR"("x")"_s << u"operation documents 1"_s;
    }

    void singleRecordFailures()
    {
        QFETCH(QString, loader);
        QFETCH(QString, answer);
        QFETCH(QString, tag);
        const QString path = (loader == u"file"_s ? u"operation-files/x"_s : u"operation-documents/x"_s);
        if (answer != u"missing"_s) {
            // Copied into the handler, as this local ends with the block while the request comes
            // later.
            const QByteArray body = answer.toUtf8();
            m_fixture->server().setRoute(
                u"GET"_s, path, [body](const devserver::RecordedRequest &) { return devserver::Response::bytes(200, body); });
        }
        bool failed = false;
        try {
            if (loader == u"file"_s)
                await(loadSingleRemoteFile(u"x"_s));
            else
                await(loadSingleRemoteDocument(u"x"_s));
        } catch (const AppError &error) {
            failed = getLogMessages().trimmed() == tag + u": "_s + error.text();
        }
        // The empty handler takes the route away before the check, which may leave the function.
        m_fixture->server().setRoute(u"GET"_s, path, {});
        QVERIFY(failed);
    }

    // An id is one path segment of the record's address: one that spells a path, a query or a
    // dot segment reaches no other record.
    void idsStayInTheirSegment_data()
    {
        QTest::addColumn<QString>("id");
        // Joined unescaped, this would lead from operation-materials/ to operations/victim, which
        // is why that record is stored and looked up afterwards.
        QTest::newRow("parent path") << u"../operations/victim"_s;
        QTest::newRow("dot segment") << u".."_s;
        // Unescaped, everything from the question mark on would be a query, and the address would
        // name mat-1.
        QTest::newRow("query") << u"mat-1?x=1"_s;
        QTest::newRow("fragment") << u"mat-1#x"_s;
    }

    void idsStayInTheirSegment()
    {
        QFETCH(QString, id);
        m_fixture->server().putRecord(u"operations"_s, QJsonObject{{"id", "victim"}, {"bemerkung", "bleibt"}});
        bool failed = false;
        try {
            await(removeRecord(URLType::operationMaterials, id));
        } catch (const HttpError &error) {
            // Unlike a blank id, these are sent: the server looks for a material with that odd id,
            // finds none and answers 404.
            failed = error.statusCode() == 404;
        }
        QVERIFY(failed);
        QVERIFY(m_fixture->server().record(u"operations"_s, u"victim"_s));
        QVERIFY(m_fixture->server().record(u"operation-materials"_s, u"mat-1"_s));
        QCOMPARE(m_fixture->server().lastRequest()->method, u"DELETE"_s);
    }
};

// Runs with a QCoreApplication and no GUI. The moc file is included below because the class with
// Q_OBJECT is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestRecordWriter)
#include "tst_record_writer.moc"
