// The operation record and the operation loaders, the loaders against the development server.

#include "await.h"
#include "operation_fixtures.h"
#include "query_items.h"
#include "record_keys.h"
#include "test_server.h"

#include "clock_helper.h"
#include "debug_helper.h"
#include "errors.h"
#include "operations_helper.h"
#include "secure_store.h"
#include "user_helper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

using devserver::RecordedRequest;
using devserver::Response;

namespace {
// Expected "$select" items of the operations loader, one for each requested field, shared by the
// query tests below. torvel_status and torvel_taskforce are missing from the list although the
// loader filters by them: they narrow the answer without being asked back.
const QueryItems selectQuery =
    repeated("$select", {"id", "ebeginndate", "ebeginntime", "eendedate", "eendetime", "leiststelleeinsatznummerjahr",
                         "leiststelleeinsatznummer", "meldung", "elname1", "elname2", "bemerkung", "aaoalarmstichwort",
                         "eostrasse", "eohausnummer", "eoplz", "eoort", "aaoalarmkuerzel"});

// The sort, skip and limit at the head of every operations query.
QueryItems queryHead(const char *order)
{
    // The order text, "1" for ascending and "-1" for descending, goes to both sort keys. The year
    // has to stand before the number, because numbers are compared within a year: ascending,
    // 2023/900 comes before 2024/007, which sorting by the number alone would turn round.
    return {{"$sort[leiststelleeinsatznummerjahr]", order},
            {"$sort[leiststelleeinsatznummer]", order},
            {"$skip", "0"},
            {"$limit", "100"}};
}

}  // namespace

// Tests the record on its own first (states, reading, writing) and then the loaders. The
// operations stored in initTestCase stay for the whole run and are read but not changed by the
// tests. What a test does change, the canned route, the pinned clock and the log, is put back by
// init and cleanup, so that the tests do not depend on their order.
class TestOperationsHelper : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestServer> m_server;

    // Call this after a load has been awaited: value() throws as long as the server has recorded
    // no request.
    RecordedRequest lastRequest() { return m_server->server().lastRequest().value(); }

private slots:
    // Runs once. If the sign-in fails, QVERIFY leaves the function and QTest runs none of the
    // tests, so they can rely on the session and on the five operations stored here.
    void initTestCase()
    {
        m_server = std::make_unique<TestServer>();
        m_server->useForClient();
        installMemoryStore();
        QVERIFY(signInDemoUser());
        // number % 2 becomes the status: op-1 and op-3 get "1", op-2 and op-4 get "0". The
        // expected ids in loadOperationsQueries_data follow from this split.
        for (int number = 1; number <= 4; ++number)
            m_server->server().putRecord(u"operations"_s,
                                         serverOperation(u"op-%1"_s.arg(number), QString::number(number % 2), number));
        // The one task force operation. It is open as well, so it would turn up among the ids of
        // the "open" row if the loader left out the torvel_taskforce filter.
        m_server->server().putRecord(u"operations"_s, serverOperation(u"staff-1"_s, u"0"_s, 9, QDate(2024, 3, 6), true));
    }

    void init()
    {
        // The default query counts its date bound back from the current time, so the clock is
        // pinned. loadOperationsDefaults expects exactly this time of day, seven days earlier.
        setCurrentDateTime(QDateTime(QDate(2024, 3, 12), QTime(9, 30, 15)));
        deleteLogMessages();
        // An empty handler takes away the canned answer of an earlier test or data row, and the
        // stored operations are served again.
        m_server->server().setRoute(u"GET"_s, u"operations"_s, {});
    }

    // Gives the clock back after each test, also after a failed one, since QTest calls cleanup in
    // both cases.
    void cleanup() { setCurrentDateTime(std::nullopt); }

    void states()
    {
        QCOMPARE(toString(OperationState::personalClosed), u"OperationState.personalClosed"_s);
        // The digits are what the server stores and filters by. They are written out here instead
        // of being derived from the enum, so a reordered enum shows up as a failure.
        const QList<std::pair<OperationState, QString>> wire{{OperationState::open, u"0"_s},
                                                             {OperationState::personalClosed, u"1"_s},
                                                             {OperationState::reportWritten, u"2"_s},
                                                             {OperationState::reviewed, u"3"_s},
                                                             {OperationState::readyForAccounting, u"4"_s},
                                                             {OperationState::accounted, u"5"_s}};
        for (const auto &[state, value] : wire)
            QCOMPARE(operationStatus(state), value);
        // A value outside the enum does not fail but maps to "0", the same text as the open state.
        QCOMPARE(operationStatus(static_cast<OperationState>(42)), u"0"_s);
    }

    // Covers what fromJson tolerates: numbers in some text fields, null, missing keys, and a date
    // and a time that arrive in separate fields. wrongKindsFail covers what it rejects.
    void readingRules()
    {
        QJsonObject json = serverOperation(u"x"_s, u"0"_s, 7);
        // House number and postcode may arrive as JSON numbers and are turned into text, 12 into
        // "12". The text keys listed in wrongKindsFail_data do not get this treatment: a number
        // there is an error.
        json.insert(u"eohausnummer"_s, 12);
        json.insert(u"eoplz"_s, 21335);
        // The date field carries midnight and the time field the clock: 2024-03-05T00:00 and
        // "16:30" have to come out as one value, 2024-03-05 16:30.
        json.insert(u"eendedate"_s, u"2024-03-05T00:00:00.000Z"_s);
        json.insert(u"eendetime"_s, u"16:30"_s);
        json.insert(u"elname2"_s, u"Anna"_s);
        // A default QJsonValue is JSON null. The key is present but empty, which a text field
        // accepts, while "id" does not.
        json.insert(u"meldung"_s, QJsonValue());
        const Operation operation = Operation::fromJson(json);
        QCOMPARE(operation.id, u"x"_s);
        QCOMPARE(operation.begin, QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
        QCOMPARE(operation.end, std::optional<QDateTime>(QDateTime(QDate(2024, 3, 5), QTime(16, 30))));
        QCOMPARE(operation.streetNumber, u"12"_s);
        QCOMPARE(operation.zip, u"21335"_s);
        QCOMPARE(operation.leaderFirstName, u"Anna"_s);
        QCOMPARE(operation.comment, QString());
        QCOMPARE(operation.objectName, u"Wohnhaus"_s);
        QVERIFY(!operation.taskForce);
        // The number is padded to three digits and the year is not padded: 2024 and 7 give
        // "2024/007", and the bare record below with neither gives "0/000".
        QCOMPARE(operation.fullNumber(), u"2024/007"_s);
        QCOMPARE(operation.title(), u"2024/007: Brand Wohnung"_s);

        // An id and a begin date are enough for a record. Missing numbers become 0, missing texts
        // become empty, and a missing end stays unset instead of turning into some default date.
        const Operation bare = Operation::fromJson(QJsonObject{{u"id"_s, u"y"_s}, {u"ebeginndate"_s, u"2024-03-05"_s}});
        QCOMPARE(bare.year, 0);
        QCOMPARE(bare.streetNumber, QString());
        QVERIFY(!bare.end);
        QCOMPARE(bare.fullNumber(), u"0/000"_s);
    }

    // Each row spoils one field of an otherwise valid record, so a failure can be put down to that
    // field.
    void wrongKindsFail_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");  // Undefined: the key is removed
        const QJsonValue missing(QJsonValue::Undefined);
        QTest::newRow("id missing") << "id" << missing;
        QTest::newRow("id null") << "id" << QJsonValue();
        QTest::newRow("id number") << "id" << QJsonValue(5);
        QTest::newRow("begin missing") << "ebeginndate" << missing;
        QTest::newRow("begin number") << "ebeginndate" << QJsonValue(20240305);
        QTest::newRow("begin garbage") << "ebeginndate" << QJsonValue(u"gestern"_s);
        QTest::newRow("begin time letters") << "ebeginntime" << QJsonValue(u"ab:cd"_s);
        QTest::newRow("year text") << "leiststelleeinsatznummerjahr" << QJsonValue(u"2024"_s);
        // JSON has one number type, so a whole number has to be told from a fraction: 2024.5 is
        // refused and not cut to 2024.
        QTest::newRow("year fraction") << "leiststelleeinsatznummerjahr" << QJsonValue(2024.5);
        QTest::newRow("number bool") << "leiststelleeinsatznummer" << QJsonValue(true);
        const QStringList textKeys{u"meldung"_s,   u"eoortsteil"_s, u"bemerkung"_s,         u"elname2"_s,
                                   u"elname1"_s,   u"objektname"_s, u"aaoalarmstichwort"_s, u"aaoalarmkuerzel"_s,
                                   u"eostrasse"_s, u"eoort"_s,      u"torvel_email"_s};
        // Two rows for each text key, one with a number and one with an object. The key is part of
        // the row name because QTest needs names that tell the rows apart.
        for (const QString &key : textKeys) {
            QTest::newRow(qPrintable(key + u" number"_s)) << key << QJsonValue(1);
            QTest::newRow(qPrintable(key + u" object"_s)) << key << QJsonValue(QJsonObject{});
        }
    }

    void wrongKindsFail()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject json = serverOperation(u"x"_s, u"0"_s, 1);
        // An undefined value stands for a missing key and is applied as a removal, which keeps it
        // distinct from the rows with null.
        if (value.isUndefined())
            json.remove(key);
        else
            json.insert(key, value);
        try {
            Operation::fromJson(json);
            QFAIL("the conversion succeeded");
        } catch (const ConversionError &error) {
            // The message has to name the spoiled key. Without this check the test would also pass
            // if the conversion tripped over some other field.
            QVERIFY2(error.text().contains(key), qPrintable(error.text()));
        }
    }

    // The order of the keys is part of the expectation. JsonParams keeps it as given, whereas a
    // QJsonObject would sort its keys.
    void toParamsOrder()
    {
        // The record goes in with id "-1" and status "2", and neither comes out again: the checks
        // below expect a generated id and status "0".
        Operation operation = Operation::fromJson(serverOperation(u"-1"_s, u"2"_s, 7));
        operation.taskForce = true;
        const JsonParams params = operation.toParams();
        QCOMPARE(keysOf(params.entries()), (QStringList{"id",
                                                        "leiststelleeinsatznummerjahr",
                                                        "leiststelleeinsatznummer",
                                                        "bemerkung",
                                                        "elname2",
                                                        "elname1",
                                                        "meldung",
                                                        "aaoalarmstichwort",
                                                        "eostrasse",
                                                        "objektname",
                                                        "eoortsteil",
                                                        "aaoalarmkuerzel",
                                                        "eohausnummer",
                                                        "ebeginntime",
                                                        "ebeginndate",
                                                        "eendetime",
                                                        "eendedate",
                                                        "eoort",
                                                        "eoplz",
                                                        "torvel_taskforce",
                                                        "torvel_with_costs",
                                                        "kostenpflichtigdritten",
                                                        "einsatzart",
                                                        "einsatztyp",
                                                        "torvel_email",
                                                        "torvel_status"}));
        // In place of "-1" the parameters carry 32 lower-case hex digits. They are made anew on
        // each call, so code that needs the id of a new record has to keep one result of toParams
        // and not call it twice.
        QVERIFY(QRegularExpression(u"^[0-9a-f]{32}$"_s).match(params.value(u"id"_s).toString()).hasMatch());
        QVERIFY(operation.toParams().value(u"id"_s) != params.value(u"id"_s));
        QCOMPARE(params.value(u"leiststelleeinsatznummer"_s), QJsonValue(7));
        QCOMPARE(params.value(u"ebeginndate"_s), QJsonValue(u"2024-03-05T00:00:00.000Z"_s));
        QCOMPARE(params.value(u"ebeginntime"_s), QJsonValue(u"14:07"_s));
        // An operation without an end sends both end keys as null. They are not left out, as the
        // key list above shows.
        QVERIFY(params.value(u"eendedate"_s).isNull());
        QVERIFY(params.value(u"eendetime"_s).isNull());
        QCOMPARE(params.value(u"torvel_taskforce"_s), QJsonValue(u"1"_s));
        QCOMPARE(params.value(u"torvel_status"_s), QJsonValue(u"0"_s));
        QCOMPARE(params.value(u"einsatztyp"_s), QJsonValue(u"Stab"_s));
    }

    // The path depends on both options: states that include the open one go to "open-operations/",
    // unless the task force is asked for. One state is sent as a plain equality, several as "$in".
    void loadOperationsQueries_data()
    {
        QTest::addColumn<QList<OperationState>>("status");
        QTest::addColumn<bool>("taskForce");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QueryItems>("stateQuery");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("open") << QList<OperationState>{OperationState::open} << false << "open-operations/"
                              << QueryItems{{"torvel_status", "0"}} << QStringList{"op-2", "op-4"};
        QTest::newRow("open staff") << QList<OperationState>{OperationState::open} << true << "operations/"
                                    << QueryItems{{"torvel_status", "0"}} << QStringList{"staff-1"};
        QTest::newRow("open and closed") << QList<OperationState>{OperationState::open, OperationState::personalClosed} << false
                                         << "open-operations/" << repeated("torvel_status[$in]", {"0", "1"})
                                         << QStringList{"op-1", "op-2", "op-3", "op-4"};
        QTest::newRow("closed") << QList<OperationState>{OperationState::personalClosed} << false << "operations/"
                                << QueryItems{{"torvel_status", "1"}} << QStringList{"op-1", "op-3"};
    }

    void loadOperationsQueries()
    {
        QFETCH(QList<OperationState>, status);
        QFETCH(bool, taskForce);
        QFETCH(QString, path);
        QFETCH(QueryItems, stateQuery);
        QFETCH(QStringList, ids);
        LoadOperationsOptions options;
        options.status = status;
        options.taskForce = taskForce;
        // Without this the loader adds a lower bound for the begin date, which the expected query
        // does not contain.
        options.onlyLastDays = false;
        // Ascending order makes the ids come back as op-1 to op-4. The default order is
        // descending, see loadOperationsDefaults.
        options.sortAsc = true;
        const QList<Operation> operations = await(loadOperations(options));
        QStringList loaded;
        for (const Operation &operation : operations)
            loaded << operation.id;
        QCOMPARE(loaded, ids);
        QCOMPARE(lastRequest().path, path);
        const QueryItems taskForceItem{{"torvel_taskforce", taskForce ? "1" : "0"}};
        QCOMPARE(queryItems(lastRequest().rawQuery), queryHead("1") + selectQuery + stateQuery + taskForceItem);
    }

    // Without options the loader asks for open operations outside the task force, newest first,
    // from the last seven days: the pinned 2024-03-12 09:30:15 becomes 2024-03-05T09:30:15. The
    // bound stands between the state and the task force item.
    void loadOperationsDefaults()
    {
        await(loadOperations());
        QCOMPARE(
            queryItems(lastRequest().rawQuery),
            (queryHead("-1") + selectQuery
             + QueryItems{{"torvel_status", "0"}, {"ebeginndate[$gte]", "2024-03-05T09:30:15.000Z"}, {"torvel_taskforce", "0"}}));
    }

    // An answer of an unexpected shape counts as empty, while a record that has an id but cannot
    // be read fails the whole load.
    void loadOperationsAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("count");  // -1: the load fails
        const QByteArray one = QJsonDocument(serverOperation(u"a"_s, u"3"_s, 1)).toJson(QJsonDocument::Compact);
        QTest::newRow("null") << QByteArray("null") << 200 << 0;
        // A total of 0 settles the matter: the complete record in "data" is not loaded.
        QTest::newRow("total 0") << QByteArray("{\"total\":0,\"data\":[" + one + "]}") << 200 << 0;
        QTest::newRow("data missing") << QByteArray("{\"total\":3}") << 200 << 0;
        QTest::newRow("data no array") << QByteArray("{\"total\":3,\"data\":{}}") << 200 << 0;
        QTest::newRow("bare array") << QByteArray("[" + one + "]") << 200 << 0;
        // Elements with a null or missing id are dropped before they are converted. The first two
        // also lack a begin date, which would otherwise fail the load.
        QTest::newRow("elements without id skipped")
            << QByteArray("{\"total\":3,\"data\":[{\"id\":null},{\"meldung\":\"x\"}," + one + "]}") << 200 << 1;
        QTest::newRow("element without begin") << QByteArray("{\"total\":1,\"data\":[{\"id\":\"b\"}]}") << 200 << -1;
        QTest::newRow("server error") << QByteArray("{\"message\":\"kaputt\"}") << 500 << -1;
    }

    void loadOperationsAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, count);
        m_server->server().setRoute(u"GET"_s, u"operations"_s,
                                    [=](const RecordedRequest &) { return Response::bytes(status, body); });
        LoadOperationsOptions options;
        // This state keeps the request on "operations", the path the canned route answers. With
        // the open state it would go to "open-operations/" and miss the route.
        options.status = {OperationState::reviewed};
        if (count >= 0) {
            QCOMPARE(await(loadOperations(options)).size(), count);
            QCOMPARE(getLogMessages(), QString());
        } else {
            QVERIFY(awaitFailure(loadOperations(options)));
            // Only the start of the entry is compared, since the rest differs between the
            // conversion error and the server error.
            QVERIFY2(getLogMessages().startsWith(u"operations 2: "_s), qPrintable(getLogMessages()));
        }
    }

    // One id is sent as "id" and several as "id[$in]". The result is raw JSON with the two
    // selected keys instead of Operation records, which could not be built without a begin date.
    void loadByIds()
    {
        QList<QJsonObject> one = await(loadOperationsByIds({u"op-3"_s}));
        QCOMPARE(queryItems(lastRequest().rawQuery), (repeated("$select", {"id", "torvel_status"}) + QueryItems{{"id", "op-3"}}));
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.first(), (QJsonObject{{u"id"_s, u"op-3"_s}, {u"torvel_status"_s, u"1"_s}}));

        const QList<QJsonObject> two = await(loadOperationsByIds({u"op-1"_s, u"op-2"_s}));
        QCOMPARE(queryItems(lastRequest().rawQuery),
                 repeated("$select", {"id", "torvel_status"}) + repeated("id[$in]", {"op-1", "op-2"}));
        QCOMPARE(two.size(), 2);

        m_server->server().setRoute(u"GET"_s, u"operations"_s,
                                    [](const RecordedRequest &) { return Response::json(404, QJsonObject{}); });
        QVERIFY(awaitFailure(loadOperationsByIds({u"op-1"_s})));
        QVERIFY(getLogMessages().startsWith(u"operations 6: "_s));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
QTEST_GUILESS_MAIN(TestOperationsHelper)
#include "tst_operations_helper.moc"
