// An operation with all its details: reading rules, getters and the loader against the
// development server's embedding.

#include "await.h"
#include "operation_fixtures.h"
#include "query_items.h"
#include "test_server.h"

#include "errors.h"
#include "operations_helper.h"
#include "secure_store.h"
#include "user_helper.h"

#include <QJsonArray>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {
// Pages that must be present in every operation: fullOperation() fills each with an empty page,
// and failures_data() breaks them one at a time. loadFromTheServer() expects the same eight names
// as query items.
const QStringList embeddedKeys{"$engines",   "$addresses", "$documents", "$externals",
                               "$materials", "$messages",  "$strips",    "$personal"};

// A negative total means "as many as data holds". An explicit total lets the count contradict the
// array, as the "total 0" row does.
QJsonObject page(const QJsonArray &data, int total = -1)
{
    return QJsonObject{{u"total"_s, total < 0 ? data.size() : total}, {u"data"_s, data}};
}

// The valid baseline for the tests without a server. It has to convert without an error, because
// failures() changes a single key and blames that key for the exception.
QJsonObject fullOperation()
{
    QJsonObject json = serverOperation(u"op-1"_s, u"2"_s, 7);
    json.insert(u"eoortsteil"_s, u"Altstadt"_s);
    json.insert(u"torvel_email"_s, u"stab@feuerwehr.example"_s);
    json.insert(u"elname2"_s, u"Anna"_s);
    json.insert(u"elname1"_s, u"Berger"_s);
    json.insert(u"meldungdurch"_s, u"Leitstelle"_s);
    // Each key first gets an empty page, since a missing one makes the conversion throw. The later
    // insert for $strips replaces its empty page.
    for (const QString &key : embeddedKeys)
        json.insert(key, page({}));
    // The later strip, s2 at 14:09, stands before s1 at 14:08, so sorting by id or by time would
    // give a different result from keeping the order of the input.
    json.insert(u"$strips"_s,
                page({QJsonObject{{"id", "s2"}, {"alarmschleife", "B"}, {"datum", "2024-03-05"}, {"uhrzeit", "14:09"}},
                      QJsonObject{{"alarmschleife", "ohne id"}, {"datum", "2024-03-05"}, {"uhrzeit", "14:10"}},
                      QJsonObject{{"id", "s1"}, {"alarmschleife", "A"}, {"datum", "2024-03-05"}, {"uhrzeit", "14:08"}}}));
    return json;
}
}  // namespace

// Qt Test runs the private slots as tests, while a slot ending in _data only supplies the rows for
// its namesake. Only loadFromTheServer() needs a server; the others convert JSON built in memory.
class TestReportOperation : public QObject {
    Q_OBJECT

private slots:
    void readingAndGetters()
    {
        const ReportOperation operation = ReportOperation::fromJson(fullOperation());
        QCOMPARE(operation.id, u"op-1"_s);
        // The input does hold a torvel_email, so the empty field is not due to a missing value.
        QCOMPARE(operation.torvelEmail, QString());  // left empty here
        QCOMPARE(operation.operationKind, u"Hauptbericht"_s);
        QCOMPARE(operation.reportedBy, u"Leitstelle"_s);
        QCOMPARE(operation.duration, QString());
        QCOMPARE(operation.strips.size(), 2);  // the element without id is skipped, order kept
        QCOMPARE(operation.strips[0].id, u"s2"_s);
        QCOMPARE(operation.strips[1].id, u"s1"_s);
        QVERIFY(operation.engines.isEmpty() && operation.personal.isEmpty());
        // The name is put together as elname2, then elname1: "Anna" and "Berger".
        QCOMPARE(operation.leaderName(), u"Anna Berger"_s);
        QCOMPARE(operation.reportLocation(), u"21335 Lüneburg, Altstadt"_s);
        QCOMPARE(operation.subcaseWithNumer(), u"B2 - Brand Wohnung"_s);
        QCOMPARE(operation.toString(), u"ReportOperation{id: op-1, number: 7, subcase: Brand Wohnung}"_s);

        // Without the district its separator has to go too, leaving no trailing comma.
        QJsonObject noDistrict = fullOperation();
        noDistrict.remove(u"eoortsteil"_s);
        QCOMPARE(ReportOperation::fromJson(noDistrict).reportLocation(), u"21335 Lüneburg"_s);
    }

    void parseElementShapes_data()
    {
        QTest::addColumn<QJsonObject>("page");
        QTest::addColumn<int>("count");
        // Named for its usable elements: there are three, but the null id in the middle is
        // skipped. page(two) therefore states a total of 3 and still yields 2 ids.
        const QJsonArray two{QJsonObject{{"id", "a"}}, QJsonObject{{"id", QJsonValue()}}, QJsonObject{{"id", "b"}}};
        // A total of 0 outweighs the data, although the array has elements.
        QTest::newRow("total 0") << page(two, 0) << 0;
        // Inside a page, a missing or mistyped data gives an empty list. A page that is itself
        // missing or an array throws instead, as failures() shows.
        QTest::newRow("data missing") << QJsonObject{{"total", 2}} << 0;
        QTest::newRow("data no array") << QJsonObject{{"total", 2}, {"data", "x"}} << 0;
        QTest::newRow("ids only") << page(two) << 2;
    }

    void parseElementShapes()
    {
        // This local variable hides the helper function page() for the rest of the slot.
        QFETCH(QJsonObject, page);
        QFETCH(int, count);
        const QList<QString> ids = ReportOperation::parseElement<QString>(
            page, [](const QJsonObject &element) { return element.value(u"id"_s).toString(); });
        QCOMPARE(ids.size(), count);
        if (count == 2)
            QCOMPARE(ids, (QList<QString>{"a", "b"}));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");  // Undefined: removed
        // Undefined differs from a default-constructed QJsonValue, which is null and would leave
        // the key in place.
        const QJsonValue missing(QJsonValue::Undefined);
        QTest::newRow("einsatzart missing") << "einsatzart" << missing;
        // The values are wrapped in QJsonValue because the type streamed into a row must match its
        // column.
        QTest::newRow("einsatztyp number") << "einsatztyp" << QJsonValue(1);
        QTest::newRow("meldungdurch number") << "meldungdurch" << QJsonValue(1);
        QTest::newRow("edauer array") << "edauer" << QJsonValue(QJsonArray{});
        for (const QString &key : embeddedKeys) {
            QTest::newRow(qPrintable(key + u" missing"_s)) << key << missing;
            QTest::newRow(qPrintable(key + u" array"_s)) << key << QJsonValue(QJsonArray{});
        }
        // This message has an id, so it is not skipped like the strip without one. One broken
        // element fails the whole operation.
        QTest::newRow("broken message") << "$messages" << QJsonValue(page({QJsonObject{{"id", "m"}, {"uhrzeit", "14:00"}}}));
        QTest::newRow("broken operation part") << "ebeginndate" << missing;
    }

    void failures()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject json = fullOperation();
        if (value.isUndefined())
            json.remove(key);
        else
            json.insert(key, value);
        try {
            ReportOperation::fromJson(json);
            QFAIL("the conversion succeeded");
        } catch (const ConversionError &error) {
            // Only the presence of a text is checked, so its wording may change freely.
            QVERIFY(!error.text().isEmpty());
        }
    }

    void loadFromTheServer()
    {
        TestServer server;
        server.useForClient();
        installMemoryStore();
        // QVERIFY leaves the slot on failure, so nothing is loaded without a successful sign-in.
        QVERIFY(signInDemoUser());
        server->putRecord(u"operations"_s, serverOperation(u"op-9"_s, u"2"_s, 9));
        server->putRecord(
            u"operation-engines"_s,
            QJsonObject{{"id", "e1"}, {"idparent", "op-9"}, {"idgeraet", "g1"}, {"funkrufname", "HLF 20/1"}, {"besatzung", "9"}});
        // Belongs to another operation. The single engine expected below shows that embedding
        // selects by idparent.
        server->putRecord(
            u"operation-engines"_s,
            QJsonObject{{"id", "e2"}, {"idparent", "other"}, {"idgeraet", "g2"}, {"funkrufname", "DLK"}, {"besatzung", "3"}});
        server->putRecord(u"operation-messages"_s, QJsonObject{{"id", "m1"},
                                                               {"idparent", "op-9"},
                                                               {"lagemeldung", "Feuer aus"},
                                                               {"datum", "2024-03-05T00:00:00.000Z"},
                                                               {"uhrzeit", "15:00"}});

        const std::optional<ReportOperation> operation = await(loadReportOperation(u"op-9"_s));
        // Has to precede the checks below, which dereference the optional.
        QVERIFY(operation);
        QCOMPARE(server->lastRequest()->path, u"operations/op-9"_s);
        QCOMPARE(queryItems(server->lastRequest()->rawQuery), (QueryItems{{"$engines", "1"},
                                                                          {"$externals", "1"},
                                                                          {"$materials", "1"},
                                                                          {"$messages", "1"},
                                                                          {"$strips", "1"},
                                                                          {"$personal", "1"},
                                                                          {"$addresses", "1"},
                                                                          {"$documents", "1"}}));
        QCOMPARE(operation->engines.size(), 1);
        QCOMPARE(operation->engines.first().name, u"HLF 20/1"_s);
        QCOMPARE(operation->messages.size(), 1);
        QCOMPARE(operation->messages.first().message, u"Feuer aus"_s);

        // An answer without "id" is none; an error status is passed on.
        server->setRoute(u"GET"_s, u"operations/leer"_s,
                         [](const devserver::RecordedRequest &) { return devserver::Response::json(200, QJsonObject{}); });
        QVERIFY(!await(loadReportOperation(u"leer"_s)));
        // Nothing is stored under this id, so the server answers 404. The loader must throw here,
        // not return an empty optional as it does for "leer".
        AWAIT_THROWS(HttpError, loadReportOperation(u"unbekannt"_s), missing);
        QCOMPARE(missing->statusCode(), 404);
    }
};

// Runs with a QCoreApplication, which gives the network code its event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestReportOperation)
#include "tst_report_operation.moc"
