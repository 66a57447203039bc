/*
 * Checks that records fetched over HTTP arrive as the right typed lists. Some tests store records
 * and call one loader directly, then compare the recorded query, the order of the ids and
 * converted fields. The table-driven ones hand a loader's name to load, which calls it and reduces
 * the result to ids, so one test body serves many loaders. Log and request list start empty for
 * each row and routes are taken away after it, but stored records stay, so tests that filter by
 * operation use an operation id of their own. The server must run and the demo user be signed in
 * before the first load.
 */
#include "await.h"
#include "query_items.h"
#include "record_keys.h"
#include "test_server.h"

#include "debug_helper.h"
#include "errors.h"
#include "personal_registration.h"
#include "remote_helper.h"
#include "secure_store.h"
#include "user_helper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

// The loaders against the development server (those of remote_helper.h and the lists of the
// personnel registration): the query each one sends, the records in the server's order or their
// own, the answer shapes, and the log entry and error of a failure.

using devserver::RecordedRequest;
using devserver::Response;

namespace {

// Text that does not parse gives an empty object and no error, so a slip in a literal shows up
// later, as a record without its id or a missing entry in a list.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Runs one loader by name and gives the ids of its result (the report as a list of 0 or 1).
QStringList load(const QString &loader, const QString &operationId = u"op"_s)
{
    // The names are those of the "loader" columns in the data tables. The loaders of master data,
    // of a department and of a key do not use operationId; the default "op" matches the records
    // written into answerShapes.
    if (loader == u"messages")
        return idsOf(await(loadRemoteMessages(operationId)));
    if (loader == u"files")
        return idsOf(await(loadRemoteFiles(operationId)));
    if (loader == u"subcases")
        return idsOf(await(loadRemoteSubcases()));
    if (loader == u"report") {
        const std::optional<OperationReport> report = await(loadRemoteReport(operationId));
        return report ? QStringList{report->id} : QStringList{};
    }
    if (loader == u"engines")
        return idsOf(await(loadRemoteEngines()));
    if (loader == u"operation engines")
        return idsOf(await(loadRemoteOperationEngines(operationId)));
    // Strips are loaded from the first page here; the strips test covers another skip.
    if (loader == u"strips")
        return idsOf(await(loadRemoteStrips(operationId, 0)));
    if (loader == u"personal")
        return idsOf(await(loadOperationPersonal(operationId)));
    if (loader == u"addresses")
        return idsOf(await(loadRemoteOperationAddresses(operationId)));
    if (loader == u"operation organisations")
        return idsOf(await(loadRemoteOperationOrganisations(operationId)));
    if (loader == u"organisations")
        return idsOf(await(loadRemoteOrganisations()));
    if (loader == u"operation materials")
        return idsOf(await(loadRemoteOperationMaterials(operationId)));
    if (loader == u"materials")
        return idsOf(await(loadRemoteMaterials()));
    if (loader == u"departments")
        return idsOf(await(loadRemoteDepartments()));
    if (loader == u"department personal") {
        // A fixed department: registrationLists stores its persons under this name and expects it
        // in the query.
        const QString department = u"Abteilung Mitte"_s;
        return idsOf(await(loadDepartmentPersonal(department)));
    }
    if (loader == u"vehicle registrations") {
        // A fixed vehicle, the one that four of the registrations in registrationLists belong to;
        // oe-2 there must stay out.
        const QString engineId = u"oe-1"_s;
        return idsOf(await(loadVehicleRegistrations(operationId, engineId)));
    }
    if (loader == u"registrations for check")
        return idsOf(await(loadRegistrationsForCheck(operationId)));
    if (loader == u"key holder") {
        // Nobody listed: no id; a listed entry that is no record: "<none>".
        const QString number = u"0004100001"_s;
        const KeyHolder holder = await(loadKeyHolder(number));
        if (!holder.listed)
            return {};
        return {holder.person ? holder.person->id : u"<none>"_s};
    }
    // Ends the whole test program, so that a misspelt name in a table cannot pass as a loader with
    // an empty result. No return is needed after it.
    qFatal("unknown loader %s", qPrintable(loader));
}

}  // namespace

// The slots ending in _data fill the table for the slot of the same name, which then runs once for
// each row. What a row expects is compared with the server's own record of the request, so a
// loader that returns the right list by a wrong query fails too.
class TestRemoteHelper : public QObject {
    Q_OBJECT

private:
    // Created in initTestCase and kept for all tests, along with the records they store.
    std::unique_ptr<TestServer> m_server;
    // Paths that route has given a fixed answer since the last cleanup. A route set past this list
    // would go on answering in later tests.
    QStringList m_routes;

    devserver::DevServer &server() { return m_server->server(); }
    // Reads the raw query, so that a key without a value can be told from one with an empty value.
    // value() throws when nothing has been sent, and the result belongs to the loader only as long
    // as no other request follows it.
    QueryItems lastQuery() { return queryItems(server().lastRequest().value().rawQuery); }

    // Gives GET requests to the path a fixed answer in place of the stored records, until cleanup.
    // The path is written without the closing slash that the recorded requests carry. Status and
    // body are copied into the handler, which runs after this call has returned.
    void route(const QString &path, int status, const QByteArray &body)
    {
        m_routes << path;
        server().setRoute(u"GET"_s, path, [status, body](const RecordedRequest &) { return Response::bytes(status, body); });
    }

    // Storing an id again, as happens for each row of a table, must not add a second record; the
    // expected lists name each id once.
    void put(const QString &collection, const char *record) { server().putRecord(collection, json(record)); }

private slots:
    void initTestCase()
    {
        // The server is up and the client pointed at it before the sign-in, which has to meet this
        // server and the memory store. If the sign-in fails, QtTest runs none of the tests.
        m_server = std::make_unique<TestServer>();
        m_server->useForClient();
        installMemoryStore();
        QVERIFY(signInDemoUser());
    }

    void init()
    {
        // Many tests compare the whole log with an empty text or a single entry, and some count
        // the requests, so what the sign-in or an earlier row left must go. Stored records are not
        // touched.
        deleteLogMessages();
        server().clearRequests();
    }

    void cleanup()
    {
        // QtTest calls this after a failed test as well, which is why the tests do not take their
        // routes away themselves. An empty handler removes the route, and the list is emptied so
        // that the next row starts with none.
        for (const QString &path : std::as_const(m_routes))
            server().setRoute(u"GET"_s, path, {});
        m_routes.clear();
    }

    void messages_data()
    {
        QTest::addColumn<int>("skip");
        QTest::addColumn<bool>("sortDesc");
        QTest::addColumn<QueryItems>("query");
        QTest::addColumn<QStringList>("ids");

        // Builds the query expected for a row. Date and time are sorted in the same direction, as
        // the time alone says nothing across days, and the page size stays at 100 whatever the
        // skip.
        const auto query = [](const char *order, const char *skip) {
            return QueryItems{
                {"idparent", "op-msg"}, {"$sort[datum]", order}, {"$sort[uhrzeit]", order}, {"$skip", skip}, {"$limit", "100"}};
        };
        // Ascending, m3 of 4 March 23:00 comes before m2 of 5 March 09:30 and m1 of 14:07 the same
        // day. By time alone m2 would come first.
        QTest::newRow("defaults") << 0 << false << query("1", "0") << QStringList{"m3", "m2", "m1"};
        QTest::newRow("newest first") << 0 << true << query("-1", "0") << QStringList{"m1", "m2", "m3"};
        // Skips m3, the first of the sorted list, so that skipping is seen to happen after
        // sorting.
        QTest::newRow("skip 1") << 1 << false << query("1", "1") << QStringList{"m2", "m1"};
        // The page beyond the end: "total" is 3, "data" empty.
        QTest::newRow("skip 200") << 200 << false << query("1", "200") << QStringList{};
    }

    void messages()
    {
        QFETCH(int, skip);
        QFETCH(bool, sortDesc);
        QFETCH(QueryItems, query);
        QFETCH(QStringList, ids);

        // Stored newest first, so the ascending order cannot come from the order of storing. m4
        // belongs to another operation and has the earliest date: without the idparent filter it
        // would lead the list.
        put("operation-messages", R"({"id": "m1", "idparent": "op-msg", "datum": "2024-03-05T00:00:00.000Z", "uhrzeit": "14:07",
                                      "torvel_type": 0, "torvel_subject": "Lage", "absender": "ELW 1"})");
        put("operation-messages",
            R"({"id": "m2", "idparent": "op-msg", "datum": "2024-03-05T00:00:00.000Z", "uhrzeit": "09:30"})");
        put("operation-messages",
            R"({"id": "m3", "idparent": "op-msg", "datum": "2024-03-04T00:00:00.000Z", "uhrzeit": "23:00"})");
        put("operation-messages",
            R"({"id": "m4", "idparent": "op-other", "datum": "2024-03-01T00:00:00.000Z", "uhrzeit": "08:00"})");

        const QString operation = u"op-msg"_s;
        const QList<Message> messages = await(loadRemoteMessages(operation, skip, sortDesc));
        QCOMPARE(lastQuery(), query);
        QCOMPARE(idsOf(messages), ids);
        for (const Message &message : messages) {
            if (message.id == u"m1") {
                // The date comes from "datum" and the clock time from "uhrzeit", joined as local
                // time. Turning the midnight in UTC into local time first would give 4 March in
                // zones west of Greenwich.
                QCOMPARE(message.dateTime, QDateTime(QDate(2024, 3, 5), QTime(14, 7), Qt::LocalTime));
                QCOMPARE(message.type, 0);
                QCOMPARE(message.subject, u"Lage"_s);
            }
        }
        QCOMPARE(getLogMessages(), QString());
    }

    void files_data()
    {
        QTest::addColumn<bool>("onlyMessages");
        QTest::addColumn<QueryItems>("query");
        QTest::addColumn<QStringList>("ids");

        // The query names $select once for each key wanted, five times in all, after the operation
        // and the sort by title.
        const QueryItems base = QueryItems{{"operation_id", "op-files"}, {"$sort[title]", "1"}}
                                + repeated("$select", {"id", "title", "extension", "document_id", "message_id"});
        // By title the order is Foto, Lageplan, Zeichnung, thus f3, f2, f1. With messages only, f2
        // drops out because its message_id is null.
        QTest::newRow("all files") << false << base << QStringList{"f3", "f2", "f1"};
        // A key without value: the null of "message_id[$ne]".
        QTest::newRow("files of messages") << true << base + QueryItems{{"message_id[$ne]", std::nullopt}}
                                           << QStringList{"f3", "f1"};
    }

    void files()
    {
        QFETCH(bool, onlyMessages);
        QFETCH(QueryItems, query);
        QFETCH(QStringList, ids);

        // f1 and f2 are stored with a creation time on purpose: it is not among the selected keys,
        // so the loaded files must come without it.
        put("operation-files", R"({"id": "f1", "operation_id": "op-files", "title": "Zeichnung", "extension": ".png",
                                   "document_id": "d-1", "message_id": "msg-1", "created": 1700000000123})");
        put("operation-files", R"({"id": "f2", "operation_id": "op-files", "title": "Lageplan", "extension": ".pdf",
                                   "message_id": null, "created": 1700000000456})");
        put("operation-files", R"({"id": "f3", "operation_id": "op-files", "title": "Foto", "extension": ".jpg",
                                   "message_id": "msg-2"})");
        put("operation-files", R"({"id": "f4", "operation_id": "op-other", "title": "Anderes", "extension": ".pdf",
                                   "message_id": "msg-3"})");

        // f4 has a message but another operation, so neither row may list it.
        const QString operation = u"op-files"_s;
        const QList<OperationFile> files = await(loadRemoteFiles(operation, onlyMessages));
        QCOMPARE(lastQuery(), query);
        QCOMPARE(idsOf(files), ids);
        for (const OperationFile &file : files) {
            // Only the selected keys arrive: no operation, times or content.
            QCOMPARE(file.operationId, u"null"_s);
            QVERIFY(!file.created && !file.content);
            if (file.id == u"f1") {
                QCOMPARE(file.documentId, u"d-1"_s);
                QCOMPARE(file.messageId, std::optional<QString>(u"msg-1"_s));
                QCOMPARE(file.extension, u".png"_s);
            } else if (file.id == u"f2") {
                // The two keys treat a missing value differently: document_id becomes the text
                // "null", message_id an empty optional. Code that tests a document id for being
                // empty would take f2 for a file with a document.
                QCOMPARE(file.documentId, u"null"_s);
                QCOMPARE(file.messageId, std::nullopt);
            }
        }
    }

    void subcases()
    {
        // Stored as B2, TH1, B1, so that the sorted result B1, B2, TH1 differs from the order of
        // storing.
        put("subcases", R"({"id": "sc-2", "kuerzel": "B2", "stichwort": "Brand mittel"})");
        put("subcases", R"({"id": "sc-3", "kuerzel": "TH1", "stichwort": null})");
        put("subcases", R"({"id": "sc-1", "kuerzel": "B1", "stichwort": "Brand klein"})");

        const QList<Subcase> subcases = await(loadRemoteSubcases());
        QCOMPARE(lastQuery(), (QueryItems{{"$sort[kuerzel]", "1"}}));
        QCOMPARE(idsOf(subcases), (QStringList{"sc-1", "sc-2", "sc-3"}));
        QCOMPARE(subcases[0].abbreviation, u"B1"_s);
        QCOMPARE(subcases[0].name, u"Brand klein"_s);
        // A null keyword gives an empty name, not the text "null" that a file's document id gets.
        QCOMPARE(subcases[2].name, QString());
    }

    void reportNone()
    {
        // A report of another operation is on the server, so the empty result depends on the
        // filter and not on an empty collection.
        put("operation-reports", R"({"id": "r-x", "operation_id": "op-other", "report": {"data": [1]}, "extension": ".pdf"})");
        const QString operation = u"op-without-report"_s;
        // No report is a normal answer: an empty optional, with no exception and no log entry.
        QCOMPARE(await(loadRemoteReport(operation)), std::nullopt);
        QCOMPARE(lastQuery(), (QueryItems{{"operation_id", "op-without-report"}}));
        QCOMPARE(getLogMessages(), QString());
    }

    void reportFirstOfAnswer()
    {
        // The fixed answer passes by the server's own filter. Its first element has no id and is
        // skipped, the second becomes the report, and r-1 after it is left unused although its id
        // would sort first.
        route(u"operation-reports"_s, 200,
              R"([{"operation_id": "op-r", "report": {"data": [0]}, "extension": ".pdf"},
                  {"id": "r-2", "operation_id": "op-r", "user_sign_id": "u-1", "user_sign_name": "Anna Berger",
                   "user_sign_date": "2024-03-05T15:00:00.000Z", "user_sign_hash": "abc",
                   "admin_sign_id": null, "admin_sign_name": null, "admin_sign_date": null, "admin_sign_hash": null,
                   "report": {"data": [37, 80, 68, 70]}, "extension": ".pdf"},
                  {"id": "r-1", "operation_id": "op-r", "report": {"data": [1]}, "extension": ".pdf"}])");
        const QString operation = u"op-r"_s;
        const std::optional<OperationReport> report = await(loadRemoteReport(operation));
        QCOMPARE(lastQuery(), (QueryItems{{"operation_id", "op-r"}}));
        QVERIFY(report);
        QCOMPARE(report->id, u"r-2"_s);
        // Each number under "data" becomes one byte, four numbers here giving four bytes.
        QCOMPARE(report->report, QByteArray("%PDF"));
        QCOMPARE(report->userSignName, std::optional<QString>(u"Anna Berger"_s));
        // A null sign field reads as an empty optional, unlike the signed name above it.
        QCOMPARE(report->adminSignId, std::nullopt);
    }

    void engines()
    {
        // The filter asks for "1". It has to find the text "1" and the number 1, and to leave out
        // the text "0" and a record without the key.
        put("engines", R"({"id": "e-hlf", "funkrufname": "HLF 1", "bezeichnung": "Löschfahrzeug", "funktionstuechtig": "1"})");
        put("engines", R"({"id": "e-elw", "funkrufname": "ELW 1", "kennzeichen": "AB-FW 1", "funktionstuechtig": 1})");
        put("engines", R"({"id": "e-dlk", "funkrufname": "DLK 23", "funktionstuechtig": "0"})");
        put("engines", R"({"id": "e-mtw", "funkrufname": "MTW"})");

        const QList<Engine> engines = await(loadRemoteEngines());
        QCOMPARE(lastQuery(), (QueryItems{{"funktionstuechtig", "1"}, {"$sort[funkrufname]", "1"}}));
        QCOMPARE(idsOf(engines), (QStringList{"e-elw", "e-hlf"}));
        // The title puts the number plate in square brackets after the radio name. The engine
        // below has no plate and shows its description in round ones.
        QCOMPARE(engines[0].title(), u"ELW 1 [AB-FW 1]"_s);
        QCOMPARE(engines[1].title(), u"HLF 1 (Löschfahrzeug)"_s);
    }

    void operationEngines()
    {
        // Crew sizes are stored as text and come out as numbers. The record of op-other is called
        // "A", so it would head the sorted list if the operation filter were lost.
        put("operation-engines", R"({"id": "oe-hlf", "idparent": "op-eng", "idgeraet": "e-hlf", "funkrufname": "HLF 1",
                                     "besatzung": "9", "status3date": "2024-03-05T00:00:00.000Z", "status3time": "14:07"})");
        put("operation-engines", R"({"id": "oe-b", "idparent": "op-eng", "idgeraet": "e-b", "funkrufname": "Bereitschaft",
                                     "besatzung": "0"})");
        put("operation-engines", R"({"id": "oe-elw", "idparent": "op-eng", "idgeraet": "e-elw", "funkrufname": "ELW 1",
                                     "besatzung": "3", "einsatzdauer": "1:05"})");
        put("operation-engines", R"({"id": "oe-x", "idparent": "op-other", "idgeraet": "e-hlf", "funkrufname": "A",
                                     "besatzung": "1"})");

        const QString operation = u"op-eng"_s;
        const QList<OperationEngine> engines = await(loadRemoteOperationEngines(operation));
        QCOMPARE(lastQuery(), (QueryItems{{"idparent", "op-eng"}, {"$sort[funkrufname]", "1"}}));
        QCOMPARE(idsOf(engines), (QStringList{"oe-b", "oe-elw", "oe-hlf"}));
        QCOMPARE(engines[1].crew, 3);
        QCOMPARE(engines[1].duration, u"1:05"_s);
        // An engine stored without "einsatzdauer" reports 0:00 instead of an empty text.
        QCOMPARE(engines[2].duration, u"0:00"_s);
        // Made from two keys, the day out of status3date and the time out of status3time, and read
        // as local time like a message's date.
        QCOMPARE(engines[2].status3, std::optional(QDateTime(QDate(2024, 3, 5), QTime(14, 7), Qt::LocalTime)));
    }

    void strips_data()
    {
        QTest::addColumn<int>("skip");
        QTest::addColumn<QStringList>("ids");
        // s4 is of the day before, s3 one minute earlier than the other two. s2 and s1 share date
        // and time, so only the third sort key, the loop's name, puts Schleife A before Schleife
        // B.
        QTest::newRow("first page") << 0 << QStringList{"s4", "s3", "s2", "s1"};
        // With four strips a skip of 100, one full page, lies beyond the end and gives an empty
        // list without an error.
        QTest::newRow("second page") << 100 << QStringList{};
    }

    void strips()
    {
        QFETCH(int, skip);
        QFETCH(QStringList, ids);

        put("operation-strips", R"({"id": "s1", "idparent": "op-strips", "alarmschleife": "Schleife B",
                                    "datum": "2024-03-05T00:00:00.000Z", "uhrzeit": "14:00"})");
        put("operation-strips", R"({"id": "s2", "idparent": "op-strips", "alarmschleife": "Schleife A",
                                    "datum": "2024-03-05T00:00:00.000Z", "uhrzeit": "14:00", "beschreibung": "Vollalarm"})");
        put("operation-strips", R"({"id": "s3", "idparent": "op-strips", "alarmschleife": "Schleife Z",
                                    "datum": "2024-03-05T00:00:00.000Z", "uhrzeit": "13:59"})");
        put("operation-strips", R"({"id": "s4", "idparent": "op-strips", "alarmschleife": "Schleife C",
                                    "datum": "2024-03-04T00:00:00.000Z", "uhrzeit": "23:00"})");

        const QString operation = u"op-strips"_s;
        const QList<Strip> strips = await(loadRemoteStrips(operation, skip));
        QCOMPARE(lastQuery(), (QueryItems{{"idparent", "op-strips"},
                                          {"$sort[datum]", "1"},
                                          {"$sort[uhrzeit]", "1"},
                                          {"$sort[alarmschleife]", "1"},
                                          {"$skip", QString::number(skip)},
                                          {"$limit", "100"}}));
        QCOMPARE(idsOf(strips), ids);
        // The second page is empty, and reading index 2 of it would be out of range. On the first
        // page that index is s2.
        if (!strips.isEmpty()) {
            QCOMPARE(strips[2].name, u"Schleife A"_s);
            QCOMPARE(strips[2].description, u"Vollalarm"_s);
            QCOMPARE(strips[2].dateTime, QDateTime(QDate(2024, 3, 5), QTime(14, 0), Qt::LocalTime));
        }
    }

    void operationPersonal_data()
    {
        QTest::addColumn<bool>("onlyCertificate");
        QTest::addColumn<bool>("onlyFullTime");
        QTest::addColumn<QueryItems>("filter");
        QTest::addColumn<QStringList>("ids");

        // Adler comes before the two Bergers, and of these Anna before Carl, which gives p2, p3,
        // p1. Each filter takes one person out of that order without changing the rest.
        const QueryItems fullTime{{"torvel_fulltime", "1"}};
        QTest::newRow("all") << false << false << QueryItems{} << QStringList{"p2", "p3", "p1"};
        QTest::newRow("full-time") << false << true << fullTime << QStringList{"p3", "p1"};
        QTest::newRow("certificate") << true << false << QueryItems{{"torvel_certificate_required", "1"}}
                                     << QStringList{"p2", "p3"};
        // With both flags set only the full-time filter is sent. Were the two combined, p3 alone
        // would be left, as p1 needs no certificate and p2 is not full-time.
        QTest::newRow("full-time wins") << true << true << fullTime << QStringList{"p3", "p1"};
    }

    void operationPersonal()
    {
        QFETCH(bool, onlyCertificate);
        QFETCH(bool, onlyFullTime);
        QFETCH(QueryItems, filter);
        QFETCH(QStringList, ids);

        // The keys shared by the three registrations. A registration without its name fails to
        // load, as answerShapes shows, so a new record here should be built on these keys too.
        const char *common = R"("idparent": "op-pers", "idpv": "pv", "idgeraet": "oe-1", "funktion": "Mannschaft",
                                "art": "LF", "funkrufname": "HLF 1", "typ": "HLF 20")";
        // Puts the shared and the own keys into one object. Both parts go into a single arg call,
        // so a percent sign in the first could not be taken for a place to fill. The texts are
        // plain ASCII, and qPrintable leaves them as they are.
        auto registration = [&](const char *fields) {
            return json(qPrintable(u"{%1, %2}"_s.arg(QLatin1String(common), QString::fromUtf8(fields))));
        };
        server().putRecord("operation-personal", registration(R"("id": "p1", "idpersonal": "1", "name1": "Berger", "name2": "Carl",
                                                                  "torvel_fulltime": 1, "torvel_certificate_required": 0)"));
        server().putRecord("operation-personal", registration(R"("id": "p2", "idpersonal": "2", "name1": "Adler", "name2": "Zoe",
                                                                  "torvel_fulltime": 0, "torvel_certificate_required": 1)"));
        server().putRecord("operation-personal", registration(R"("id": "p3", "idpersonal": "3", "name1": "Berger", "name2": "Anna",
                                                                  "torvel_fulltime": 1, "torvel_certificate_required": 1)"));

        const QString operation = u"op-pers"_s;
        const QList<OperationPersonal> registrations = await(loadOperationPersonal(operation, onlyCertificate, onlyFullTime));
        QCOMPARE(lastQuery(), (QueryItems{{"idparent", "op-pers"}, {"$sort[name1]", "1"}, {"$sort[name2]", "1"}} + filter));
        QCOMPARE(idsOf(registrations), ids);
        // The full-time flag is 1 for p1 and p3 and 0 for p2, whichever filter brought the person
        // into the list.
        for (const OperationPersonal &registration : registrations)
            QCOMPARE(registration.fullTime, registration.id != u"p2");
    }

    // The lists of the personnel registration: departments by name (equal names as the server
    // gave them), a department's persons by last and first name run together (entries without a
    // person left out), a vehicle's registrations by function and name, every registration of
    // the operation for the checks as the server gave them, and the first holder of a key.
    void registrationLists_data()
    {
        // None of the expected queries holds a $sort, so where the ids differ from the order of
        // storing, the loader itself has put them in order.
        QTest::addColumn<QString>("loader");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QueryItems>("query");
        QTest::addColumn<QStringList>("ids");

        // Stored as d-2, d-3, d-1. Nord goes to the end, and the two named Mitte keep d-3 before
        // d-1, so the sort must be a stable one.
        QTest::newRow("departments") << "departments"
                                     << "departments" << QueryItems{} << QStringList{"d-3", "d-1", "d-2"};
        // The ids are those of the persons, not of the entries around them: Albers, Meyer, Müller
        // give pv-3, pv-2, pv-1. pd-x has no person and leaves no gap.
        QTest::newRow("department personal")
            << "department personal"
            << "personal-departments" << QueryItems{{"abteilung", "Abteilung Mitte"}} << QStringList{"pv-3", "pv-2", "pv-1"};
        // The functions follow a rank, Führer, Maschinist, Mannschaft; by the alphabet Mannschaft
        // would come before Maschinist. Within Mannschaft the name decides, so r-a (Adler) stands
        // before r-b (Zander).
        QTest::newRow("vehicle registrations") << "vehicle registrations"
                                               << "operation-personal" << QueryItems{{"idparent", "op-v"}, {"idgeraet", "oe-1"}}
                                               << QStringList{"r-f", "r-d", "r-a", "r-b"};
        // Holds the persons of both vehicles, r-o of oe-2 among them, and keeps the order of
        // storing. Only r-x of the other operation is missing.
        QTest::newRow("registrations for check")
            << "registrations for check"
            << "operation-personal" << QueryItems{{"idparent", "op-v"}} << QStringList{"r-b", "r-a", "r-o", "r-d", "r-f"};
        QTest::newRow("key holder") << "key holder"
                                    << "personal-keys" << QueryItems{{"schluesselnummer", "0004100001"}} << QStringList{"pv-2"};
    }

    void registrationLists()
    {
        QFETCH(QString, loader);
        QFETCH(QString, path);
        QFETCH(QueryItems, query);
        QFETCH(QStringList, ids);

        put("departments", R"({"id": "d-2", "menuvalue": "Abteilung Nord"})");
        put("departments", R"({"id": "d-3", "menuvalue": "Abteilung Mitte"})");
        put("departments", R"({"id": "d-1", "menuvalue": "Abteilung Mitte"})");
        put("personal-departments", R"({"id": "pd-1", "abteilung": "Abteilung Mitte",
            "personal": {"id": "pv-1", "idpersonal": "1001", "name1": "Müller", "name2": "Thomas"}})");
        put("personal-departments", R"({"id": "pd-2", "abteilung": "Abteilung Mitte",
            "personal": {"id": "pv-2", "idpersonal": "1007", "name1": "Meyer", "name2": "Jan"}})");
        put("personal-departments", R"({"id": "pd-x", "abteilung": "Abteilung Mitte", "personal": null})");
        put("personal-departments", R"({"id": "pd-3", "abteilung": "Abteilung Mitte",
            "personal": {"id": "pv-3", "idpersonal": "1003", "name1": "Albers", "name2": "Jürgen"}})");
        put("personal-departments", R"({"id": "pd-4", "abteilung": "Abteilung Nord",
            "personal": {"id": "pv-4", "idpersonal": "1004", "name1": "Adler", "name2": "Katrin"}})");
        // Uses the id as the person's number as well and gives everyone the same first name, so
        // within a function the last name alone sets the order.
        const auto registration = [this](const char *id, const char *operation, const char *vehicle, const char *function,
                                         const char *lastName) {
            server().putRecord(u"operation-personal"_s, QJsonObject{{u"id"_s, QString::fromUtf8(id)},
                                                                    {u"idparent"_s, QString::fromUtf8(operation)},
                                                                    {u"idpersonal"_s, QString::fromUtf8(id)},
                                                                    {u"idpv"_s, u"pv"_s},
                                                                    {u"idgeraet"_s, QString::fromUtf8(vehicle)},
                                                                    {u"name2"_s, u"Vorname"_s},
                                                                    {u"name1"_s, QString::fromUtf8(lastName)},
                                                                    {u"funktion"_s, QString::fromUtf8(function)},
                                                                    {u"art"_s, u"LF"_s},
                                                                    {u"funkrufname"_s, u"HLF 1"_s},
                                                                    {u"typ"_s, u"HLF 20"_s}});
        };
        registration("r-b", "op-v", "oe-1", "Mannschaft", "Zander");
        registration("r-a", "op-v", "oe-1", "Mannschaft", "Adler");
        registration("r-o", "op-v", "oe-2", "Führer", "Otto");
        registration("r-d", "op-v", "oe-1", "Maschinist", "Berg");
        registration("r-f", "op-v", "oe-1", "Führer", "Weber");
        registration("r-x", "op-other", "oe-1", "Führer", "Fremd");
        // The entry with the other key number is stored first. Taking the first record without
        // filtering by number would give pv-1 instead of pv-2.
        put("personal-keys", R"({"id": "k-2", "schluesselnummer": "0004100002",
            "personal": {"id": "pv-1", "idpersonal": "1001", "name1": "Müller", "name2": "Thomas"}})");
        put("personal-keys", R"({"id": "k-1", "schluesselnummer": "0004100001",
            "personal": {"id": "pv-2", "idpersonal": "1007", "name1": "Meyer", "name2": "Jan"}})");

        const QStringList loaded = load(loader, u"op-v"_s);
        // The request goes to the collection with its closing slash, and the count below shows
        // that one request is enough: no second page is fetched and nothing is asked twice.
        QCOMPARE(server().lastRequest()->path, path + u'/');
        QCOMPARE(m_server->requestsTo(path + u'/').size(), 1);
        QCOMPARE(lastQuery(), query);
        QCOMPARE(loaded, ids);
        QCOMPARE(getLogMessages(), QString());
    }

    // The lists of the address, organisation and material pages: the operation's records in the
    // server's order, the catalogue and the master data without a query of their own beyond
    // "ismaterial".
    void detailLists_data()
    {
        // The expected ids fall where sorting by id would make them rise, so a loader that began
        // to sort by id would be noticed.
        QTest::addColumn<QString>("loader");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QueryItems>("query");
        QTest::addColumn<QStringList>("ids");

        QTest::newRow("addresses") << "addresses"
                                   << "operation-addresses" << QueryItems{{"idparent", "op-d"}} << QStringList{"a-2", "a-1"};
        QTest::newRow("operation organisations")
            << "operation organisations"
            << "operation-externals" << QueryItems{{"idparent", "op-d"}} << QStringList{"x-2", "x-1"};
        QTest::newRow("organisations") << "organisations"
                                       << "organisations" << QueryItems{} << QStringList{"o-2", "o-1"};
        QTest::newRow("operation materials")
            << "operation materials"
            << "operation-materials" << QueryItems{{"idparent", "op-d"}} << QStringList{"om-2", "om-1"};
        // The only list here whose query filters by something other than the operation: m-4 with
        // ismaterial "0" is left out by the server.
        QTest::newRow("materials") << "materials"
                                   << "materials" << QueryItems{{"ismaterial", "1"}} << QStringList{"m-3", "m-2", "m-1"};
    }

    void detailLists()
    {
        QFETCH(QString, loader);
        QFETCH(QString, path);
        QFETCH(QueryItems, query);
        QFETCH(QStringList, ids);

        // Stored against the order of their ids: the server answers in the order of storing.
        put("operation-addresses", R"({"id": "a-2", "idparent": "op-d", "name2": "Elke", "kostentraeger": "J"})");
        // Stored between a-2 and a-1, so that the filter has to take a record out of the middle
        // and keep the order of the others.
        put("operation-addresses", R"({"id": "a-x", "idparent": "op-other", "name2": "Fremd"})");
        put("operation-addresses", R"({"id": "a-1", "idparent": "op-d", "name2": "Werner", "geschaedigter": "J"})");
        put("operation-externals", R"({"id": "x-2", "idparent": "op-d", "organisation": "Notarzt", "organisationzusatz": null})");
        put("operation-externals", R"({"id": "x-1", "idparent": "op-d", "organisation": "Polizei"})");
        put("organisations", R"({"id": "o-2", "menuvalue": "Polizei"})");
        put("organisations", R"({"id": "o-1", "menuvalue": "Abschleppdienst"})");
        // The count may come as text or as a number: "3" and 2.5 both have to load. The costs of
        // the materials below vary in the same way and may be null as well.
        put("operation-materials", R"({"id": "om-2", "idparent": "op-d", "bezeichnung": "Bindemittel", "gesamtanzahl": "3"})");
        put("operation-materials", R"({"id": "om-1", "idparent": "op-d", "bezeichnung": "Sand", "gesamtanzahl": 2.5})");
        put("materials", R"({"id": "m-3", "bezeichnung": "Anzug", "kostenproeinheit": null, "ismaterial": "1"})");
        put("materials", R"({"id": "m-4", "bezeichnung": "Schlauchpflege", "kostenproeinheit": 12, "ismaterial": "0"})");
        put("materials", R"({"id": "m-2", "bezeichnung": "Filter", "kostenproeinheit": "32.90", "ismaterial": "1"})");
        put("materials", R"({"id": "m-1", "idnummer": 1001, "bezeichnung": "Sand", "kostenproeinheit": 0.85, "ismaterial": "1"})");

        const QStringList loaded = load(loader, u"op-d"_s);
        QCOMPARE(server().lastRequest()->path, path + u'/');
        QCOMPARE(m_server->requestsTo(path + u'/').size(), 1);
        QCOMPARE(lastQuery(), query);
        QCOMPARE(loaded, ids);
        QCOMPARE(getLogMessages(), QString());
    }

    // Answers of every shape through a route: an empty result, elements without "id" skipped,
    // or a failure logged under the loader's tag.
    void answerShapes_data()
    {
        // A row either names the ids expected or a tag under which the failure is logged; with a
        // tag the ids are left empty and not compared.
        QTest::addColumn<QString>("loader");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("failTag");  // empty: succeeds

        const QByteArray message = R"({"id": "m-ok", "datum": "2024-03-05T00:00:00.000Z", "uhrzeit": "10:00"})";
        // The two ways of having no id, key absent and key null. Both are skipped without a log
        // entry, while an id of another type is a failure, as the subcases row with the number 5
        // shows.
        const QByteArray noId = R"({"datum": "2024-03-05T00:00:00.000Z", "uhrzeit": "10:00"})";
        const QByteArray nullId = R"({"id": null, "datum": "2024-03-05T00:00:00.000Z", "uhrzeit": "10:00"})";
        const QByteArray file = R"({"id": "f-ok", "title": "Lageplan", "extension": ".pdf"})";
        const QByteArray report = R"({"id": "r-ok", "operation_id": "op", "report": {"data": [1]}, "extension": ".pdf"})";
        // Takes total and data as ready JSON text, so a row can make the two disagree, such as a
        // total of 0 beside a filled list.
        auto page = [](const QByteArray &total, const QByteArray &data) {
            return "{\"total\": " + total + ", \"data\": " + data + "}";
        };
        auto row = [](const char *name, const char *loader, const char *path, const QByteArray &body, QStringList ids,
                      const char *failTag = "") {
            QTest::newRow(name) << QString::fromLatin1(loader) << QString::fromLatin1(path) << body << ids
                                << QString::fromLatin1(failTag);
        };

        row("paged: null answer", "messages", "operation-messages", "null", {});
        // The total decides: at 0 the list is empty even though a complete message stands under
        // data.
        row("paged: total 0", "messages", "operation-messages", page("0", "[" + message + "]"), {});
        row("paged: no data", "messages", "operation-messages", R"({"total": 1})", {});
        row("paged: data no array", "messages", "operation-messages", page("1", message), {});
        row("paged: without id skipped", "messages", "operation-messages",
            page("3", "[" + noId + "," + nullId + "," + message + "]"), {"m-ok"});
        // A paged loader fails on a bare array, though null or an object without usable data gives
        // it an empty list.
        row("paged: bare array", "messages", "operation-messages", "[" + message + "]", {}, "operation messages 1");
        row("paged: element no object", "messages", "operation-messages", page("1", "[7]"), {}, "operation messages 1");
        // Skipping is for elements without an id only. One that has an id and lacks its date makes
        // the whole load fail.
        row("paged: message without date", "messages", "operation-messages", page("1", R"([{"id": "m"}])"), {},
            "operation messages 1");

        // Files come as a plain array, without a total. Any other shape among these rows, null, a
        // paged object or a text, counts as no files and not as an error.
        row("array: null answer", "files", "operation-files", "null", {});
        row("array: paged object", "files", "operation-files", page("1", "[" + file + "]"), {});
        row("array: text", "files", "operation-files", R"("dateien")", {});
        row("array: without id skipped", "files", "operation-files",
            R"([{"title": "x", "extension": ".pdf"}, {"id": null, "extension": ".pdf"}, )" + file + "]", {"f-ok"});
        row("array: file without extension", "files", "operation-files", R"([{"id": "f", "title": "x"}])", {},
            "operation files 1");

        row("subcases: without id skipped", "subcases", "subcases", R"([{"kuerzel": "B1"}, {"id": "sc", "kuerzel": "B1"}])",
            {"sc"});
        row("subcases: id no text", "subcases", "subcases", R"([{"id": 5}])", {}, "subcases 1");

        row("report: null answer", "report", "operation-reports", "null", {});
        row("report: paged object", "report", "operation-reports", page("1", "[" + report + "]"), {});
        row("report: empty", "report", "operation-reports", "[]", {});
        // The first element alone would do for the result, yet the whole answer is converted, and
        // r-2 with nothing but an id makes it fail.
        row("report: later element broken", "report", "operation-reports", "[" + report + R"(, {"id": "r-2"}])", {},
            "operation report 1");
        row("report: unreadable sign date", "report", "operation-reports",
            R"([{"id": "r", "operation_id": "op", "report": {"data": []}, "extension": ".pdf", "user_sign_date": "gestern"}])",
            {}, "operation report 1");

        row("engines: without id skipped", "engines", "engines", page("2", R"([{"funkrufname": "A"}, {"id": "e"}])"), {"e"});
        row("engines: bare array", "engines", "engines", R"([{"id": "e"}])", {}, "operation engines 3");

        const QByteArray operationEngine =
            R"({"id": "oe", "idparent": "op", "idgeraet": "e", "funkrufname": "HLF 1", "besatzung": "6"})";
        // The skipped element lacks the crew and the engine's id too, so the check for an id has
        // to come before the other keys are read.
        row("operation engines: without id skipped", "operation engines", "operation-engines",
            page("2", R"([{"id": null, "funkrufname": "A"}, )" + operationEngine + "]"), {"oe"});
        row("operation engines: crew as number", "operation engines", "operation-engines",
            page("1", R"([{"id": "oe", "idparent": "op", "idgeraet": "e", "funkrufname": "HLF 1", "besatzung": 6}])"), {"oe"});
        // The crew must be a whole number: 6 as text and as number load, 6.5 is refused rather
        // than cut to 6.
        row("operation engines: crew as fraction", "operation engines", "operation-engines",
            page("1", R"([{"id": "oe", "idparent": "op", "idgeraet": "e", "funkrufname": "HLF 1", "besatzung": 6.5}])"), {},
            "operation engines 1");

        row("strips: without id skipped", "strips", "operation-strips",
            page("2", "[" + noId + R"(, {"id": "s", "datum": "2024-03-05T00:00:00.000Z"}])"), {"s"});
        // Strips log under a tag that speaks of messages; the number 2 tells them from the message
        // loader.
        row("strips: without date", "strips", "operation-strips", page("1", R"([{"id": "s"}])"), {}, "operation messages 2");

        const QByteArray registration = R"({"idparent": "op", "idpersonal": "1", "idpv": "pv", "idgeraet": "oe", "name2": "A",
                                             "name1": "B", "funktion": "Führer", "art": "", "funkrufname": "F", "typ": ""})";
        QByteArray withId = registration;
        // replace changes every opening brace, which works because the text has just one, at its
        // start. A nested object in the registration would get an id as well.
        withId.replace("{", R"({"id": "p", )");
        row("personal: null id skipped", "personal", "operation-personal",
            page("2", "[" + QByteArray(registration).replace("{", R"({"id": null, )") + ", " + withId + "]"), {"p"});
        row("personal: total 0", "personal", "operation-personal", page("0", "[" + withId + "]"), {});
        row("addresses: without id skipped", "addresses", "operation-addresses",
            page("2", R"([{"idparent": "op"}, {"id": "a", "idparent": "op"}])"), {"a"});
        // An address needs its operation, even though the query had already asked for one.
        row("addresses: without operation", "addresses", "operation-addresses", page("1", R"([{"id": "a"}])"), {},
            "operation addresses 1");
        row("operation organisations: total 0", "operation organisations", "operation-externals",
            page("0", R"([{"id": "x", "idparent": "op", "organisation": "Polizei"}])"), {});
        row("operation organisations: without name", "operation organisations", "operation-externals",
            page("1", R"([{"id": "x", "idparent": "op"}])"), {}, "operation organisations 1");
        row("organisations: null answer", "organisations", "organisations", "null", {});
        row("organisations: bare array", "organisations", "organisations", R"([{"id": "o", "menuvalue": "Polizei"}])", {},
            "organisations 1");
        // As text the count needs a decimal point: "2.5" loads, while "2,5" in the row below fails
        // and is not read as 2 or 25.
        row("operation materials: count as text", "operation materials", "operation-materials",
            page("1", R"([{"id": "om", "bezeichnung": "Sand", "gesamtanzahl": "2.5"}])"), {"om"});
        row("operation materials: count with a comma", "operation materials", "operation-materials",
            page("1", R"([{"id": "om", "bezeichnung": "Sand", "gesamtanzahl": "2,5"}])"), {}, "materials 2");
        // A cost may be a number, a text that holds one, or null. Other text, as in the next row,
        // fails the load.
        row("materials: cost number, text and null", "materials", "materials",
            page("3", R"([{"id": "m1", "bezeichnung": "A", "kostenproeinheit": 1.5},
                          {"id": "m2", "bezeichnung": "B", "kostenproeinheit": "1.50"},
                          {"id": "m3", "bezeichnung": "C", "kostenproeinheit": null}])"),
            {"m1", "m2", "m3"});
        row("materials: cost no number", "materials", "materials",
            page("1", R"([{"id": "m", "bezeichnung": "A", "kostenproeinheit": "teuer"}])"), {}, "materials 1");
        row("personal: name missing", "personal", "operation-personal", page("1", R"([{"id": "p"}])"), {}, "operation personal 2");

        row("departments: without id skipped", "departments", "departments",
            page("2", R"([{"menuvalue": "Nord"}, {"id": "d", "menuvalue": "Mitte"}])"), {"d"});
        row("departments: bare array", "departments", "departments", R"([{"id": "d", "menuvalue": "Mitte"}])", {},
            "departments 1");
        // An entry without a person is skipped, whether the key is absent or null, and the id
        // given is that of the person inside. A person that is a text is a failure, as the row
        // after this shows.
        row("department personal: without person skipped", "department personal", "personal-departments",
            page("3", R"([{"id": "pd-1"}, {"id": "pd-2", "personal": null},
                          {"id": "pd-3", "personal": {"id": "pv", "idpersonal": "1", "name1": "A", "name2": "B"}}])"),
            {"pv"});
        row("department personal: person no object", "department personal", "personal-departments",
            page("1", R"([{"id": "pd", "personal": "Meyer"}])"), {}, "personal 2");
        row("vehicle registrations: total 0", "vehicle registrations", "operation-personal", page("0", "[" + withId + "]"), {});
        row("vehicle registrations: name missing", "vehicle registrations", "operation-personal", page("1", R"([{"id": "p"}])"),
            {}, "operation personal 3");
        row("registrations for check: without id skipped", "registrations for check", "operation-personal",
            page("2", "[" + registration + ", " + withId + "]"), {"p"});
        // Stricter than the other lists: an answer without data fails even at a total of 0, and so
        // does null. An answer of the wrong shape is thus not taken to mean that nobody is
        // registered.
        row("registrations for check: no data", "registrations for check", "operation-personal", R"({"total": 0})", {},
            "personal save 1");
        row("registrations for check: null answer", "registrations for check", "operation-personal", "null", {},
            "personal save 1");
        const QByteArray holder = R"({"id": "k", "personal": {"id": "pv", "idpersonal": "1", "name1": "A", "name2": "B"}})";
        row("key holder: null answer", "key holder", "personal-keys", "null", {});
        row("key holder: bare array", "key holder", "personal-keys", "[" + holder + "]", {});
        row("key holder: total 0", "key holder", "personal-keys", page("0", "[" + holder + "]"), {});
        // Only the first entry is converted. The second has a person without a name, which would
        // fail if it were read, as the last row of the table shows.
        row("key holder: first of two", "key holder", "personal-keys",
            page("2", "[" + holder + R"(, {"id": "k-2", "personal": {"id": "pv-2"}}])"), {"pv"});
        // A total of 1 means that the key is listed, even when the data holds no entry to name its
        // holder. That is kept apart from a total of 0, which gives an empty list.
        row("key holder: listed without entry", "key holder", "personal-keys", page("1", "[]"), {"<none>"});
        row("key holder: first no record", "key holder", "personal-keys", page("2", "[null, " + holder + "]"), {"<none>"});
        row("key holder: person without name", "key holder", "personal-keys",
            page("1", R"([{"id": "k", "personal": {"id": "pv", "idpersonal": "1"}}])"), {}, "personal keys 1");
    }

    void answerShapes()
    {
        QFETCH(QString, loader);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        QFETCH(QString, failTag);

        // Status 200 for every row, so a failure can only come from the body's shape or contents.
        route(path, 200, body);
        try {
            const QStringList loaded = load(loader);
            // Reached only when load did not throw, so a row that expects a failure must stop here
            // before its empty ids are compared with the result.
            QVERIFY2(failTag.isEmpty(), "the loader completed");
            QCOMPARE(loaded, ids);
            // Elements that were skipped and answers taken as empty must leave no trace in the
            // log.
            QCOMPARE(getLogMessages(), QString());
        } catch (const ConversionError &error) {
            // The reverse case: a row expected to succeed fails here and shows the conversion
            // error's text. For the others the log must be exactly one entry, the tag followed by
            // that text.
            QVERIFY2(!failTag.isEmpty(), qPrintable(error.text()));
            QCOMPARE(getLogMessages(), failTag + u": "_s + error.text());
        } catch (const std::exception &error) {
            QFAIL(error.what());
        }
    }

    // A server error reaches the caller unchanged, after a log entry under the loader's tag.
    void serverErrors_data()
    {
        // The tags are matched letter by letter and appear in answerShapes as well, so changing
        // one in a loader means changing both tables. Some do not follow the path: strips log as
        // "operation messages 2", and the number sets apart loaders that share a name, like
        // "materials 1" and "materials 2".
        QTest::addColumn<QString>("loader");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("tag");

        QTest::newRow("messages") << "messages"
                                  << "operation-messages"
                                  << "operation messages 1";
        QTest::newRow("files") << "files"
                               << "operation-files"
                               << "operation files 1";
        QTest::newRow("subcases") << "subcases"
                                  << "subcases"
                                  << "subcases 1";
        QTest::newRow("report") << "report"
                                << "operation-reports"
                                << "operation report 1";
        QTest::newRow("engines") << "engines"
                                 << "engines"
                                 << "operation engines 3";
        QTest::newRow("operation engines") << "operation engines"
                                           << "operation-engines"
                                           << "operation engines 1";
        QTest::newRow("strips") << "strips"
                                << "operation-strips"
                                << "operation messages 2";
        QTest::newRow("personal") << "personal"
                                  << "operation-personal"
                                  << "operation personal 2";
        QTest::newRow("addresses") << "addresses"
                                   << "operation-addresses"
                                   << "operation addresses 1";
        QTest::newRow("operation organisations") << "operation organisations"
                                                 << "operation-externals"
                                                 << "operation organisations 1";
        QTest::newRow("organisations") << "organisations"
                                       << "organisations"
                                       << "organisations 1";
        QTest::newRow("operation materials") << "operation materials"
                                             << "operation-materials"
                                             << "materials 2";
        QTest::newRow("materials") << "materials"
                                   << "materials"
                                   << "materials 1";
        QTest::newRow("departments") << "departments"
                                     << "departments"
                                     << "departments 1";
        QTest::newRow("department personal") << "department personal"
                                             << "personal-departments"
                                             << "personal 2";
        QTest::newRow("vehicle registrations") << "vehicle registrations"
                                               << "operation-personal"
                                               << "operation personal 3";
        QTest::newRow("registrations for check") << "registrations for check"
                                                 << "operation-personal"
                                                 << "personal save 1";
        QTest::newRow("key holder") << "key holder"
                                    << "personal-keys"
                                    << "personal keys 1";
    }

    void serverErrors()
    {
        QFETCH(QString, loader);
        QFETCH(QString, path);
        QFETCH(QString, tag);

        // The body is JSON, yet the error has to carry it as the plain text received, which the
        // check of message() makes sure of.
        route(path, 500, R"({"name": "GeneralError", "message": "kaputt"})");
        try {
            load(loader);
            // Without this a loader that swallowed the error and returned an empty list would
            // pass.
            QFAIL("the loader completed");
        } catch (const HttpError &error) {
            QCOMPARE(error.statusCode(), 500);
            QCOMPARE(error.message(), QStringLiteral(R"({"name": "GeneralError", "message": "kaputt"})"));
            // The address in the error ends at the collection's slash and leaves out the query,
            // even for loaders that send one. baseUrl brings its own slash at the end.
            QCOMPARE(error.url(), m_server->baseUrl() + path + u'/');
            // Logged once, with the same text the caller gets from the exception.
            QCOMPARE(getLogMessages(), tag + u": "_s + error.text());
        } catch (const std::exception &error) {
            QFAIL(error.what());
        }
    }
};

// No GUI is needed for these tests, so a QCoreApplication is enough. As the test class is declared
// in this source file, its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestRemoteHelper)
#include "tst_remote_helper.moc"
