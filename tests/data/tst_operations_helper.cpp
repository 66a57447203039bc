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

using devserver::RecordedRequest;
using devserver::Response;

namespace {
const QueryItems selectQuery =
    repeated("$select", {"id", "ebeginndate", "ebeginntime", "eendedate", "eendetime", "leiststelleeinsatznummerjahr",
                         "leiststelleeinsatznummer", "meldung", "elname1", "elname2", "bemerkung", "aaoalarmstichwort",
                         "eostrasse", "eohausnummer", "eoplz", "eoort", "aaoalarmkuerzel"});

// The sort, skip and limit at the head of every operations query.
QueryItems queryHead(const char *order)
{
    return {{"$sort[leiststelleeinsatznummerjahr]", order}, {"$sort[leiststelleeinsatznummer]", order}, {"$skip", "0"}, {"$limit", "100"}};
}

}  // namespace

class TestOperationsHelper : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestServer> m_server;

    RecordedRequest lastRequest() { return m_server->server().lastRequest().value(); }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<TestServer>();
        m_server->useForClient();
        installMemoryStore();
        QVERIFY(signInDemoUser());
        for (int number = 1; number <= 4; ++number)
            m_server->server().putRecord(QStringLiteral("operations"),
                                         serverOperation(QStringLiteral("op-%1").arg(number), QString::number(number % 2), number));
        m_server->server().putRecord(QStringLiteral("operations"), serverOperation(QStringLiteral("staff-1"), QStringLiteral("0"), 9,
                                                                                   QDate(2024, 3, 6), true));
    }

    void init()
    {
        setCurrentDateTime(QDateTime(QDate(2024, 3, 12), QTime(9, 30, 15)));
        deleteLogMessages();
        m_server->server().setRoute(QStringLiteral("GET"), QStringLiteral("operations"), {});
    }

    void cleanup() { setCurrentDateTime(std::nullopt); }

    void states()
    {
        QCOMPARE(toString(OperationState::personalClosed), QStringLiteral("OperationState.personalClosed"));
        const QList<std::pair<OperationState, QString>> wire{
            {OperationState::open, QStringLiteral("0")},           {OperationState::personalClosed, QStringLiteral("1")},
            {OperationState::reportWritten, QStringLiteral("2")},  {OperationState::reviewed, QStringLiteral("3")},
            {OperationState::readyForAccounting, QStringLiteral("4")}, {OperationState::accounted, QStringLiteral("5")}};
        for (const auto &[state, value] : wire)
            QCOMPARE(operationStatus(state), value);
        QCOMPARE(operationStatus(static_cast<OperationState>(42)), QStringLiteral("0"));
    }

    void readingRules()
    {
        QJsonObject json = serverOperation(QStringLiteral("x"), QStringLiteral("0"), 7);
        json.insert(QStringLiteral("eohausnummer"), 12);
        json.insert(QStringLiteral("eoplz"), 21335);
        json.insert(QStringLiteral("eendedate"), QStringLiteral("2024-03-05T00:00:00.000Z"));
        json.insert(QStringLiteral("eendetime"), QStringLiteral("16:30"));
        json.insert(QStringLiteral("elname2"), QStringLiteral("Anna"));
        json.insert(QStringLiteral("meldung"), QJsonValue());
        const Operation operation = Operation::fromJson(json);
        QCOMPARE(operation.id, QStringLiteral("x"));
        QCOMPARE(operation.begin, QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
        QCOMPARE(operation.end, std::optional<QDateTime>(QDateTime(QDate(2024, 3, 5), QTime(16, 30))));
        QCOMPARE(operation.streetNumber, QStringLiteral("12"));
        QCOMPARE(operation.zip, QStringLiteral("21335"));
        QCOMPARE(operation.leaderFirstName, QStringLiteral("Anna"));
        QCOMPARE(operation.comment, QString());
        QCOMPARE(operation.objectName, QStringLiteral("Wohnhaus"));
        QVERIFY(!operation.taskForce);
        QCOMPARE(operation.fullNumber(), QStringLiteral("2024/007"));
        QCOMPARE(operation.title(), QStringLiteral("2024/007: Brand Wohnung"));

        const Operation bare = Operation::fromJson(QJsonObject{{QStringLiteral("id"), QStringLiteral("y")},
                                                               {QStringLiteral("ebeginndate"), QStringLiteral("2024-03-05")}});
        QCOMPARE(bare.year, 0);
        QCOMPARE(bare.streetNumber, QString());
        QVERIFY(!bare.end);
        QCOMPARE(bare.fullNumber(), QStringLiteral("0/000"));
    }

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
        QTest::newRow("begin garbage") << "ebeginndate" << QJsonValue(QStringLiteral("gestern"));
        QTest::newRow("begin time letters") << "ebeginntime" << QJsonValue(QStringLiteral("ab:cd"));
        QTest::newRow("year text") << "leiststelleeinsatznummerjahr" << QJsonValue(QStringLiteral("2024"));
        QTest::newRow("year fraction") << "leiststelleeinsatznummerjahr" << QJsonValue(2024.5);
        QTest::newRow("number bool") << "leiststelleeinsatznummer" << QJsonValue(true);
        const QStringList textKeys{QStringLiteral("meldung"), QStringLiteral("eoortsteil"), QStringLiteral("bemerkung"),
                                   QStringLiteral("elname2"), QStringLiteral("elname1"), QStringLiteral("objektname"),
                                   QStringLiteral("aaoalarmstichwort"), QStringLiteral("aaoalarmkuerzel"), QStringLiteral("eostrasse"),
                                   QStringLiteral("eoort"), QStringLiteral("torvel_email")};
        for (const QString &key : textKeys) {
            QTest::newRow(qPrintable(key + QStringLiteral(" number"))) << key << QJsonValue(1);
            QTest::newRow(qPrintable(key + QStringLiteral(" object"))) << key << QJsonValue(QJsonObject{});
        }
    }

    void wrongKindsFail()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject json = serverOperation(QStringLiteral("x"), QStringLiteral("0"), 1);
        if (value.isUndefined())
            json.remove(key);
        else
            json.insert(key, value);
        try {
            Operation::fromJson(json);
            QFAIL("the conversion succeeded");
        } catch (const ConversionError &error) {
            QVERIFY2(error.text().contains(key), qPrintable(error.text()));
        }
    }

    void toParamsOrder()
    {
        Operation operation = Operation::fromJson(serverOperation(QStringLiteral("-1"), QStringLiteral("2"), 7));
        operation.taskForce = true;
        const JsonParams params = operation.toParams();
        QCOMPARE(keysOf(params.entries()),
                 (QStringList{"id", "leiststelleeinsatznummerjahr", "leiststelleeinsatznummer", "bemerkung", "elname2", "elname1", "meldung",
                              "aaoalarmstichwort", "eostrasse", "objektname", "eoortsteil", "aaoalarmkuerzel", "eohausnummer", "ebeginntime",
                              "ebeginndate", "eendetime", "eendedate", "eoort", "eoplz", "torvel_taskforce", "torvel_with_costs",
                              "kostenpflichtigdritten", "einsatzart", "einsatztyp", "torvel_email", "torvel_status"}));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(params.value(QStringLiteral("id")).toString()).hasMatch());
        QVERIFY(operation.toParams().value(QStringLiteral("id")) != params.value(QStringLiteral("id")));
        QCOMPARE(params.value(QStringLiteral("leiststelleeinsatznummer")), QJsonValue(7));
        QCOMPARE(params.value(QStringLiteral("ebeginndate")), QJsonValue(QStringLiteral("2024-03-05T00:00:00.000Z")));
        QCOMPARE(params.value(QStringLiteral("ebeginntime")), QJsonValue(QStringLiteral("14:07")));
        QVERIFY(params.value(QStringLiteral("eendedate")).isNull());
        QVERIFY(params.value(QStringLiteral("eendetime")).isNull());
        QCOMPARE(params.value(QStringLiteral("torvel_taskforce")), QJsonValue(QStringLiteral("1")));
        QCOMPARE(params.value(QStringLiteral("torvel_status")), QJsonValue(QStringLiteral("0")));
        QCOMPARE(params.value(QStringLiteral("einsatztyp")), QJsonValue(QStringLiteral("Stab")));
    }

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
        options.onlyLastDays = false;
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

    void loadOperationsDefaults()
    {
        await(loadOperations());
        QCOMPARE(queryItems(lastRequest().rawQuery),
                 (queryHead("-1") + selectQuery
                  + QueryItems{{"torvel_status", "0"}, {"ebeginndate[$gte]", "2024-03-05T09:30:15.000Z"}, {"torvel_taskforce", "0"}}));
    }

    void loadOperationsAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("count");  // -1: the load fails
        const QByteArray one = QJsonDocument(serverOperation(QStringLiteral("a"), QStringLiteral("3"), 1)).toJson(QJsonDocument::Compact);
        QTest::newRow("null") << QByteArray("null") << 200 << 0;
        QTest::newRow("total 0") << QByteArray("{\"total\":0,\"data\":[" + one + "]}") << 200 << 0;
        QTest::newRow("data missing") << QByteArray("{\"total\":3}") << 200 << 0;
        QTest::newRow("data no array") << QByteArray("{\"total\":3,\"data\":{}}") << 200 << 0;
        QTest::newRow("bare array") << QByteArray("[" + one + "]") << 200 << 0;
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
        m_server->server().setRoute(QStringLiteral("GET"), QStringLiteral("operations"), [=](const RecordedRequest &) {
            return Response::bytes(status, body);
        });
        LoadOperationsOptions options;
        options.status = {OperationState::reviewed};
        if (count >= 0) {
            QCOMPARE(await(loadOperations(options)).size(), count);
            QCOMPARE(getLogMessages(), QString());
        } else {
            QVERIFY(awaitFailure(loadOperations(options)));
            QVERIFY2(getLogMessages().startsWith(QStringLiteral("operations 2: ")), qPrintable(getLogMessages()));
        }
    }

    void loadByIds()
    {
        QList<QJsonObject> one = await(loadOperationsByIds({QStringLiteral("op-3")}));
        QCOMPARE(queryItems(lastRequest().rawQuery), (repeated("$select", {"id", "torvel_status"}) + QueryItems{{"id", "op-3"}}));
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.first(), (QJsonObject{{QStringLiteral("id"), QStringLiteral("op-3")}, {QStringLiteral("torvel_status"), QStringLiteral("1")}}));

        const QList<QJsonObject> two = await(loadOperationsByIds({QStringLiteral("op-1"), QStringLiteral("op-2")}));
        QCOMPARE(queryItems(lastRequest().rawQuery), repeated("$select", {"id", "torvel_status"}) + repeated("id[$in]", {"op-1", "op-2"}));
        QCOMPARE(two.size(), 2);

        m_server->server().setRoute(QStringLiteral("GET"), QStringLiteral("operations"),
                                    [](const RecordedRequest &) { return Response::json(404, QJsonObject{}); });
        QVERIFY(awaitFailure(loadOperationsByIds({QStringLiteral("op-1")})));
        QVERIFY(getLogMessages().startsWith(QStringLiteral("operations 6: ")));
    }
};

QTEST_GUILESS_MAIN(TestOperationsHelper)
#include "tst_operations_helper.moc"
