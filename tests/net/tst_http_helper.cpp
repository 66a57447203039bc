/*
 * Runs the client's HTTP functions against a development server inside the test process and
 * compares both the decoded answers and the requests that the server recorded. One server is
 * started before the first test and shared; the signed-in user, credential store, clock, transfer
 * time-out and list of recorded requests are reset before each test function and data row. Tests
 * that need a special answer set a route under a path of their own. Signing in goes through the
 * real authentication call, because later requests take their token, and the credentials for
 * renewing it, from what that call left behind.
 */
#include "await.h"
#include "test_server.h"

#include "clock_helper.h"
#include "http_helper.h"
#include "secure_store.h"
#include "user_helper.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

using devserver::RecordedRequest;
using devserver::Response;

namespace {

// Binary content with a NUL byte and a byte that is no valid UTF-8.
const QByteArray templateBytes("%PDF-1.4\n\x00\xff binary", 18);

}  // namespace

// Qt Test calls the private slots in the order of declaration, with initTestCase() once at the
// start and init() before each function and each data row. A slot ending in _data fills the table
// from which the slot of the same name fetches its columns, so column names and types must agree
// in both.
class TestHttpHelper : public QObject {
    Q_OBJECT

private:
    // Declared before m_server so that it is destroyed after it: the directory still exists for as
    // long as the server may read from it.
    QTemporaryDir m_assets;
    std::unique_ptr<TestServer> m_server;
    // Set anew by init(), so a pointer copied in one test must not be used in the next. This class
    // never deletes it.
    MemoryStore *m_store = nullptr;

    // The base address already ends in a slash, so path has to come without a leading one: "echo",
    // not "/echo".
    QString url(const QString &path) const { return m_server->baseUrl() + path; }
    // Needs at least one recorded request, as value() has nothing to unwrap otherwise. The result
    // is a copy and does not follow later requests; call this again after each new one.
    RecordedRequest lastRequest() { return m_server->server().lastRequest().value(); }

    // Signs the demo user in for real and returns the user.
    User signIn()
    {
        // The last argument stores the credentials as well. tokenRenewal() depends on that, since
        // a renewal signs in again with what the store holds.
        const std::optional<User> user = await(authenticateUser(u"einsatzleiter"_s, u"Florian-112"_s, true));
        // QVERIFY cannot be used here: on failure it returns without a value, which a method
        // returning a User does not allow. Ending the program also keeps later checks from running
        // without a user.
        if (!user)
            qFatal("demo sign-in failed");
        return *user;
    }

private slots:
    void initTestCase()
    {
        // The template has to be written and closed before a test asks for it; closing flushes the
        // bytes to disk, where staticFile() expects the server to find them unchanged.
        QFile file(m_assets.filePath(u"template_personal_certificate.pdf"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(templateBytes);
        file.close();
        devserver::DevServerOptions options;
        options.assetsDir = m_assets.path();
        m_server = std::make_unique<TestServer>(options);
        // Points the client's base address and trusted certificate at this server. Without it the
        // requests built with serverUrl() would not arrive here.
        m_server->useForClient();
    }

    void init()
    {
        // A fresh store without credentials, so that nothing saved by an earlier sign-in can start
        // a token renewal.
        m_store = installMemoryStore();
        setCurrentUser(std::nullopt);
        // Removes the fixed time that tokenRenewal() sets; the other tests need the real clock.
        setCurrentDateTime(std::nullopt);
        // Undoes the 400 ms of stalledTransferTimesOut(), which could otherwise end ordinary
        // requests on a slow machine.
        setTransferTimeout(std::chrono::seconds(60));
        m_server->server().clearRequests();
    }

    void textForms()
    {
        // Pins the number of types, so adding or removing one fails here until the figure is
        // changed on purpose. The loop below then covers the new type without further work.
        QCOMPARE(allUrlTypes().size(), 26);
        QCOMPARE(toString(URLType::operationOrganisations), u"URLType.operationOrganisations"_s);
        QCOMPARE(serverUrlExtension(URLType::operationOrganisations), u"operation-externals"_s);
        QCOMPARE(serverUrlExtension(URLType::login), u"authentication"_s);
        QCOMPARE(serverUrlExtension(URLType::personalDepartments), u"personal-departments"_s);
        QCOMPARE(serverUrlExtension(URLType::openOperations), u"open-operations"_s);
        QCOMPARE(serverUrl(URLType::operations), m_server->baseUrl() + u"operations/"_s);
        QCOMPARE(toString(HttpType::get), u"HttpType.get"_s);
        QCOMPARE(toString(HttpType::delete_), u"HttpType.delete"_s);
        // Every segment but the organisations' one is the member name in kebab case.
        for (URLType type : allUrlTypes()) {
            // These two have segments that do not follow from their names, operation-externals and
            // authentication, and are compared one by one above.
            if (type == URLType::operationOrganisations || type == URLType::login)
                continue;
            QString kebab;
            // mid(8) cuts off the prefix "URLType.", which is eight characters long. Each capital
            // then turns into a hyphen and its small letter: personalDepartments becomes
            // personal-departments.
            for (QChar c : toString(type).mid(8))
                kebab += c.isUpper() ? u'-' + QString(c.toLower()) : QString(c);
            QCOMPARE(serverUrlExtension(type), kebab);
        }
    }

    void statusBoundaries_data()
    {
        // The rows sit on both sides of the border between success and failure: 299 still yields
        // the decoded answer, 300 already raises an HttpError.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("fails");
        QTest::newRow("200") << 200 << false;
        QTest::newRow("299") << 299 << false;
        QTest::newRow("300") << 300 << true;
        QTest::newRow("404") << 404 << true;
        QTest::newRow("500") << 500 << true;
    }

    void statusBoundaries()
    {
        QFETCH(int, status);
        QFETCH(bool, fails);
        const QString path = u"status/%1"_s.arg(status);
        m_server->server().setRoute(u"GET"_s, path, [status](const RecordedRequest &) {
            // The same body is sent for success and failure, so one text shows both uses: decoded
            // to an object below 300, handed on undecoded as the error's message from 300 up.
            return Response::bytes(status, "{\"antwort\":\"Prüfung\"}", "application/json; charset=utf-8");
        });
        const QString address = url(path);
        JsonParams query{{u"id"_s, u"1"_s}};
        if (!fails) {
            const QJsonValue answer = await(httpRequest(address, query));
            QCOMPARE(answer.toObject().value(u"antwort"_s).toString(), u"Prüfung"_s);
            return;
        }
        // AWAIT_THROWS waits for the call, expects the named exception type and makes the caught
        // error available under the name given last.
        AWAIT_THROWS(HttpError, httpRequest(address, query), error);
        const QVariantMap map = error->toMap();
        // QVariantMap returns its keys sorted, hence the alphabetical list. Comparing the whole
        // list also catches an additional key.
        QCOMPARE(map.keys(), (QStringList{u"message"_s, u"statusCode"_s, u"url"_s}));
        QCOMPARE(map.value(u"statusCode"_s).toInt(), status);
        QCOMPARE(map.value(u"message"_s).toString(), u"{\"antwort\":\"Prüfung\"}"_s);
        QCOMPARE(map.value(u"url"_s).toString(), address);  // without the query
        // The error leaves the query out of its address, so the recorded request is what proves
        // that the query was really sent.
        QCOMPARE(lastRequest().rawQuery, QByteArray("id=1"));
    }

    void queryEncoding_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::optional<JsonParams>>("params");
        QTest::addColumn<QByteArray>("query");

        // Absent parameters and given parameters differ: without any, a query already in the
        // address stays; with some, it is replaced and not extended, so keep=1 disappears in the
        // next row.
        QTest::newRow("no params keep the address")
            << u"operations/?keep=1"_s << std::optional<JsonParams>() << QByteArray("keep=1");
        QTest::newRow("params replace the query")
            << u"operations/?keep=1"_s << std::optional<JsonParams>(JsonParams{{u"a"_s, u"b"_s}}) << QByteArray("a=b");
        // Parameters go out in the order they were given. A list repeats its key once per element,
        // so ["0", "1"] gives two pairs, and a null gives the bare key without an equals sign.
        QTest::newRow("order, list, null")
            << u"operations/"_s
            << std::optional<JsonParams>(JsonParams{{u"$sort[leiststelleeinsatznummerjahr]"_s, u"-1"_s},
                                                    {u"$sort[leiststelleeinsatznummer]"_s, u"-1"_s},
                                                    {u"torvel_status[$in]"_s, QJsonArray{u"0"_s, u"1"_s}},
                                                    {u"message_id[$ne]"_s, QJsonValue()},
                                                    {u"$limit"_s, 10}})
            << QByteArray("%24sort%5Bleiststelleeinsatznummerjahr%5D=-1&%24sort%5Bleiststelleeinsatznummer%5D=-1"
                          "&torvel_status%5B%24in%5D=0&torvel_status%5B%24in%5D=1&message_id%5B%24ne%5D&%24limit=10");
        // A space becomes a plus sign, so a real plus has to be sent as %2B. Umlauts are encoded
        // as their UTF-8 bytes, ü as %C3%BC, while ~ _ . and - stay as they are.
        QTest::newRow("form encoding") << u"operations/"_s
                                       << std::optional<JsonParams>(
                                              JsonParams{{u"name"_s, u"Müller & Söhne/1+1=2 ~_.-"_s}, {u"flag"_s, true}})
                                       << QByteArray("name=M%C3%BCller+%26+S%C3%B6hne%2F1%2B1%3D2+~_.-&flag=true");
    }

    void queryEncoding()
    {
        QFETCH(QString, path);
        QFETCH(std::optional<JsonParams>, params);
        QFETCH(QByteArray, query);
        // Signing in records a request too. It comes first, so lastRequest() below returns the GET
        // and not the sign-in.
        signIn();
        await(httpRequest(url(path), params));
        const RecordedRequest request = lastRequest();
        QCOMPARE(request.method, u"GET"_s);
        QCOMPARE(request.rawQuery, query);
        QVERIFY(request.body.isEmpty());
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    }

    void bodies()
    {
        // A body keeps the order of its keys; null params send the text null.
        signIn();
        // The keys are deliberately not in alphabetical order. A QJsonObject would sort them to
        // alpha, id, zeta, so the comparison of the raw body fails if the parameters ever pass
        // through one.
        const JsonParams ordered{{u"zeta"_s, u"Straße"_s}, {u"alpha"_s, 1.5}, {u"id"_s, u"abc"_s}};
        await(httpRequest(serverUrl(URLType::materials), ordered, HttpType::post));
        RecordedRequest request = lastRequest();
        QCOMPARE(request.method, u"POST"_s);
        QCOMPARE(request.body, u"{\"zeta\":\"Straße\",\"alpha\":1.5,\"id\":\"abc\"}"_s.toUtf8());
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json; charset=utf-8"));

        const JsonParams change{{u"zeta"_s, u"neu"_s}};
        // Only zeta is sent, yet the answer still has alpha at 1.5: the server merges the change
        // into the stored object and returns the whole of it.
        const QJsonValue patched = await(httpRequest(serverUrl(URLType::materials) + u"abc"_s, change, HttpType::patch));
        QCOMPARE(lastRequest().method, u"PATCH"_s);
        QCOMPARE(lastRequest().body, QByteArray("{\"zeta\":\"neu\"}"));
        QCOMPARE(patched[u"alpha"_s].toDouble(), 1.5);

        // Parameters are passed here on purpose; a DELETE must drop them and send no body.
        await(httpRequest(serverUrl(URLType::materials) + u"abc"_s, change, HttpType::delete_));
        QCOMPARE(lastRequest().method, u"DELETE"_s);
        QVERIFY(lastRequest().body.isEmpty());

        AWAIT_THROWS(HttpError, httpRequest(serverUrl(URLType::materials), std::nullopt, HttpType::post), error);
        QCOMPARE(lastRequest().body, QByteArray("null"));  // the server refuses a body that is no object
        QCOMPARE(error->statusCode(), 400);
    }

    // A body with byte fields, read as the network layer reads it: in pieces of any size, from
    // a position it seeks to, and again from the start, always the text the writer makes.
    void bodyDeviceReadsAsWritten_data()
    {
        // Small pieces make reads stop at many different places inside the text, so the device has
        // to remember its position within a field between calls.
        QTest::addColumn<int>("piece");
        QTest::newRow("one character") << 1;
        QTest::newRow("three") << 3;
        QTest::newRow("seven") << 7;
        QTest::newRow("16 kB") << 16384;
    }

    void bodyDeviceReadsAsWritten()
    {
        QFETCH(int, piece);
        QByteArray bytes;
        for (int i = 0; i < 3000; ++i)
            bytes.append(char(i * 37 % 256));
        // The byte fields are first entered as null and get their content from insertBytes(). One
        // of them stays empty, the case in which a field contributes no data of its own between
        // its neighbours.
        JsonParams params{{u"id"_s, u"f-1"_s}, {u"content"_s, QJsonValue()}, {u"empty"_s, QJsonValue()}, {u"title"_s, u"x"_s}};
        params.insertBytes(u"content"_s, bytes);
        params.insertBytes(u"empty"_s, QByteArray());
        const QByteArray text = params.toJson();
        const std::unique_ptr<QIODevice> device = jsonBodyDevice(params);
        // A device that knows its size and is not sequential can announce the length before
        // reading and be rewound if the body has to be sent again. The size must match the written
        // text exactly.
        QCOMPARE(device->size(), text.size());
        QVERIFY(!device->isSequential());

        // Reads from the current position until a read returns nothing. It does not rewind, which
        // is why the callers reset or seek first.
        const auto readAll = [&] {
            QByteArray read;
            while (true) {
                const QByteArray next = device->read(piece);
                if (next.isEmpty())
                    return read;
                read += next;
            }
        };
        QCOMPARE(readAll(), text);
        QVERIFY(device->atEnd());
        QVERIFY(device->reset());
        QCOMPARE(readAll(), text);
        // Covers the start, a place near it, the middle, the last three bytes and the end itself.
        // Seeking to the end is allowed and leaves nothing to read; one position further must be
        // refused.
        for (const qint64 position : {qint64(0), qint64(20), text.size() / 2, text.size() - 3, text.size()}) {
            QVERIFY(device->seek(position));
            QCOMPARE(readAll(), text.mid(position));
        }
        QVERIFY(!device->seek(text.size() + 1));
    }

    void authorizationHeader()
    {
        // This route answers without looking at the token, so the same request succeeds with and
        // without a user and only the header differs.
        m_server->server().setRoute(u"GET"_s, u"echo"_s, [](const RecordedRequest &) { return Response::bytes(200, "{}"); });
        await(httpRequest(url(u"echo"_s)));
        QVERIFY(!lastRequest().hasHeader("Authorization"));

        const User user = signIn();
        await(httpRequest(url(u"echo"_s)));
        QCOMPARE(lastRequest().header("Authorization"), "Bearer " + user.accessToken.toUtf8());

        // The sign-in never carries the token of the user signed in before.
        signIn();
        // A user is still signed in when the second sign-in starts, so a missing header here shows
        // that the token was left out and not merely unavailable.
        QCOMPARE(lastRequest().path, u"authentication/"_s);
        QVERIFY(!lastRequest().hasHeader("Authorization"));
    }

    void tokenRenewal_data()
    {
        QTest::addColumn<int>("secondsBeforeExpiry");
        QTest::addColumn<bool>("renewed");
        QTest::newRow("expiry equals now") << 0 << true;
        QTest::newRow("expired a second ago") << -1 << true;
        QTest::newRow("expires in a second") << 1 << false;
    }

    void tokenRenewal()
    {
        QFETCH(int, secondsBeforeExpiry);
        QFETCH(bool, renewed);
        const User first = signIn();
        // Fixes the clock relative to the token's expiry: 0 sets it to the very moment of expiry,
        // -1 to one second after it, 1 to one second before. Renewal is due as soon as the time
        // reaches the expiry.
        setCurrentDateTime(first.tokenExpiry.addSecs(-secondsBeforeExpiry));
        // Removes the sign-in of this test from the record, so that the counts below hold only the
        // request and its possible renewal.
        m_server->server().clearRequests();

        await(httpRequest(serverUrl(URLType::engines)));
        const QList<RecordedRequest> requests = m_server->server().requests();
        // A renewal adds exactly one request, the sign-in, and it must precede the real one,
        // because that already carries the new token.
        QCOMPARE(requests.size(), renewed ? 2 : 1);
        if (renewed) {
            QCOMPARE(requests.first().path, u"authentication/"_s);
            QCOMPARE(requests.first().body,
                     QByteArray("{\"strategy\":\"ldap\",\"username\":\"einsatzleiter\",\"password\":\"Florian-112\"}"));
        }
        QCOMPARE(requests.last().path, u"engines/"_s);
        // Compares with the current user and not with first, whose token is outdated once a
        // renewal has taken place.
        QCOMPARE(requests.last().header("Authorization"), "Bearer " + currentUser()->accessToken.toUtf8());
    }

    void expiredTokenWithoutCredentials()
    {
        User stale = signIn();
        m_store->setFailing(false);
        // Logging out empties the store and also removes the user, which is why the altered copy
        // is put back by hand afterwards. The result is an expired token with nothing to renew it
        // from.
        await(logoutUser());
        stale.tokenExpiry = QDateTime::currentDateTime().addSecs(-5);
        stale.accessToken = u"abgelaufen"_s;
        setCurrentUser(stale);
        m_server->server().clearRequests();

        // Renewal finds nothing stored: the old token goes out and the server's 401 comes back.
        AWAIT_THROWS(HttpError, httpRequest(serverUrl(URLType::engines)), error);
        QCOMPARE(error->statusCode(), 401);
        // A single request means that there was neither a sign-in attempt nor a second try after
        // the 401.
        QCOMPARE(m_server->server().requests().size(), 1);
        QCOMPARE(lastRequest().header("Authorization"), QByteArray("Bearer abgelaufen"));
    }

    void answerDecoding_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QJsonValue>("expected");

        const QByteArray utf8 = u"\"Ölwehr Süd\""_s.toUtf8();
        const QByteArray latin1 = u"\"Ölwehr Süd\""_s.toLatin1();
        QTest::newRow("no charset is UTF-8") << QByteArray("application/json") << utf8 << QJsonValue(u"Ölwehr Süd"_s);
        QTest::newRow("no header is UTF-8") << QByteArray() << utf8 << QJsonValue(u"Ölwehr Süd"_s);
        QTest::newRow("utf-8") << QByteArray("application/json; charset=utf-8") << utf8 << QJsonValue(u"Ölwehr Süd"_s);
        QTest::newRow("latin1 declared") << QByteArray("application/json; charset=ISO-8859-1") << latin1
                                         << QJsonValue(u"Ölwehr Süd"_s);
        // Shows that the declared charset wins over the actual bytes. Ö and ü take two bytes each
        // in UTF-8 and are read as two characters each, so ten characters become twelve. mid()
        // strips the JSON quotes from the expected text.
        QTest::newRow("latin1 alias, UTF-8 bytes") << QByteArray("application/json;charset=\"latin1\"") << utf8
                                                   << QJsonValue(QString::fromLatin1(utf8.mid(1, utf8.size() - 2)));
        QTest::newRow("us-ascii") << QByteArray("application/json; charset=us-ascii") << QByteArray("\"Wache 1\"")
                                  << QJsonValue(u"Wache 1"_s);
        QTest::newRow("number") << QByteArray("application/json") << QByteArray("42") << QJsonValue(42);
        QTest::newRow("boolean") << QByteArray("application/json") << QByteArray("true") << QJsonValue(true);
        QTest::newRow("null") << QByteArray("application/json") << QByteArray("null") << QJsonValue();
        QTest::newRow("array") << QByteArray("application/json") << QByteArray("[1, \"a\"]") << QJsonValue(QJsonArray{1, u"a"_s});
    }

    void answerDecoding()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QJsonValue, expected);
        // The handler keeps its own copies of body and contentType, so it does not depend on the
        // locals of this method while the route stays registered.
        m_server->server().setRoute(u"GET"_s, u"decode"_s,
                                    [=](const RecordedRequest &) { return Response::bytes(200, body, contentType); });
        QCOMPARE(await(httpRequest(url(u"decode"_s))), expected);
    }

    void undecodableAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty body") << QByteArray();
        QTest::newRow("html") << QByteArray("<html><body>Wartung</body></html>");
        QTest::newRow("truncated") << QByteArray("{\"data\": [");
        // Inside square brackets "1, 2" would pass as an array with two elements. On its own it is
        // two values and no valid JSON text, so it must be refused, like the row after it.
        QTest::newRow("two values") << QByteArray("1, 2");
        QTest::newRow("bracket trick") << QByteArray("1],[2");
    }

    void undecodableAnswers()
    {
        QFETCH(QByteArray, body);
        m_server->server().setRoute(u"GET"_s, u"broken"_s, [=](const RecordedRequest &) { return Response::bytes(200, body); });
        AWAIT_THROWS(ConversionError, httpRequest(url(u"broken"_s)), error);
        QVERIFY(!error->text().isEmpty());
    }

    void connectionRefused()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        // Listening briefly lets the system pick a free port. The number has to be read before
        // close(), and after it nobody accepts connections there.
        const quint16 port = probe.serverPort();
        probe.close();
        AWAIT_THROWS(NetworkError, httpRequest(u"https://localhost:%1/operations/"_s.arg(port)), error);
        QVERIFY(!error->isTlsHandshakeFailure());
        QCOMPARE(error->code(), QNetworkReply::ConnectionRefusedError);
    }

    void trustAnchor()
    {
        // The right anchor is accepted (every other test shows that); a server with another
        // certificate, or one made for another host, fails the handshake.
        TestServer stranger;
        // useForClient() is not called for this server, so the client still trusts only the
        // certificate of the shared one.
        AWAIT_THROWS(NetworkError, httpRequest(stranger.baseUrl() + u"operations/"_s), foreign);
        QVERIFY(foreign->isTlsHandshakeFailure());

        TestServer otherHost(devserver::DevServerOptions(), {u"einsatz.example.invalid"_s});
        // The client now trusts this server's certificate, which leaves the host name as the only
        // reason for the handshake to fail.
        otherHost.useForClient();
        AWAIT_THROWS(NetworkError, httpRequest(otherHost.baseUrl() + u"operations/"_s), mismatch);
        QVERIFY(mismatch->isTlsHandshakeFailure());

        // iOS builds trust only their compiled-in certificate, never the platform's list; this
        // build has none for the test server.
        qunsetenv("TORVEL_CA_FILE");
        qputenv("TORVEL_PLATFORM", "ios");
        // Network access is rebuilt after the environment has changed, so that the next request is
        // made under the new settings and not with the trust set up before.
        resetNetworkAccess();
        AWAIT_THROWS(NetworkError, httpRequest(m_server->baseUrl() + u"operations/"_s), ios);
        QVERIFY(ios->isTlsHandshakeFailure());
        qunsetenv("TORVEL_PLATFORM");

        // Leads the client back to the shared server for the tests that follow; the sign-in and
        // request after it confirm that the connection works again.
        m_server->useForClient();
        signIn();
        QVERIFY(await(httpRequest(serverUrl(URLType::engines))).isObject());
    }

    void baseAddress()
    {
        const QByteArray configured = qgetenv("TORVEL_SERVER_URL");
        qunsetenv("TORVEL_SERVER_URL");
        const QString other = serverBaseUrl();
        qputenv("TORVEL_PLATFORM", "ios");
        const QString ios = serverBaseUrl();
        qunsetenv("TORVEL_PLATFORM");
        // The environment is restored before the first check, because a failing QVERIFY leaves the
        // method at once and would otherwise pass the changed settings on to later tests.
        qputenv("TORVEL_SERVER_URL", configured);
        QVERIFY(other.startsWith(u"https://"_s) && other.endsWith(u'/'));
        QVERIFY(ios.startsWith(u"https://"_s) && ios.endsWith(u'/'));
        QCOMPARE(serverBaseUrl(), QString::fromUtf8(configured));
    }

    void stalledTransferTimesOut()
    {
        Response stall;
        stall.stall = true;
        m_server->server().setRoute(u"GET"_s, u"stall"_s, [=](const RecordedRequest &) { return stall; });
        setTransferTimeout(std::chrono::milliseconds(400));
        QElapsedTimer timer;
        timer.start();
        AWAIT_THROWS(NetworkError, httpRequest(url(u"stall"_s)), error);
        QVERIFY(!error->isTlsHandshakeFailure());
        // The limit is generous towards slow machines but well below the 60 seconds set by init(),
        // so it still proves that the 400 ms were applied.
        QVERIFY2(timer.elapsed() < 10000, "the time-out did not end the transfer");
        QVERIFY(error->text().contains(u"Zeitüberschreitung"_s));
    }

    void staticFile()
    {
        signIn();
        m_server->server().clearRequests();
        const QByteArray bytes = await(httpStaticFile());
        QCOMPARE(bytes, templateBytes);
        QCOMPARE(lastRequest().path, u"assets/template_personal_certificate.pdf"_s);
        QVERIFY(!lastRequest().hasHeader("Authorization"));

        // An expired token is neither renewed nor sent for it.
        User expired = *currentUser();
        expired.tokenExpiry = QDateTime::currentDateTime().addSecs(-60);
        setCurrentUser(expired);
        m_server->server().clearRequests();
        await(httpStaticFile());
        // One request means that no sign-in came before the download, although the token had
        // expired and the store held credentials for a renewal.
        QCOMPARE(m_server->server().requests().size(), 1);

        // Deletes the template that initTestCase() wrote once for all tests. A test added after
        // this one that needs the template has to write it again.
        QVERIFY(QFile::remove(m_assets.filePath(u"template_personal_certificate.pdf"_s)));
        AWAIT_THROWS(HttpError, httpStaticFile(), missing);
        QCOMPARE(missing->statusCode(), 404);
        QCOMPARE(missing->url(), serverUrl(URLType::assets) + u"template_personal_certificate.pdf"_s);
    }
};

// Supplies a main() with a QCoreApplication and no GUI. The moc output is included below it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestHttpHelper)
#include "tst_http_helper.moc"
