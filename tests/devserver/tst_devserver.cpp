// The development server over real HTTPS on loopback, with a real SQLite file.

#include "../pdf/pdf_tools.h"
#include "dev_server.h"
#include "https_client.h"
#include "record_rules.h"
#include "test_certificates.h"

#include <QImage>
#include <QJsonArray>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace devserver;

namespace {

// The password of every demo user these tests sign in. The sign-in table varies its first letter
// only, to show that the comparison heeds case.
const QString kPassword = QStringLiteral("Florian-112");
// The moment the demo brigade is seeded at: early in a year, so that its last seven days reach
// back into the old one.
const QDateTime kDemoNow(QDate(2027, 1, 3), QTime(10, 15));

// A raw HTTP answer read off the socket.
struct RawAnswer {
    // Stays 0 until a status line has been read.
    int status = 0;
    // The status line and the header lines, without the blank line that ends them.
    QByteArray headers;
    // Exactly as many bytes as Content-Length announces.
    QByteArray body;
};

// One kept-alive TLS connection that sends requests byte for byte, so nothing on the client
// side normalises their encoding.
class RawConnection {
public:
    // Returns only once the TLS handshake is done. qWaitFor() keeps the event loop running, so a
    // server living in this process can do its part of the handshake meanwhile. A constructor
    // cannot fail a test by returning, hence qFatal(), which ends the whole run.
    RawConnection(const QSslConfiguration &ssl, quint16 port)
    {
        m_socket.setSslConfiguration(ssl);
        m_socket.connectToHostEncrypted(QStringLiteral("localhost"), port);
        if (!QTest::qWaitFor([this] { return m_socket.isEncrypted(); }, 10000))
            qFatal("no TLS connection to the server");
    }

    // requestLine: "GET /path?query HTTP/1.1"; extraHeaders: complete lines with CRLF.
    RawAnswer exchange(const QByteArray &requestLine, const QByteArray &body = {}, const QByteArray &extraHeaders = {})
    {
        // Content-Length is written for every request, also as 0, so the server knows where a
        // request ends on the kept-alive connection. Each line in extraHeaders has to bring its
        // own CRLF, or it would run into the Content-Length line.
        m_socket.write(requestLine + "\r\nHost: localhost\r\n" + extraHeaders
                       + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        QByteArray received;
        RawAnswer answer;
        // Polled by qWaitFor() until it returns true. Each call adds what has arrived and parses
        // the collected bytes from the start again, so an answer may come in any number of pieces,
        // split at any place.
        auto complete = [&] {
            received += m_socket.readAll();
            const qsizetype headEnd = received.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return false;
            answer.headers = received.left(headEnd);
            // The leading CRLF ties the match to the start of a header line, and (?i) accepts any
            // spelling of the name. An answer without this header never counts as complete and
            // ends in the time-out below.
            static const QRegularExpression lengthPattern(QStringLiteral("(?i)\r\ncontent-length: *([0-9]+)"));
            const auto length = lengthPattern.match(QString::fromLatin1(answer.headers));
            // The 4 is the length of the blank line's CRLF pair. With the head ending at 120 and a
            // length of 50, the answer is complete from 174 received bytes on.
            if (!length.hasMatch() || received.size() - headEnd - 4 < length.captured(1).toLongLong())
                return false;
            answer.body = received.mid(headEnd + 4, length.captured(1).toLongLong());
            return true;
        };
        if (!QTest::qWaitFor(complete, 20000))
            qFatal("no complete answer from the server");
        answer.status = answer.headers.mid(9, 3).toInt();  // "HTTP/1.1 200 OK"
        return answer;
    }

private:
    // Lives as long as the object, so several calls of exchange() share one connection. Each call
    // must have its answer before the next one starts, since nothing matches answers to requests.
    QSslSocket m_socket;
};

// Form-encodes a readable query ("a[$in]=x y&b") the way the client does: every byte except
// letters, digits and "-._~" percent-encoded, a space as "+".
QByteArray formEncode(const QString &readable)
{
    // The readable text is split first and encoded afterwards, so "&" always separates pairs and
    // cannot be part of a value. Empty parts are dropped: an empty query gives an empty result.
    QByteArrayList pairs;
    for (const QString &pair : readable.split(u'&', Qt::SkipEmptyParts)) {
        // Splits at the first "=" only; a later one belongs to the value and is sent as "%3D".
        const qsizetype equals = pair.indexOf(u'=');
        // The space is left out of the percent-encoding and turned into "+" afterwards. A real "+"
        // has become "%2B" by then, so the two stay apart. "Müller Hans" gives "M%C3%BCller+Hans".
        auto encode = [](const QString &text) { return text.toUtf8().toPercentEncoding(" ").replace(' ', '+'); };
        // A pair without "=" is sent as a bare key. "message_id[$ne]" relies on it: the operator
        // without a value means something else than one with a value.
        pairs << (equals < 0 ? encode(pair) : encode(pair.left(equals)) + '=' + encode(pair.mid(equals + 1)));
    }
    return pairs.join('&');
}

// Keeps the order of the records, so comparing the result checks the sort order along with the
// selection. A record without a text id shows up as an empty string instead of vanishing.
QStringList idsOf(const QJsonArray &records)
{
    QStringList ids;
    for (const QJsonValue &record : records)
        ids << record.toObject().value("id").toString();
    return ids;
}

// Checks the form shared by the server's error answers: JSON with the error's name, the status
// repeated as "code", and a message that is not empty. A failed comparison marks the running test
// as failed but returns from this helper only, so the caller carries on.
void checkErrorBody(const Answer &answer, int status, const QString &name)
{
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
    const QJsonObject body = answer.object();
    QCOMPARE(body.value("name").toString(), name);
    QCOMPARE(body.value("code").toInt(), status);
    QVERIFY(!body.value("message").toString().isEmpty());
}

}  // namespace

// Qt Test runs the private slots in order of declaration and calls a slot once for each row of the
// _data slot of the same name. init() and cleanup() surround every such call with a fresh folder,
// server and client; the certificate is shared by the whole run. Tests may replace or drop
// m_server, as the demo tests do through restartWithDemo().
class TestDevServer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void signIn_data();
    void signIn();
    void demoUsers_data();
    void demoUsers();
    void resourcesNeedValidToken_data();
    void resourcesNeedValidToken();
    void signingKeyFromOptions();
    void signedExpiryReadAsNumber_data();
    void signedExpiryReadAsNumber();

    void createReadUpdateDelete();
    void rejectedRequests_data();
    void rejectedRequests();
    void listQuery_data();
    void listQuery();
    void answerShapes_data();
    void answerShapes();
    void defaultLimitOnlyForPagedCollections();

    void recordsRequestsAsReceived();
    void routeOverride_data();
    void routeOverride();
    void stalledRouteNeverAnswers();
    void serverGoesWithStalledRequest();
    void stopsAndServesAgainOnTheSamePort();
    void listensAgainOnceThePortIsFree();
    void delayedRouteAnswersLater();
    void assets_data();
    void assets();
    void readHooksSeeEveryAnsweredRecord();

    void openOperationsView_data();
    void openOperationsView();
    void openOperationsViewIsReadOnly_data();
    void openOperationsViewIsReadOnly();
    void embeddedLists_data();
    void embeddedLists();
    void embeddingFlags_data();
    void embeddingFlags();
    void byteContent_data();
    void byteContent();
    void byteContentSentAsBuffer();
    void crewAnsweredAsText_data();
    void crewAnsweredAsText();
    void registrationFlagsAsNumbers_data();
    void registrationFlagsAsNumbers();
    void registrationFlagFilters_data();
    void registrationFlagFilters();
    void noteTimesAnsweredAsText_data();
    void noteTimesAnsweredAsText();
    void noteEntryPatchedThroughNote_data();
    void noteEntryPatchedThroughNote();

    void demoOperationsReadCompletely();
    void demoStates_data();
    void demoStates();
    void demoOperationLists();
    void demoRecords_data();
    void demoRecords();
    void demoDepartmentsHaveMembers();
    void demoOrdinaryOperationsMessagesAndLoops();
    void demoMessagesPageBy100();
    void demoPartiesOrganisationsAndMaterials();
    void demoIsDeterministicAndRelativeToNow();
    void demoVehiclesOfRecentOpenOperations();
    void demoTransponderKeys();
    void demoRegistrationOnTheRunningFire();
    void demoReviewList_data();
    void demoReviewList();
    void demoAccountingList();
    void demoNotes();

private:
    // The token is left out of the request's meaning when empty: tests use that to ask without
    // signing in. The body comes before the token, so a GET with a token passes {} for the body.
    Answer send(const QByteArray &method, const QByteArray &pathAndQuery, const QByteArray &body = {},
                const QByteArray &token = {}, int timeoutMs = 10000);
    QByteArray tokenFor();  // of the demo user "einsatzleiter"
    // Both seeding helpers write straight into the store with putRecord(), without a request or a
    // token.
    void seedQueryRecords();
    void seedOpenOperationRecords();
    void restartWithDemo();
    QJsonArray listAll(const QByteArray &pathAndQuery, const QByteArray &token);

    // Created once in initTestCase() and used by every server started here, so one trusted
    // certificate fits them all.
    TestCertificate m_certificate;
    // For the sockets the tests open themselves; m_client is given the certificate directly.
    QSslConfiguration m_ssl;
    // Declared before the server and the client, so it also outlives them if the object is
    // destroyed without cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DevServer> m_server;
    std::unique_ptr<HttpsClient> m_client;
};

void TestDevServer::initTestCase()
{
    // Done once, not in init(): the certificate holds no state that a test could change.
    m_certificate = generateTestCertificate();
    m_ssl = QSslConfiguration::defaultConfiguration();
    // Replaces the list of trusted authorities in this copy of the default configuration, so a raw
    // connection accepts the test certificate and no public one.
    m_ssl.setCaCertificates({m_certificate.certificate});
}

// Runs before every data row, not just before every test function, so no row sees the records,
// routes or recorded requests of another.
void TestDevServer::init()
{
    // Any warning (a failed SQL statement among them) fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // The folder takes the database file and the assets, and is removed with its contents when the
    // object is reset in cleanup().
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    DevServerOptions options;
    options.databaseFile = m_dir->filePath(QStringLiteral("server.sqlite"));
    options.certificate = m_certificate.certificate;
    options.privateKey = m_certificate.privateKey;
    options.assetsDir = m_dir->filePath(QStringLiteral("assets"));
    // Starts out empty; assets() puts its files in, and a file beside the folder, before it asks
    // for them.
    QVERIFY(QDir().mkpath(options.assetsDir));
    m_server = std::make_unique<DevServer>(options);
    // listen() answers with the port it took, and with 0 when it failed; errorString() then names
    // the reason.
    QVERIFY2(m_server->listen() != 0, qPrintable(m_server->errorString()));
    m_client = std::make_unique<HttpsClient>(m_certificate.certificate);
}

// Takes things down in the reverse order of init(): the client while its server still exists, then
// the server, and the folder last, because the server's database file lies in it. m_server may be
// empty already when a test has dropped it, which reset() allows.
void TestDevServer::cleanup()
{
    m_client.reset();
    m_server.reset();
    m_dir.reset();
}

// Reads the base URL at every call, so a test may exchange m_server and go on with the same
// client. pathAndQuery is appended as it stands: it has no leading slash and must be
// percent-encoded already.
Answer TestDevServer::send(const QByteArray &method, const QByteArray &pathAndQuery, const QByteArray &body,
                           const QByteArray &token, int timeoutMs)
{
    return m_client->send(method, m_server->baseUrl().toUtf8() + pathAndQuery, body, token, timeoutMs);
}

// Signs in afresh at each call, which has two effects on tests: the token follows the server and
// the lifetime set at that moment, and the sign-in itself adds one entry to the recorded requests.
// It ends the run on failure, since a helper with a return value cannot use QCOMPARE.
QByteArray TestDevServer::tokenFor()
{
    const QJsonObject body{{"strategy", "ldap"}, {"username", "einsatzleiter"}, {"password", kPassword}};
    const Answer answer = send("POST", "authentication/", QJsonDocument(body).toJson());
    if (answer.status != 201)
        qFatal("sign-in failed with %d", answer.status);
    return answer.object().value("accessToken").toString().toUtf8();
}

// ---- sign-in and tokens ------------------------------------------------------------------

void TestDevServer::signIn_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");

    // The rows built by this differ in one value at a time from the one that succeeds, so each
    // shows which value is refused. The rows written out by hand are those the lambda cannot
    // produce.
    auto body = [](const QString &strategy, const QString &username, const QString &password) {
        return QJsonDocument(QJsonObject{{"strategy", strategy}, {"username", username}, {"password", password}}).toJson();
    };
    QTest::newRow("right password") << body("ldap", "einsatzleiter", kPassword) << 201;
    QTest::newRow("wrong password") << body("ldap", "einsatzleiter", "florian-112") << 401;
    QTest::newRow("unknown user") << body("ldap", "niemand", kPassword) << 401;
    QTest::newRow("user names are case-sensitive") << body("ldap", "Einsatzleiter", kPassword) << 401;
    QTest::newRow("other strategy") << body("local", "einsatzleiter", kPassword) << 400;
    // An incomplete request is a bad request (400), unlike a wrong password (401), even for a user
    // that exists.
    QTest::newRow("no password") << QByteArray(R"({"strategy":"ldap","username":"gast"})") << 400;
    QTest::newRow("not JSON") << QByteArray("strategy=ldap") << 400;
}

void TestDevServer::signIn()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    // A lifetime unlike any default makes sure that the distance of 120 seconds checked below
    // comes from this setting.
    m_server->setTokenLifetime(120);

    // A useless token goes along with the sign-in. It must not get in the way: a client whose
    // token has run out has to be able to sign in again.
    const Answer answer = send("POST", "authentication/", body, "stale-token-of-an-earlier-user");
    if (status != 201) {
        checkErrorBody(answer, status, status == 401 ? "NotAuthenticated" : "BadRequest");
        // The answer to a refused sign-in must not repeat the password that was sent.
        QVERIFY(!answer.body.contains(kPassword.toUtf8()));
        return;
    }
    QCOMPARE(answer.status, 201);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
    const QJsonObject json = answer.object();
    // QJsonObject::keys() returns the keys in sorted order, so expected lists of keys in this file
    // are written alphabetically.
    QCOMPARE(json.keys(), QStringList({"accessToken", "authentication", "user"}));
    const QJsonObject authentication = json.value("authentication").toObject();
    QCOMPARE(authentication.value("strategy").toString(), QStringLiteral("ldap"));
    const QJsonObject payload = authentication.value("payload").toObject();
    QVERIFY(payload.value("iat").isDouble() && payload.value("exp").isDouble());
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Allows five seconds between the sign-in and this line; the lifetime itself is compared
    // exactly, as both times come from the same answer.
    QVERIFY(qAbs(payload.value("iat").toInteger() - now) <= 5);
    QCOMPARE(payload.value("exp").toInteger() - payload.value("iat").toInteger(), 120);
    const QJsonObject user = json.value("user").toObject();
    // Ties the token to its user: the subject has to be the id in the answer's user object, not
    // the name used to sign in.
    QCOMPARE(payload.value("sub").toString(), user.value("id").toString());
    QVERIFY(!user.value("id").toString().isEmpty());
    QCOMPARE(user.value("name").toString(), QStringLiteral("Anna Berger"));
    QVERIFY(user.value("groups").isArray());

    // The token is JWT-shaped and its payload carries the answer's expiry.
    const QList<QByteArray> parts = json.value("accessToken").toString().toUtf8().split('.');
    QCOMPARE(parts.size(), 3);
    // The middle one of the three parts holds the claims, as JSON in the URL variant of Base64.
    // The comparisons below make sure that the payload shown beside the token is the one inside
    // it.
    const QJsonObject claims = QJsonDocument::fromJson(QByteArray::fromBase64(parts[1], QByteArray::Base64UrlEncoding)).object();
    QCOMPARE(claims.value("exp").toInteger(), payload.value("exp").toInteger());
    QCOMPARE(claims.value("sub").toString(), user.value("id").toString());
}

void TestDevServer::demoUsers_data()
{
    // The permissions are compared as a list, so their order counts too. "gast" has none at all
    // and stands for a user who may sign in but has no rights.
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("permissions");

    QTest::newRow("einsatzleiter") << "einsatzleiter"
                                   << "Anna Berger" << QStringList{"mod_reports",   "mod_personal", "mod_operations",
                                                                   "mod_taskforce", "mod_review",   "operations"};
    QTest::newRow("personal") << "personal"
                              << "Paul Schneider" << QStringList{"mod_personal", "operations:patch"};
    QTest::newRow("freigabe") << "freigabe"
                              << "Frieda Wagner" << QStringList{"mod_review", "operations:sign"};
    QTest::newRow("stab") << "stab"
                          << "Sven Hoffmann" << QStringList{"mod_taskforce", "operations:create", "operations:patch"};
    QTest::newRow("gast") << "gast"
                          << "Gerd Krause" << QStringList{};
}

void TestDevServer::demoUsers()
{
    QFETCH(QString, username);
    QFETCH(QString, name);
    QFETCH(QStringList, permissions);

    const QJsonObject body{{"strategy", "ldap"}, {"username", username}, {"password", kPassword}};
    // Asks without the trailing slash that signIn() uses; both spellings have to reach the
    // sign-in.
    const Answer answer = send("POST", "authentication", QJsonDocument(body).toJson());
    QCOMPARE(answer.status, 201);
    const QJsonObject user = answer.object().value("user").toObject();
    QCOMPARE(user.value("name").toString(), name);
    QStringList got;
    // Turned into a QStringList so that a mismatch is printed as readable texts.
    for (const QJsonValue &permission : user.value("permissions").toArray())
        got << permission.toString();
    QCOMPARE(got, permissions);
    QCOMPARE(user.value("groups").toArray(), QJsonArray{"Feuerwehr"});
}

void TestDevServer::resourcesNeedValidToken_data()
{
    // The words "valid", "expired" and "tampered" are instructions that the test turns into real
    // tokens, as tokens can only be made once a server runs; any other text is sent as it is.
    QTest::addColumn<QString>("token");  // "valid", "expired", "tampered" or a literal token
    QTest::addColumn<int>("status");

    QTest::newRow("valid") << "valid" << 200;
    QTest::newRow("missing") << "" << 401;
    QTest::newRow("garbage") << "abc.def.ghi" << 401;
    QTest::newRow("expired (lifetime 0)") << "expired" << 401;
    QTest::newRow("payload changed after signing") << "tampered" << 401;
}

void TestDevServer::resourcesNeedValidToken()
{
    QFETCH(QString, token);
    QFETCH(int, status);

    QByteArray bearer = token.toUtf8();
    if (token == u"valid") {
        bearer = tokenFor();
    } else if (token == u"expired") {
        // Has to come before the sign-in: the expiry is written into the token when it is issued.
        // With lifetime 0 it equals the time of issue, so the token has run out by the first
        // request.
        m_server->setTokenLifetime(0);
        bearer = tokenFor();
    } else if (token == u"tampered") {
        // A payload with a far expiry, under the signature of a real token.
        QList<QByteArray> parts = tokenFor().split('.');
        // Only the payload changes here. The header and the signature of the real token stay, so
        // the signature no longer fits, while the token is still well formed and not expired.
        QJsonObject claims = QJsonDocument::fromJson(QByteArray::fromBase64(parts[1], QByteArray::Base64UrlEncoding)).object();
        claims["exp"] = claims["exp"].toInteger() + 100000;
        // JWT parts carry no "=" padding, so it is left off; otherwise the token could be refused
        // for its form and not for its signature.
        parts[1] = QJsonDocument(claims)
                       .toJson(QJsonDocument::Compact)
                       .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        bearer = parts.join('.');
    }

    // Every token is tried on a read and on a write, because a check present on one method need
    // not be present on the other.
    const Answer read = send("GET", "operations/", {}, bearer);
    const Answer create = send("POST", "operations/", R"({"id":"x1"})", bearer);
    if (status == 200) {
        QCOMPARE(read.status, 200);
        QCOMPARE(create.status, 201);
        return;
    }
    checkErrorBody(read, 401, "NotAuthenticated");
    checkErrorBody(create, 401, "NotAuthenticated");
    // A refused creation must leave nothing behind: the status alone would not show a record
    // stored before the token was checked.
    QVERIFY(!m_server->record("operations", "x1"));
}

void TestDevServer::signingKeyFromOptions()
{
    // A second server with the same key accepts this one's tokens; one with its own random key does not.
    auto start = [this](const QByteArray &key) {
        // Starts servers without a database file, which differ in the signing key only. The new
        // one is listening before the assignment to m_server drops the old one, so both exist for
        // a moment.
        DevServerOptions options;
        options.certificate = m_certificate.certificate;
        options.privateKey = m_certificate.privateKey;
        options.signingKey = key;
        auto server = std::make_unique<DevServer>(options);
        server->listen();
        return server;
    };
    m_server = start("shared key");
    const QByteArray token = tokenFor();
    m_server = start("shared key");
    // The second server has never issued this token. Accepting it shows that a token is judged by
    // its signature and claims, not by a list of issued ones.
    QCOMPARE(send("GET", "engines/", {}, token).status, 200);
    // An empty key makes the server choose its own, under which the earlier signature no longer
    // fits.
    m_server = start({});
    QCOMPARE(send("GET", "engines/", {}, token).status, 401);
}

void TestDevServer::signedExpiryReadAsNumber_data()
{
    // Small numbers are distances from the present, which a table built in advance could not hold
    // as absolute times. The huge ones and the text go into the claim unchanged.
    QTest::addColumn<QJsonValue>("expiry");  // a number: seconds from now; otherwise as it stands
    QTest::addColumn<int>("status");

    QTest::newRow("an hour ahead") << QJsonValue(3600) << 200;
    QTest::newRow("a minute ago") << QJsonValue(-60) << 401;
    // Numbers this large do not fit an integer type. The server has to compare them as numbers:
    // far ahead is valid, far behind has expired.
    QTest::newRow("far beyond any date") << QJsonValue(1e300) << 200;
    QTest::newRow("far before any date") << QJsonValue(-1e300) << 401;
    // Digits in a text are refused even if they would name a time to come: the claim has to be a
    // JSON number.
    QTest::newRow("a text") << QJsonValue("4102444800") << 401;
}

// Whoever holds the signing key may sign any claims: the expiry is still read as outside input.
void TestDevServer::signedExpiryReadAsNumber()
{
    QFETCH(QJsonValue, expiry);
    QFETCH(int, status);

    // The test knows the server's key and can therefore sign claims of its own choosing, which no
    // sign-in would hand out.
    const QByteArray key = "known key";
    DevServerOptions options;
    options.certificate = m_certificate.certificate;
    options.privateKey = m_certificate.privateKey;
    options.signingKey = key;
    m_server = std::make_unique<DevServer>(options);
    m_server->listen();

    constexpr auto base64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
    // Starts from a real token so that the header and the other claims are those the server
    // expects, and the expiry is the single difference.
    const QList<QByteArray> parts = tokenFor().split('.');
    QJsonObject claims = QJsonDocument::fromJson(QByteArray::fromBase64(parts[1], QByteArray::Base64UrlEncoding)).object();
    // Tells distances from values taken as they stand: 3600 and -60 are added to the present
    // second, while 1e300 and -1e300 exceed the bound and stay.
    const bool relative = expiry.isDouble() && std::abs(expiry.toDouble()) < 1e9;
    claims["exp"] = relative ? QJsonValue(double(QDateTime::currentSecsSinceEpoch()) + expiry.toDouble()) : expiry;
    // The signature covers header and payload as encoded, joined by a dot. It has to be computed
    // over these very bytes, hence the one variable used for signing and for sending.
    const QByteArray signingInput = parts[0] + '.' + QJsonDocument(claims).toJson(QJsonDocument::Compact).toBase64(base64Url);
    // HMAC with SHA-256 over the signing input; encoded in the same Base64 variant it becomes the
    // third part of the token.
    const QByteArray signature = QMessageAuthenticationCode::hash(signingInput, key, QCryptographicHash::Sha256);
    QCOMPARE(send("GET", "engines/", {}, signingInput + '.' + signature.toBase64(base64Url)).status, status);
}

// ---- records ------------------------------------------------------------------------------

void TestDevServer::createReadUpdateDelete()
{
    const QByteArray token = tokenFor();
    // Mixes a text beyond ASCII, a number and an array, so the comparisons show that each type
    // comes back as it was sent.
    const QJsonObject record{{"id", "0f3a"}, {"einsatzort", "Königstraße 5"}, {"nr", 7}, {"bytes", QJsonArray{0, 255}}};
    const QByteArray recordJson = QJsonDocument(record).toJson();

    Answer created = send("POST", "operations/", recordJson, token);
    QCOMPARE(created.status, 201);
    QCOMPARE(created.contentType, QByteArray("application/json; charset=utf-8"));
    QCOMPARE(created.object(), record);
    QVERIFY(created.body.contains("Königstraße"));  // UTF-8 on the wire, not escaped
    // Reads the store past the HTTP layer. Together with the comparison above it separates what is
    // answered from what is kept.
    QCOMPARE(m_server->record("operations", "0f3a"), record);

    // A second creation under a taken id is refused with 409 and not treated as an update.
    checkErrorBody(send("POST", "operations/", recordJson, token), 409, "Conflict");
    QCOMPARE(send("POST", "operation-engines/", recordJson, token).status, 201);  // ids are per collection

    // Without an id in the body the server makes one up; its form is left open here, it only has
    // to be there and lead to the record.
    const Answer withoutId = send("POST", "operations/", R"({"einsatzort":"Am Markt"})", token);
    QCOMPARE(withoutId.status, 201);
    const QString generatedId = withoutId.object().value("id").toString();
    QVERIFY(!generatedId.isEmpty());
    QCOMPARE(send("GET", "operations/" + generatedId.toUtf8(), {}, token).object().value("einsatzort").toString(),
             QStringLiteral("Am Markt"));

    const Answer read = send("GET", "operations/0f3a", {}, token);
    QCOMPARE(read.status, 200);
    QCOMPARE(read.object(), record);

    // One body for three effects of a PATCH: "nr" is replaced, "status" is added, and the "id" is
    // ignored, so a record cannot be renamed.
    const Answer patched = send("PATCH", "operations/0f3a", R"({"nr":8,"status":"offen","id":"other"})", token);
    QCOMPARE(patched.status, 200);
    // Builds the expected result from the original record, so that the fields not named in the
    // PATCH are checked as well.
    QJsonObject merged = record;
    merged["nr"] = 8;
    merged["status"] = "offen";
    QCOMPARE(patched.object(), merged);
    QCOMPARE(m_server->record("operations", "0f3a"), merged);
    QVERIFY(!m_server->record("operations", "other"));

    // A deletion answers with the record as it was last, including the earlier change.
    const Answer deleted = send("DELETE", "operations/0f3a", {}, token);
    QCOMPARE(deleted.status, 200);
    QCOMPARE(deleted.object(), merged);
    checkErrorBody(send("GET", "operations/0f3a", {}, token), 404, "NotFound");
    checkErrorBody(send("PATCH", "operations/0f3a", R"({"nr":9})", token), 404, "NotFound");
    checkErrorBody(send("DELETE", "operations/0f3a", {}, token), 404, "NotFound");
    // The record created without an id is still there, and so is the engine with the same id as
    // the deleted operation: the deletion touched one record of one collection.
    QCOMPARE(m_server->records("operations").size(), 1);
    QCOMPARE(m_server->records("operation-engines").size(), 1);
}

void TestDevServer::rejectedRequests_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    // Lets a row ask for the reason as well as the status, as several different mistakes share the
    // status 400.
    QTest::addColumn<QString>("messagePart");  // part of the error message, empty: not checked

    // These rows send a body that is no JSON object, in four ways: broken, an array, null and a
    // text. The last three are valid JSON and pass a mere syntax check.
    QTest::newRow("POST not JSON") << QByteArray("POST") << QByteArray("operations/") << QByteArray("{id:") << 400 << "";
    QTest::newRow("POST an array") << QByteArray("POST") << QByteArray("operations/") << QByteArray("[]") << 400 << "";
    QTest::newRow("POST null") << QByteArray("POST") << QByteArray("operations/") << QByteArray("null") << 400 << "";
    QTest::newRow("PATCH a string") << QByteArray("PATCH") << QByteArray("operations/a") << QByteArray("\"x\"") << 400 << "";
    // Unknown paths give 404, known paths with a method they do not offer give 405. Which one
    // applies is decided by the path first.
    QTest::newRow("unknown collection") << QByteArray("GET") << QByteArray("operation/") << QByteArray() << 404 << "";
    QTest::newRow("path below a record") << QByteArray("GET") << QByteArray("operations/a/b") << QByteArray() << 404 << "";
    QTest::newRow("PUT on a record") << QByteArray("PUT") << QByteArray("operations/a") << QByteArray("{}") << 405 << "";
    QTest::newRow("POST on a record") << QByteArray("POST") << QByteArray("operations/a") << QByteArray("{}") << 405 << "";
    QTest::newRow("DELETE a collection") << QByteArray("DELETE") << QByteArray("operations/") << QByteArray() << 405 << "";
    QTest::newRow("GET authentication") << QByteArray("GET") << QByteArray("authentication") << QByteArray() << 405 << "";

    // Keeps the query rows readable; formEncode() turns "$", brackets and quotes into their
    // encoded form.
    auto query = [](const QString &readable) { return "operations/?" + formEncode(readable); };
    QTest::newRow("negative $limit") << QByteArray("GET") << query("$limit=-1") << QByteArray() << 400 << "$limit";
    QTest::newRow("text $skip") << QByteArray("GET") << query("$skip=zwei") << QByteArray() << 400 << "$skip";
    QTest::newRow("$sort not 1/-1") << QByteArray("GET") << query("$sort[datum]=asc") << QByteArray() << 400 << "$sort";
    QTest::newRow("unknown operator") << QByteArray("GET") << query("datum[$lt]=2024") << QByteArray() << 400 << "$lt";
    QTest::newRow("unknown $ parameter") << QByteArray("GET") << query("$or=1") << QByteArray() << 400 << "$or";
    // The flags for embedded lists are known for a single operation only; on a list the same name
    // counts as an unknown parameter.
    QTest::newRow("embedding flag on a list") << QByteArray("GET") << query("$engines=1") << QByteArray() << 400 << "$engines";
    QTest::newRow("field with a dash") << QByteArray("GET") << query("torvel-status=1") << QByteArray() << 400
                                       << "Invalid field name";
    // Field names cannot be bound as values in an SQL statement, so a name has to be checked
    // before it is used. This row and the neighbouring ones try one as a filter, in a sort and in
    // a selection.
    QTest::newRow("field with SQL") << QByteArray("GET") << query("x') OR 1=1 --=1") << QByteArray() << 400
                                    << "Invalid field name";
    QTest::newRow("sort field with a quote")
        << QByteArray("GET") << query("$sort[a\"b]=1") << QByteArray() << 400 << "Invalid field name";
    QTest::newRow("select a JSON path") << QByteArray("GET") << query("$select=a.b") << QByteArray() << 400
                                        << "Invalid field name";
    QTest::newRow("nested key") << QByteArray("GET") << query("adresse[ort]=Celle") << QByteArray() << 400 << "";
}

void TestDevServer::rejectedRequests()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, messagePart);

    // Gives the rows that address "operations/a" an existing record, so they fail for the reason
    // they name and not because the record is absent. It also serves as the witness that nothing
    // was changed.
    m_server->putRecord("operations", QJsonObject{{"id", "a"}, {"nr", 1}});
    const Answer answer = send(method, path, body, tokenFor());
    // A status that is not in the table would give an empty name and fail in the comparison.
    const QHash<int, QString> names{{400, "BadRequest"}, {404, "NotFound"}, {405, "MethodNotAllowed"}};
    checkErrorBody(answer, status, names.value(status));
    const QString message = answer.object().value("message").toString();
    // A row with an empty part passes here, since every text contains the empty one.
    QVERIFY2(message.contains(messagePart), qPrintable(message));
    // The message goes to the client and must not show the database's own words.
    QVERIFY2(!message.contains(QStringLiteral("SQL"), Qt::CaseInsensitive), qPrintable(message));
    QCOMPARE(m_server->records("operations"), QList<QJsonObject>{QJsonObject({{"id", "a"}, {"nr", 1}})});
}

void TestDevServer::seedQueryRecords()
{
    // The numbers 9, 10, 2, 11, 3 and 1 sort differently as texts, where "10" comes before "9".
    // "message_id" is unset in three ways: empty in b, null in c and absent in d. The flag is
    // absent in e, and three records share a date, so a second sort key has something to decide.
    const QList<QJsonObject> records{
        {{"id", "a"},
         {"name", "Müller Hans"},
         {"status", "offen"},
         {"datum", "2024-01-15"},
         {"nr", 9},
         {"flag", true},
         {"message_id", "m1"}},
        {{"id", "b"},
         {"name", "Schmidt"},
         {"status", "freigegeben"},
         {"datum", "2024-03-01"},
         {"nr", 10},
         {"flag", false},
         {"message_id", ""}},
        {{"id", "c"},
         {"name", "Weber"},
         {"status", "offen"},
         {"datum", "2024-03-01"},
         {"nr", 2},
         {"flag", true},
         {"message_id", QJsonValue::Null}},
        {{"id", "d"}, {"name", "Fischer"}, {"status", "abgeschlossen"}, {"datum", "2024-05-20"}, {"nr", 11}, {"flag", false}},
        {{"id", "e"}, {"name", "Meyer"}, {"status", "offen"}, {"datum", "2023-12-31"}, {"nr", 3}, {"message_id", "m2"}},
        {{"id", "f"},
         {"name", "Wagner"},
         {"status", "freigegeben"},
         {"datum", "2024-03-01"},
         {"nr", 1},
         {"flag", true},
         {"message_id", "m3"}},
    };
    for (const QJsonObject &record : records)
        m_server->putRecord("operations", record);
}

void TestDevServer::listQuery_data()
{
    QTest::addColumn<QString>("query");    // readable; sent form-encoded
    QTest::addColumn<QStringList>("ids");  // in answer order
    QTest::addColumn<int>("total");
    QTest::addColumn<QStringList>("keys");  // keys of every record; empty: not checked

    // With no $sort the records come in the order they were stored, which is also the alphabetical
    // order of their ids.
    const QStringList all{"a", "b", "c", "d", "e", "f"};
    QTest::newRow("no query: insertion order") << "" << all << 6 << QStringList();
    QTest::newRow("equality") << "status=offen" << QStringList{"a", "c", "e"} << 3 << QStringList();
    // A query carries text only, the record holds a number; the filter has to find 10 by "10".
    QTest::newRow("equality with a number") << "nr=10" << QStringList{"b"} << 1 << QStringList();
    QTest::newRow("true equals 1") << "flag=1" << QStringList{"a", "c", "f"} << 3 << QStringList();
    QTest::newRow("true equals true") << "flag=true" << QStringList{"a", "c", "f"} << 3 << QStringList();
    // Finds the records whose flag is false, but not e, which has no flag: absent is not the same
    // as false.
    QTest::newRow("false equals 0") << "flag=0" << QStringList{"b", "d"} << 2 << QStringList();
    QTest::newRow("space and umlaut") << "name=Müller Hans" << QStringList{"a"} << 1 << QStringList();
    QTest::newRow("two equalities") << "status=offen&nr=2" << QStringList{"c"} << 1 << QStringList();
    QTest::newRow("$in") << "status[$in]=freigegeben&status[$in]=abgeschlossen" << QStringList{"b", "d", "f"} << 3
                         << QStringList();
    // The order of the ids in the query does not decide the order of the answer.
    QTest::newRow("$in on id keeps insertion order") << "id[$in]=f&id[$in]=a" << QStringList{"a", "f"} << 2 << QStringList();
    QTest::newRow("$in with [] suffix") << "id[$in][]=e&id[$in][]=b" << QStringList{"b", "e"} << 2 << QStringList();
    // The bare operator means "has a value". b (empty), c (null) and d (absent) all drop out,
    // which leaves a, e and f.
    QTest::newRow("$ne without value: set") << "message_id[$ne]" << QStringList{"a", "e", "f"} << 3 << QStringList();
    QTest::newRow("$ne with value") << "status[$ne]=offen" << QStringList{"b", "d", "f"} << 3 << QStringList();
    QTest::newRow("$gte ISO dates") << "datum[$gte]=2024-03-01" << QStringList{"b", "c", "d", "f"} << 4 << QStringList();
    // Leaves 10 and 11. Compared as texts, "9", "2" and "3" would be greater than "10" and come in
    // as well.
    QTest::newRow("$gte numbers compare numerically") << "nr[$gte]=10" << QStringList{"b", "d"} << 2 << QStringList();
    QTest::newRow("$gte with equality") << "status=offen&datum[$gte]=2024-01-01" << QStringList{"a", "c"} << 2 << QStringList();
    QTest::newRow("$sort number ascending") << "$sort[nr]=1" << QStringList{"f", "c", "e", "a", "b", "d"} << 6 << QStringList();
    QTest::newRow("$sort text descending") << "$sort[name]=-1" << QStringList{"c", "f", "b", "a", "e", "d"} << 6 << QStringList();
    // The latest date gives d. The three records of 1 March follow by number as f (1), c (2) and b
    // (10), then a and e with the earlier dates.
    QTest::newRow("$sort date, then number")
        << "$sort[datum]=-1&$sort[nr]=1" << QStringList{"d", "f", "c", "b", "a", "e"} << 6 << QStringList();
    // The sort keys apply in the order of the query. Taken alphabetically, "nr" would come first
    // and the result would be that of the next row but one entry, d, b, a, e, c, f.
    QTest::newRow("$sort status, then number")
        << "$sort[status]=1&$sort[nr]=-1" << QStringList{"d", "b", "f", "a", "e", "c"} << 6 << QStringList();
    QTest::newRow("$sort number, then status")
        << "$sort[nr]=-1&$sort[status]=1" << QStringList{"d", "b", "a", "e", "c", "f"} << 6 << QStringList();
    // Sorted by number the records run f, c, e, a, b, d. Skipping one and taking two gives c and
    // e, while total still counts all six.
    QTest::newRow("$skip and $limit") << "$sort[nr]=1&$skip=1&$limit=2" << QStringList{"c", "e"} << 6 << QStringList();
    QTest::newRow("$limit 0") << "$limit=0" << QStringList() << 6 << QStringList();
    QTest::newRow("$skip past the end") << "$skip=10" << QStringList() << 6 << QStringList();
    // The total is the number of matches before paging, which a client needs to know how many
    // pages there are.
    QTest::newRow("total counts the filter") << "status=offen&$limit=1" << QStringList{"a"} << 3 << QStringList();
    // The id is answered although the selection does not name it.
    QTest::newRow("$select pairs, id kept") << "$select=name&$select=nr&id[$in]=a&id[$in]=b" << QStringList{"a", "b"} << 2
                                            << QStringList{"id", "name", "nr"};
    QTest::newRow("$select[]") << "$select[]=status&$limit=1" << QStringList{"a"} << 6 << QStringList{"id", "status"};
}

void TestDevServer::listQuery()
{
    QFETCH(QString, query);
    QFETCH(QStringList, ids);
    QFETCH(int, total);
    QFETCH(QStringList, keys);

    seedQueryRecords();
    const Answer answer = send("GET", "operations/?" + formEncode(query), {}, tokenFor());
    QCOMPARE(answer.status, 200);
    const QJsonObject page = answer.object();
    QCOMPARE(idsOf(page.value("data").toArray()), ids);
    QCOMPARE(page.value("total").toInt(), total);
    // Reads the expected paging out of the query text itself, so the rows need no further columns.
    // Without such a parameter the expected values are 0 and 100, the defaults of a paged list.
    const QRegularExpression number(QStringLiteral(R"(\$(skip|limit)=(\d+))"));
    int skip = 0, limit = 100;
    for (auto it = number.globalMatch(query); it.hasNext();) {
        const auto match = it.next();
        (match.captured(1) == u"skip" ? skip : limit) = match.captured(2).toInt();
    }
    // The default -1 tells an absent key from a real 0, which a plain toInt() would not.
    QCOMPARE(page.value("skip").toInt(-1), skip);
    QCOMPARE(page.value("limit").toInt(-1), limit);
    if (!keys.isEmpty()) {
        for (const QJsonValue &record : page.value("data").toArray())
            QCOMPARE(record.toObject().keys(), keys);
    }
}

void TestDevServer::answerShapes_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<bool>("plainArray");

    // The collections whose lists are answered as a bare array. The others put their records under
    // "data" in a page object with total, limit and skip; the client reads the two forms
    // differently, so each collection is pinned to its own.
    const QStringList plain{"operation-files", "subcases", "operation-reports", "operation-logs", "operation-log-entries"};
    const QStringList paged{
        "operations",          "operation-documents", "departments",         "organisations",      "engines",
        "materials",           "operation-engines",   "operation-personal",  "operation-messages", "operation-strips",
        "operation-addresses", "operation-externals", "operation-materials", "personal",           "personal-departments",
        "personal-keys",       "taskforce-messages",  "taskforce-reporters"};
    for (const QString &collection : plain)
        QTest::newRow(qPrintable(collection)) << collection << true;
    for (const QString &collection : paged)
        QTest::newRow(qPrintable(collection)) << collection << false;
}

void TestDevServer::answerShapes()
{
    QFETCH(QString, collection);
    QFETCH(bool, plainArray);

    const QByteArray token = tokenFor();
    const QByteArray path = collection.toUtf8() + '/';
    // Creates the records over HTTP, which also shows that each of these collections accepts a
    // POST.
    QCOMPARE(send("POST", path, R"({"id":"r1","titel":"Ölspur"})", token).status, 201);
    QCOMPARE(send("POST", path, R"({"id":"r2"})", token).status, 201);

    const Answer list = send("GET", path, {}, token);
    QCOMPARE(list.status, 200);
    QCOMPARE(list.contentType, QByteArray("application/json; charset=utf-8"));
    const QJsonValue json = list.json();
    if (plainArray) {
        QVERIFY(json.isArray());
        QCOMPARE(idsOf(json.toArray()), QStringList({"r1", "r2"}));
    } else {
        QCOMPARE(json.toObject().keys(), QStringList({"data", "limit", "skip", "total"}));
        QCOMPARE(json.toObject().value("total").toInt(), 2);
        QCOMPARE(idsOf(json.toObject().value("data").toArray()), QStringList({"r1", "r2"}));
    }
    // A single record is answered as the object itself, whichever form the collection's list has.
    const Answer one = send("GET", path + "r1", {}, token);
    QCOMPARE(one.object().value("titel").toString(), QStringLiteral("Ölspur"));
}

void TestDevServer::defaultLimitOnlyForPagedCollections()
{
    // One record more than the default limit of 100, the smallest number at which the limit can be
    // seen.
    for (int i = 0; i < 101; ++i) {
        // Pads the number to three digits, so that the order of the ids as texts is their order as
        // numbers: "r099" before "r100".
        const QString id = QStringLiteral("r%1").arg(i, 3, 10, QLatin1Char('0'));
        m_server->putRecord("operation-messages", QJsonObject{{"id", id}});
        m_server->putRecord("subcases", QJsonObject{{"id", id}});
    }
    const QByteArray token = tokenFor();
    const QJsonObject page = send("GET", "operation-messages/", {}, token).object();
    QCOMPARE(page.value("total").toInt(), 101);
    QCOMPARE(page.value("limit").toInt(), 100);
    // The page stops at 100 while total reports 101, so a client can tell that one record is left
    // to fetch.
    QCOMPARE(page.value("data").toArray().size(), 100);

    // A plain array has no place to say that something was left out, and it is answered whole.
    QCOMPARE(send("GET", "subcases/", {}, token).json().toArray().size(), 101);
    // Skip, limit and sort still work on plain arrays when asked for: 99 of 101 records skipped
    // leave the last two.
    const QJsonArray skipped = send("GET", "subcases/?%24skip=99", {}, token).json().toArray();
    QCOMPARE(idsOf(skipped), QStringList({"r099", "r100"}));
    QCOMPARE(idsOf(send("GET", "subcases/?%24limit=2&%24sort%5Bid%5D=-1", {}, token).json().toArray()),
             QStringList({"r100", "r099"}));
}

// ---- recording, overrides, assets, hooks -------------------------------------------------

void TestDevServer::recordsRequestsAsReceived()
{
    // Holds spellings that a URL class might rewrite: escapes in lower-case hex, escapes of
    // characters that need none, a "+" for a space and a key without "=". Only an untouched copy
    // compares equal.
    const QByteArray rawQuery = "%24sort%5Bdatum%5D=-1&name=M%C3%BCller+Hans&id%5B%24in%5D=a&%7e=%2e&message_id%5B%24ne%5D";
    const QByteArray body = R"({"ort":"Straße"})";
    RawConnection connection(m_ssl, m_server->port());
    // Sent through the raw connection, since a client library might normalise the query before it
    // leaves. The extra header line is looked up again below.
    const RawAnswer refused = connection.exchange("PATCH /operations/ab%20c?" + rawQuery + " HTTP/1.1", body, "X-Probe: 1\r\n");
    QCOMPARE(refused.status, 401);  // recorded although refused

    const auto recorded = m_server->lastRequest();
    QVERIFY(recorded);
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(recorded->method, QStringLiteral("PATCH"));
    // The path is recorded decoded and without its leading slash; the query beside it stays
    // encoded.
    QCOMPARE(recorded->path, QStringLiteral("operations/ab c"));
    QCOMPARE(recorded->rawQuery, rawQuery);
    QCOMPARE(recorded->body, body);
    // Header names are looked up without regard to case, as HTTP defines them.
    QCOMPARE(recorded->header("x-probe"), QByteArray("1"));
    QVERIFY(recorded->hasHeader("CONTENT-LENGTH"));
    QVERIFY(!recorded->hasHeader("Authorization"));

    // A large body arrives in many pieces; the next request on the same connection still
    // keeps its query as written.
    const QByteArray large = "{\"bytes\":[" + QByteArray("255,").repeated(500000) + "0]}";
    QCOMPARE(connection.exchange("POST /operation-files/?%7e HTTP/1.1", large).status, 401);
    QCOMPARE(m_server->lastRequest()->body, large);
    QCOMPARE(m_server->lastRequest()->rawQuery, QByteArray("%7e"));
    QCOMPARE(connection.exchange("GET /operations/?a=%2e%7E HTTP/1.1").status, 401);
    QCOMPARE(m_server->lastRequest()->rawQuery, QByteArray("a=%2e%7E"));

    // A client request with its token, read back.
    const QByteArray token = tokenFor();
    send("POST", "operation-files/", R"({"id":"f1","bytes":[37,80,68,70]})", token);
    // Three raw requests, the sign-in done by tokenFor() and the POST just sent. A further request
    // before this line changes the number.
    QCOMPARE(m_server->requests().size(), 5);
    QCOMPARE(m_server->lastRequest()->header("Authorization"), "Bearer " + token);
    QCOMPARE(m_server->lastRequest()->body, QByteArray(R"({"id":"f1","bytes":[37,80,68,70]})"));
    // Empties the record of requests; lastRequest() then has no value at all instead of an empty
    // request.
    m_server->clearRequests();
    QVERIFY(m_server->requests().isEmpty());
    QVERIFY(!m_server->lastRequest());
}

void TestDevServer::routeOverride_data()
{
    // The route is set without a trailing slash or query while the requests have them: both are
    // ignored when a route is looked up.
    QTest::addColumn<QString>("routePath");
    QTest::addColumn<QByteArray>("requestPath");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");

    // The body contains a byte that is not valid UTF-8 on its own. It has to arrive as it is: the
    // server may neither convert a prepared body nor correct its content type.
    QTest::newRow("custom content type") << "operations/x" << QByteArray("operations/x?%24engines=1") << 200
                                         << QByteArray("application/json; charset=iso-8859-1")
                                         << QByteArray("{\"ort\":\"M\xfcnster\"}");
    // Without a content type the answer carries none; the server adds no default to a prepared
    // answer.
    QTest::newRow("no content type") << "operations/x" << QByteArray("operations/x") << 200 << QByteArray() << QByteArray("[]");
    QTest::newRow("status 299") << "engines" << QByteArray("engines/") << 299 << QByteArray("application/json")
                                << QByteArray("{}");
    QTest::newRow("error status, plain text")
        << "authentication" << QByteArray("authentication/") << 503 << QByteArray("text/plain") << QByteArray("Wartung");
    QTest::newRow("empty body") << "operations" << QByteArray("operations/") << 200 << QByteArray("application/json")
                                << QByteArray();
}

void TestDevServer::routeOverride()
{
    QFETCH(QString, routePath);
    QFETCH(QByteArray, requestPath);
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);

    // Filled in by the handler below, which runs while send() waits for the answer. Both variables
    // have to outlive the route's use, as they are captured by reference.
    std::optional<RecordedRequest> seen;
    bool recordedFirst = false;
    const bool post = requestPath.startsWith("authentication");
    // The handler is called instead of the server's normal treatment, before any token is asked
    // for: the requests here carry none and still get the prepared answer.
    m_server->setRoute(post ? "POST" : "GET", routePath, [&, server = m_server.get()](const RecordedRequest &request) {
        seen = request;
        // Looks at the server from inside the handler: the request is already in the record when
        // the handler runs, so a handler may rely on lastRequest().
        recordedFirst = server->lastRequest() && server->lastRequest()->path == request.path;
        return Response::bytes(status, body, contentType);
    });
    const Answer answer = send(post ? "POST" : "GET", requestPath, post ? QByteArray("{}") : QByteArray());  // no token
    QVERIFY(answer.finished);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.contentType, contentType);
    QCOMPARE(answer.body, body);
    QVERIFY(seen);
    QVERIFY(recordedFirst);
    // The part after the first "?" as sent; the handler has to see it undecoded.
    const QByteArray query = requestPath.contains('?') ? requestPath.mid(requestPath.indexOf('?') + 1) : QByteArray();
    QCOMPARE(seen->rawQuery, query);

    // Another method on the same path keeps its normal answer.
    QCOMPARE(send("DELETE", requestPath.split('?').first()).status, post ? 405 : 401);
}

void TestDevServer::stalledRouteNeverAnswers()
{
    // With "stall" set the request is accepted and recorded, but no answer is ever written. Tests
    // of a client's time-out need this.
    Response stall;
    stall.stall = true;
    m_server->setRoute("GET", "operations", [stall](const RecordedRequest &) { return stall; });
    // A short time-out of its own, because this call always runs until it ends.
    const Answer answer = send("GET", "operations/", {}, {}, 1500);
    // "finished" is false when the client gave up waiting, as opposed to an answer or a closed
    // connection.
    QVERIFY(!answer.finished);
    QCOMPARE(m_server->lastRequest()->path, QStringLiteral("operations/"));
    // The server still serves other requests meanwhile.
    QCOMPARE(send("GET", "engines/").status, 401);
}

// A server that goes while it holds a stalled request closes that connection with it: the
// client's request ends at once instead of running into its time-out, and nothing crashes.
void TestDevServer::serverGoesWithStalledRequest()
{
    Response stall;
    stall.stall = true;
    m_server->setRoute("GET", "operations", [stall](const RecordedRequest &) { return stall; });
    // The server has to go while send() is waiting, so a timer does it from within that wait. It
    // looks every 20 ms whether the request has been recorded and drops the server then, not
    // before.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [this] {
        // The timer keeps firing after the server is gone, hence the test for an empty pointer
        // first.
        if (m_server && m_server->lastRequest())
            m_server.reset();
    });
    closer.start(20);
    const Answer answer = send("GET", "operations/", {}, {}, 20000);
    QVERIFY(!m_server);
    // Finished with status 0 means that the connection ended without an HTTP answer. Had the
    // request run into its 20 seconds, "finished" would be false, as in the test above.
    QVERIFY(answer.finished);
    QCOMPARE(answer.status, 0);
}

// Taken down and brought back, the server keeps its records and the key its tokens are signed with.
void TestDevServer::stopsAndServesAgainOnTheSamePort()
{
    // Taken before the pause and used again after it, to show that stopping does not change the
    // signing key.
    const QByteArray token = tokenFor();
    QCOMPARE(send("POST", "operations/", R"({"id":"vor-der-pause","einsatzstichwort":"B2"})", token).status, 201);
    // An idle connection that is already open. Ceasing to accept new ones would leave it alive, so
    // it shows whether stopping also drops the present ones.
    QSslSocket open;
    open.setSslConfiguration(m_ssl);
    open.connectToHostEncrypted(QStringLiteral("localhost"), m_server->port());
    QVERIFY(QTest::qWaitFor([&open] { return open.isEncrypted(); }, 10000));
    const quint16 port = m_server->port();

    m_server->stopListening();
    QVERIFY(!m_server->isListening());
    // The port is still known after the stop; a caller can hand it to listen() to come back at the
    // same address.
    QCOMPARE(m_server->port(), port);
    // The open connection is dropped, a new one refused.
    QVERIFY(QTest::qWaitFor([&open] { return open.state() == QAbstractSocket::UnconnectedState; }, 10000));
    // A plain TCP socket tells a refused connection from a failed TLS handshake, which the HTTPS
    // client does not separate: for it both end with status 0.
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(!probe.waitForConnected(10000));
    QCOMPARE(probe.error(), QAbstractSocket::ConnectionRefusedError);
    const Answer refused = send("GET", "operations/vor-der-pause", {}, token);
    QVERIFY(refused.finished);
    QCOMPARE(refused.status, 0);

    // Asks for one particular port, and the answer has to be that port and not a free one chosen
    // instead.
    QCOMPARE(m_server->listen(port), port);
    QVERIFY(m_server->isListening());
    const Answer again = send("GET", "operations/vor-der-pause", {}, token);
    QCOMPARE(again.status, 200);
    QCOMPARE(again.object().value("einsatzstichwort").toString(), QStringLiteral("B2"));
    // A new sign-in works as well, and the total of 1 shows that the record neither vanished nor
    // was loaded twice.
    QCOMPARE(send("GET", "operations/", {}, tokenFor()).object().value("total").toInt(), 1);
}

// A port another program took meanwhile fails one attempt, not the ones after it.
void TestDevServer::listensAgainOnceThePortIsFree()
{
    // Remembers the port while the server holds it, then frees it for the other listener.
    const quint16 port = m_server->port();
    m_server->stopListening();
    {
        // Lives in a block of its own: leaving the block closes the listener and frees the port
        // for the second attempt.
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost, port));
        // A failed attempt answers 0 and leaves the server not listening, with a message that
        // names the port.
        QCOMPARE(m_server->listen(port), quint16(0));
        QVERIFY(!m_server->isListening());
        QVERIFY2(m_server->errorString().contains(QStringLiteral("cannot listen on port %1").arg(port)),
                 qPrintable(m_server->errorString()));
    }
    QCOMPARE(m_server->listen(port), port);
    // A success clears the message of the failed attempt, so the text always belongs to the latest
    // one.
    QVERIFY(m_server->errorString().isEmpty());
    QCOMPARE(send("GET", "operations/", {}, tokenFor()).status, 200);
}

void TestDevServer::delayedRouteAnswersLater()
{
    // The delay is a property of the prepared answer. The handler returns at once, and the server
    // holds the answer back for 400 ms.
    Response late = Response::json(200, QJsonObject{{"total", 0}});
    late.delayMs = 400;
    m_server->setRoute("GET", "operations", [late](const RecordedRequest &) { return late; });
    QElapsedTimer clock;
    clock.start();
    const Answer answer = send("GET", "operations/");
    QVERIFY(answer.finished);
    // Checks the lower bound only. How much longer the answer takes depends on the machine.
    QVERIFY2(clock.elapsed() >= 400, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(answer.status, 200);
    QCOMPARE(QJsonDocument::fromJson(answer.body).object(), (QJsonObject{{"total", 0}}));
}

void TestDevServer::assets_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");  // checked for 200 only

    // The first rows name files that exist; the rest either name nothing or try to leave the
    // folder, once for each way of writing the step upwards. All of those have to look like a file
    // that does not exist.
    QTest::newRow("pdf template") << QByteArray("assets/template_personal_certificate.pdf") << 200
                                  << QByteArray("application/pdf");
    QTest::newRow("text file") << QByteArray("assets/hinweis.txt") << 200 << QByteArray("text/plain");
    QTest::newRow("missing file") << QByteArray("assets/fehlt.pdf") << 404 << QByteArray();
    QTest::newRow("folder itself") << QByteArray("assets/") << 404 << QByteArray();
    QTest::newRow("dot-dot") << QByteArray("assets/../geheim.txt") << 404 << QByteArray();
    // An encoded slash arrives as part of one path segment and becomes a separator only on
    // decoding, so a test of the raw path alone would let it through.
    QTest::newRow("encoded slash") << QByteArray("assets/..%2Fgeheim.txt") << 404 << QByteArray();
    QTest::newRow("encoded dots and slash") << QByteArray("assets/%2E%2E%2Fgeheim.txt") << 404 << QByteArray();
    QTest::newRow("backslash") << QByteArray("assets/..%5Cgeheim.txt") << 404 << QByteArray();
    QTest::newRow("absolute path") << QByteArray("assets/%2Fetc%2Fpasswd") << 404 << QByteArray();
    // The path itself stays in the folder here, and only the link's target lies outside, so the
    // resolved location has to be looked at.
    QTest::newRow("link leaving the folder") << QByteArray("assets/link.txt") << 404 << QByteArray();
}

void TestDevServer::assets()
{
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);

    // Has bytes that are not valid UTF-8 and a zero byte in it, so a conversion to text or a cut
    // at the zero would show.
    const QByteArray pdf = QByteArray("%PDF-1.4\n\xe2\xe3\xcf\xd3\n", 15) + QByteArray(1, '\0') + "%%EOF\n";
    auto write = [](const QString &file, const QByteArray &bytes) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    };
    write(m_dir->filePath("assets/template_personal_certificate.pdf"), pdf);
    write(m_dir->filePath("assets/hinweis.txt"), "Hinweis");
    // Lies next to the assets folder, exactly where the rows with ".." lead. Its content is the
    // word that must not turn up in an answer.
    write(m_dir->filePath("geheim.txt"), "geheim");
    // QFile::link() creates the link under the second name, pointing to the first.
    QVERIFY(QFile::link(m_dir->filePath("geheim.txt"), m_dir->filePath("assets/link.txt")));

    // Sent byte for byte: the path reaches the server exactly as written above.
    const RawAnswer answer = RawConnection(m_ssl, m_server->port()).exchange("GET /" + path + " HTTP/1.1");
    QCOMPARE(answer.status, status);
    QCOMPARE(m_server->lastRequest()->rawQuery, QByteArray());
    if (status != 200) {
        // The status could be right and the body still hold the file, so the content is checked as
        // well. The requests in this test carry no token: assets are answered without one.
        QVERIFY(!answer.body.contains("geheim"));
        QVERIFY(answer.body.contains("\"code\":404"));
        return;
    }
    // Compares the beginning of the value only, so a charset after "text/plain" does no harm.
    QVERIFY(answer.headers.contains("Content-Type: " + contentType));
    QCOMPARE(answer.body, path.endsWith(".pdf") ? pdf : QByteArray("Hinweis"));
}

void TestDevServer::readHooksSeeEveryAnsweredRecord()
{
    // Collects the query each hook call received. Its length also counts the calls, which is what
    // the checks below use it for.
    QStringList seenQueries;
    m_server->addReadHook("operations", [&seenQueries](QJsonObject &record, const QUrlQuery &query) {
        seenQueries << query.toString(QUrl::FullyDecoded);
        // Acts on a parameter of its own, showing that a hook can depend on the query and that the
        // server lets an unknown "$" name pass on a single record.
        if (query.queryItemValue("$probe") == u"1")
            record.insert("engines", QJsonArray{record.value("id").toString() + "-lf"});
    });
    // A second hook on the same collection: both have to run, on the same record.
    m_server->addReadHook("operations", [](QJsonObject &record, const QUrlQuery &) { record.insert("second", true); });
    m_server->putRecord("operations", QJsonObject{{"id", "o1"}, {"nr", 1}});
    m_server->putRecord("operations", QJsonObject{{"id", "o2"}, {"nr", 2}});
    // Has the same id as an operation, so that a hook applied by id and not by collection would be
    // noticed.
    m_server->putRecord("engines", QJsonObject{{"id", "o1"}});
    const QByteArray token = tokenFor();

    const QJsonObject embedded = send("GET", "operations/o1?%24probe=1", {}, token).object();
    QCOMPARE(embedded, QJsonObject({{"id", "o1"}, {"nr", 1}, {"engines", QJsonArray{"o1-lf"}}, {"second", true}}));
    QCOMPARE(send("GET", "operations/o2", {}, token).object(), QJsonObject({{"id", "o2"}, {"nr", 2}, {"second", true}}));
    // One entry for each record read, and an empty text for the read without a query.
    QCOMPARE(seenQueries, QStringList({"$probe=1", ""}));

    // A list read runs the hooks on every element it answers, with the list's query.
    seenQueries.clear();
    const QJsonArray list =
        send("GET", "operations/?nr%5B%24gte%5D=1&%24sort%5Bnr%5D=-1", {}, token).object().value("data").toArray();
    QCOMPARE(list, QJsonArray({QJsonObject{{"id", "o2"}, {"nr", 2}, {"second", true}},
                               QJsonObject{{"id", "o1"}, {"nr", 1}, {"second", true}}}));
    // Two entries for two elements, both with the query of the list. A hook that runs once for the
    // whole list would leave only one.
    QCOMPARE(seenQueries, QStringList({"nr[$gte]=1&$sort[nr]=-1", "nr[$gte]=1&$sort[nr]=-1"}));

    // Hooks change only the answer, not the stored record, and only for their collection.
    QCOMPARE(m_server->record("operations", "o1"), QJsonObject({{"id", "o1"}, {"nr", 1}}));
    QCOMPARE(send("GET", "engines/o1", {}, token).object(), QJsonObject({{"id", "o1"}}));
    // Still two: reading the engine has not called the hook of the operations.
    QCOMPARE(seenQueries.size(), 2);
}

// ---- open operations -----------------------------------------------------------------------

void TestDevServer::seedOpenOperationRecords()
{
    // The states cover open ones (a, c, d, f), others (b with 2, e with 5) and none at all (g). In
    // d the state is a number and elsewhere a text, and the view has to take both. c and d have no
    // begin, which matters for the filter on it.
    const QList<QJsonObject> records{
        {{"id", "a"}, {"torvel_status", "0"}, {"nr", 5}, {"torvel_taskforce", "0"}, {"ebeginndate", "2024-03-01T00:00:00.000Z"}},
        {{"id", "b"}, {"torvel_status", "2"}, {"nr", 4}, {"torvel_taskforce", "0"}, {"ebeginndate", "2024-03-02T00:00:00.000Z"}},
        {{"id", "c"}, {"torvel_status", "1"}, {"nr", 3}, {"torvel_taskforce", "1"}},
        {{"id", "d"}, {"torvel_status", 1}, {"nr", 2}, {"torvel_taskforce", "0"}},
        {{"id", "e"}, {"torvel_status", "5"}, {"nr", 1}},
        {{"id", "f"}, {"torvel_status", "0"}, {"nr", 6}, {"torvel_taskforce", "1"}, {"ebeginndate", "2024-02-01T00:00:00.000Z"}},
        {{"id", "g"}, {"nr", 7}},
    };
    for (const QJsonObject &record : records)
        m_server->putRecord("operations", record);
}

void TestDevServer::openOperationsView_data()
{
    QTest::addColumn<QString>("query");    // readable; sent form-encoded
    QTest::addColumn<QStringList>("ids");  // in answer order
    QTest::addColumn<int>("total");
    QTest::addColumn<QStringList>("keys");  // keys of every record; empty: not checked

    QTest::newRow("states 0 and 1 only") << "" << QStringList{"a", "c", "d", "f"} << 4 << QStringList();
    QTest::newRow("equality within the view") << "torvel_status=0" << QStringList{"a", "f"} << 2 << QStringList();
    // The view's own condition and the query's both apply. Asking for a state outside the view
    // gives an empty list and not an error.
    QTest::newRow("closed state asked for") << "torvel_status=2" << QStringList() << 0 << QStringList();
    // Of the two states asked for, only 1 lies in the view, so c and d remain and b stays out.
    QTest::newRow("$in reaching outside") << "torvel_status[$in]=1&torvel_status[$in]=2" << QStringList{"c", "d"} << 2
                                          << QStringList();
    QTest::newRow("staff flag") << "torvel_taskforce=1" << QStringList{"c", "f"} << 2 << QStringList();
    // f begins too early, b is not in the view, and c and d have no begin and do not match a
    // comparison. That leaves a.
    QTest::newRow("$gte on the begin") << "ebeginndate[$gte]=2024-02-15" << QStringList{"a"} << 1 << QStringList();
    // The view by descending number runs f, a, c, d; skipping one and taking two gives a and c.
    // The total of 4 counts the view and not the seven stored operations.
    QTest::newRow("sorted and paged") << "$sort[nr]=-1&$skip=1&$limit=2" << QStringList{"a", "c"} << 4 << QStringList();
    QTest::newRow("$select") << "$select=nr&torvel_taskforce=0" << QStringList{"a", "d"} << 2 << QStringList{"id", "nr"};
}

void TestDevServer::openOperationsView()
{
    QFETCH(QString, query);
    QFETCH(QStringList, ids);
    QFETCH(int, total);
    QFETCH(QStringList, keys);

    seedOpenOperationRecords();
    const Answer answer = send("GET", "open-operations/?" + formEncode(query), {}, tokenFor());
    QCOMPARE(answer.status, 200);
    const QJsonObject page = answer.object();
    QCOMPARE(page.keys(), QStringList({"data", "limit", "skip", "total"}));
    QCOMPARE(idsOf(page.value("data").toArray()), ids);
    QCOMPARE(page.value("total").toInt(), total);
    for (const QJsonValue &record : page.value("data").toArray()) {
        const QJsonObject object = record.toObject();
        // Without a selection the view answers each record exactly as the operations collection
        // holds it.
        if (keys.isEmpty())
            QCOMPARE(object, *m_server->record("operations", object.value("id").toString()));
        else
            QCOMPARE(object.keys(), keys);
    }
}

void TestDevServer::openOperationsViewIsReadOnly_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");

    QTest::newRow("read an open one") << QByteArray("GET") << QByteArray("open-operations/c") << QByteArray() << 200;
    // The operation exists but is closed. Through this address it has to look as if it did not,
    // while "operations/b" would find it.
    QTest::newRow("read a closed one") << QByteArray("GET") << QByteArray("open-operations/b") << QByteArray() << 404;
    QTest::newRow("read a missing one") << QByteArray("GET") << QByteArray("open-operations/x") << QByteArray() << 404;
    // Writing is refused by method, before the record is looked at, so the rows for changing and
    // deleting name one that the view contains.
    QTest::newRow("create") << QByteArray("POST") << QByteArray("open-operations/")
                            << QByteArray(R"({"id":"n","torvel_status":"0"})") << 405;
    QTest::newRow("change") << QByteArray("PATCH") << QByteArray("open-operations/a") << QByteArray(R"({"nr":9})") << 405;
    QTest::newRow("delete") << QByteArray("DELETE") << QByteArray("open-operations/a") << QByteArray() << 405;
}

void TestDevServer::openOperationsViewIsReadOnly()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, body);
    QFETCH(int, status);

    seedOpenOperationRecords();
    // A copy of the whole collection, compared afterwards; it would also show a write that went
    // through in spite of its refusal.
    const QList<QJsonObject> before = m_server->records("operations");
    const Answer answer = send(method, path, body, tokenFor());
    if (status == 200) {
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.object(), *m_server->record("operations", "c"));
    } else {
        checkErrorBody(answer, status, status == 404 ? "NotFound" : "MethodNotAllowed");
    }
    QCOMPARE(m_server->records("operations"), before);
    // The view holds no records of its own: everything it answers comes from the operations
    // collection.
    QVERIFY(m_server->records("open-operations").isEmpty());
}

// ---- lists embedded in one operation ------------------------------------------------------

namespace {

const QStringList kEmbeddingFlags{"$engines", "$externals", "$materials", "$messages",
                                  "$strips",  "$personal",  "$addresses", "$documents"};
const QStringList kEmbeddedCollections{"operation-engines", "operation-externals", "operation-materials", "operation-messages",
                                       "operation-strips",  "operation-personal",  "operation-addresses", "operation-documents"};

QStringList dollarKeys(const QJsonObject &object)
{
    // The keys arrive sorted, so the result can be compared with a sorted list of flags.
    QStringList keys = object.keys();
    keys.removeIf([](const QString &key) { return !key.startsWith(u'$'); });
    return keys;
}

}  // namespace

// Each row stores its records in an order other than the expected one. An answer in storage order
// fails, and only the right sort keys give the listed ids.
void TestDevServer::embeddedLists_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QJsonArray>("records");  // of the operation, in the order they are stored
    QTest::addColumn<QStringList>("ids");     // in answer order

    auto date = [](const char *day) { return QStringLiteral("2024-03-%1T00:00:00.000Z").arg(QLatin1String(day)); };
    QTest::newRow("vehicles by radio call name")
        << "$engines"
        << "operation-engines"
        << QJsonArray{QJsonObject{{"id", "e1"}, {"funkrufname", "RW"}}, QJsonObject{{"id", "e2"}, {"funkrufname", "ELW 1"}},
                      QJsonObject{{"id", "e3"}, {"funkrufname", "HLF 20/1"}}}
        << QStringList{"e2", "e3", "e1"};
    QTest::newRow("organisations by name") << "$externals"
                                           << "operation-externals"
                                           << QJsonArray{QJsonObject{{"id", "o1"}, {"organisation", "Polizei"}},
                                                         QJsonObject{{"id", "o2"}, {"organisation", "Feuerwehr Nachbarort"}},
                                                         QJsonObject{{"id", "o3"}, {"organisation", "THW"}}}
                                           << QStringList{"o2", "o1", "o3"};
    QTest::newRow("materials by name")
        << "$materials"
        << "operation-materials"
        << QJsonArray{QJsonObject{{"id", "m1"}, {"bezeichnung", "Ölbindemittel"}, {"gesamtanzahl", 2.5}},
                      QJsonObject{{"id", "m2"}, {"bezeichnung", "Absperrband"}, {"gesamtanzahl", 1}}}
        << QStringList{"m2", "m1"};
    // n1 and n2 share the date, and the time decides: 09:30 before 14:07. n3 has the latest time
    // but the earlier date and comes first. The date texts all say midnight, so the time has to be
    // read from its own key.
    QTest::newRow("messages by date, then time")
        << "$messages"
        << "operation-messages"
        << QJsonArray{QJsonObject{{"id", "n1"}, {"datum", date("05")}, {"uhrzeit", "14:07"}},
                      QJsonObject{{"id", "n2"}, {"datum", date("05")}, {"uhrzeit", "09:30"}},
                      QJsonObject{{"id", "n3"}, {"datum", date("04")}, {"uhrzeit", "23:59"}}}
        << QStringList{"n3", "n2", "n1"};
    // s1 and s2 agree in date and time, so the alarm loop is the third key: 21-01 before 21-05.
    QTest::newRow("strips by date, time, loop")
        << "$strips"
        << "operation-strips"
        << QJsonArray{QJsonObject{{"id", "s1"}, {"datum", date("05")}, {"uhrzeit", "10:00"}, {"alarmschleife", "21-05"}},
                      QJsonObject{{"id", "s2"}, {"datum", date("05")}, {"uhrzeit", "10:00"}, {"alarmschleife", "21-01"}},
                      QJsonObject{{"id", "s3"}, {"datum", date("04")}, {"uhrzeit", "12:00"}, {"alarmschleife", "21-09"}}}
        << QStringList{"s3", "s2", "s1"};
    // "name1" holds the last name and is the first key. The two Beckers are then ordered by
    // "name2", Ali before Tom.
    QTest::newRow("registrations by last, then first name")
        << "$personal"
        << "operation-personal"
        << QJsonArray{QJsonObject{{"id", "p1"}, {"name1", "Weber"}, {"name2", "Anna"}},
                      QJsonObject{{"id", "p2"}, {"name1", "Becker"}, {"name2", "Tom"}},
                      QJsonObject{{"id", "p3"}, {"name1", "Becker"}, {"name2", "Ali"}}}
        << QStringList{"p3", "p2", "p1"};
    QTest::newRow("parties by name") << "$addresses"
                                     << "operation-addresses"
                                     << QJsonArray{QJsonObject{{"id", "a1"}, {"name1", "Sommer"}, {"geschaedigter", "J"}},
                                                   QJsonObject{{"id", "a2"}, {"name1", "Kern"}, {"verursacher", "J"}}}
                                     << QStringList{"a2", "a1"};
    QTest::newRow("documents by name") << "$documents"
                                       << "operation-documents"
                                       << QJsonArray{QJsonObject{{"id", "d1"}, {"bezeichnung", "Fotos"}},
                                                     QJsonObject{{"id", "d2"},
                                                                 {"bezeichnung", "Einsatzbericht"},
                                                                 {"dokument", "\\\\srv\\a.pdf"}}}
                                       << QStringList{"d2", "d1"};
}

void TestDevServer::embeddedLists()
{
    QFETCH(QString, flag);
    QFETCH(QString, collection);
    QFETCH(QJsonArray, records);
    QFETCH(QStringList, ids);

    // State 2 and a further field, so the comparison at the end shows that embedding neither
    // depends on the state nor changes the other fields.
    const QJsonObject operation{{"id", "op-a"}, {"torvel_status", "2"}, {"bemerkung", "Bericht"}};
    m_server->putRecord("operations", operation);
    m_server->putRecord("operations", QJsonObject{{"id", "op-b"}});
    // Keeps what was stored by id, as the answer comes in another order than the rows.
    QHash<QString, QJsonObject> stored;
    for (const QJsonValue &value : records) {
        QJsonObject record = value.toObject();
        record.insert("idparent", "op-a");
        m_server->putRecord(collection, record);
        stored.insert(record.value("id").toString(), record);
    }
    // Records of another operation, of no operation, and of this operation in the other lists.
    m_server->putRecord(collection, QJsonObject{{"id", "of-b"}, {"idparent", "op-b"}, {"funkrufname", "A"}});
    m_server->putRecord(collection, QJsonObject{{"id", "of-none"}, {"name1", "A"}});
    // Puts one record of the same operation into each of the other collections. If the flag opened
    // the wrong list, or more than one, its record would show up.
    for (const QString &other : kEmbeddedCollections) {
        if (other != collection)
            m_server->putRecord(other, QJsonObject{{"id", "other-" + other}, {"idparent", "op-a"}});
    }
    m_server->putRecord("operation-logs", QJsonObject{{"id", "log"}, {"idparent", "op-a"}});

    const Answer answer = send("GET", "operations/op-a?" + formEncode(flag + "=1"), {}, tokenFor());
    QCOMPARE(answer.status, 200);
    const QJsonObject read = answer.object();
    // Only the list asked for appears; the seven others are absent and not empty.
    QCOMPARE(dollarKeys(read), QStringList{flag});
    const QJsonObject page = read.value(flag).toObject();
    QCOMPARE(page.keys(), QStringList({"data", "limit", "skip", "total"}));
    QCOMPARE(page.value("total").toInt(), ids.size());
    QCOMPARE(page.value("skip").toInt(-1), 0);
    // The embedded list is not cut off: its limit must have room for everything it reports.
    QVERIFY(page.value("limit").toInt() >= ids.size());
    const QJsonArray data = page.value("data").toArray();
    QCOMPARE(idsOf(data), ids);
    for (const QJsonValue &record : data)
        QCOMPARE(record.toObject(), stored.value(record.toObject().value("id").toString()));

    // Takes the list out again; what is left has to be the stored operation, field for field.
    QJsonObject withoutList = read;
    withoutList.remove(flag);
    QCOMPARE(withoutList, operation);
    QCOMPARE(m_server->record("operations", "op-a"), operation);
}

void TestDevServer::embeddingFlags_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("keys");  // the "$" keys of the answer, sorted

    // Sorted because dollarKeys() returns the keys that way.
    QStringList all = kEmbeddingFlags;
    all.sort();
    QTest::newRow("no flags") << "" << QStringList();
    // The value 1 alone switches a list on; 0 and even "true" leave it out.
    QTest::newRow("flag not 1") << "$engines=0&$strips=true" << QStringList();
    QTest::newRow("flag without $") << "engines=1" << QStringList();
    QTest::newRow("two flags") << "$strips=1&$engines=1" << QStringList{"$engines", "$strips"};
    // On a single operation an unknown "$" name is ignored, while a list read answers it with 400,
    // as rejectedRequests() shows.
    QTest::newRow("unknown flag ignored") << "$anhaenge=1&$messages=1" << QStringList{"$messages"};
    QTest::newRow("all eight, as the full operation asks")
        << "$engines=1&$externals=1&$materials=1&$messages=1&$strips=1&$personal=1&$addresses=1&$documents=1" << all;
}

void TestDevServer::embeddingFlags()
{
    QFETCH(QString, query);
    QFETCH(QStringList, keys);

    m_server->putRecord("operations", QJsonObject{{"id", "op-a"}, {"nr", 1}});
    const Answer answer = send("GET", "operations/op-a?" + formEncode(query), {}, tokenFor());
    QCOMPARE(answer.status, 200);
    QCOMPARE(dollarKeys(answer.object()), keys);
    // With nothing to embed the page is still there, complete with zero total and an empty array,
    // so a reader need not treat an absent list as a special case.
    for (const QString &key : keys)
        QCOMPARE(answer.object().value(key).toObject(),
                 QJsonObject({{"total", 0}, {"limit", 0}, {"skip", 0}, {"data", QJsonArray()}}));
}

// ---- byte content --------------------------------------------------------------------------

void TestDevServer::byteContent_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QJsonArray>("bytes");
    // Whether the server recognises the field as bytes. This takes the right collection, the right
    // field name and an array of whole numbers from 0 to 255; each row answered as a plain array
    // breaks one of these.
    QTest::addColumn<bool>("buffer");  // answered as a Buffer object

    // Includes both ends of the byte range, 0 and 255.
    const QJsonArray pdf{37, 80, 68, 70, 0, 255, 10};
    QTest::newRow("attachment content") << "operation-files"
                                        << "content" << pdf << true;
    QTest::newRow("report document") << "operation-reports"
                                     << "report" << pdf << true;
    QTest::newRow("employer certificate") << "operation-personal"
                                          << "torvel_certificate_file" << pdf << true;
    // An empty array has no value that breaks the rule and is answered as a Buffer object too.
    QTest::newRow("empty content") << "operation-files"
                                   << "content" << QJsonArray() << true;
    QTest::newRow("other field of a file") << "operation-files"
                                           << "tags" << QJsonArray{1, 2} << false;
    QTest::newRow("value above 255") << "operation-files"
                                     << "content" << QJsonArray{1, 256} << false;
    QTest::newRow("negative value") << "operation-files"
                                    << "content" << QJsonArray{-1, 2} << false;
    QTest::newRow("fraction") << "operation-reports"
                              << "report" << QJsonArray{1.5} << false;
    QTest::newRow("texts") << "operation-reports"
                           << "report" << QJsonArray{"1", "2"} << false;
    QTest::newRow("same name, other collection") << "operations"
                                                 << "content" << pdf << false;
}

void TestDevServer::byteContent()
{
    QFETCH(QString, collection);
    QFETCH(QString, field);
    QFETCH(QJsonArray, bytes);
    QFETCH(bool, buffer);

    // Wraps the array when the row expects a Buffer object and leaves it alone otherwise, so the
    // same checks serve both kinds of rows.
    auto answered = [buffer](const QJsonArray &array) {
        return buffer ? QJsonValue(QJsonObject{{"type", "Buffer"}, {"data", array}}) : QJsonValue(array);
    };
    const QByteArray token = tokenFor();
    const QByteArray path = collection.toUtf8() + '/';
    const QJsonObject record{{"id", "x1"}, {"operation_id", "op-a"}, {"extension", ".pdf"}, {field, bytes}};

    const Answer created = send("POST", path, QJsonDocument(record).toJson(), token);
    QCOMPARE(created.status, 201);
    QCOMPARE(created.object().value(field), answered(bytes));
    // The store keeps the plain array in each case; the Buffer form exists in the answers only.
    QCOMPARE(m_server->record(collection, "x1")->value(field), QJsonValue(bytes));

    const Answer one = send("GET", path + "x1", {}, token);
    QCOMPARE(one.object().value(field), answered(bytes));
    QCOMPARE(one.object().value("extension").toString(), QStringLiteral(".pdf"));
    const QJsonValue list = send("GET", path + "?operation_id=op-a", {}, token).json();
    // Some of the collections in the rows answer a list as a plain array and others as a page, so
    // both forms are accepted here.
    const QJsonArray elements = list.isArray() ? list.toArray() : list.toObject().value("data").toArray();
    QCOMPARE(elements.size(), 1);
    QCOMPARE(elements.first().toObject().value(field), answered(bytes));

    // A change of the bytes is kept as an array as well.
    QJsonArray reversed;
    // Turns the order round, so that the change differs from the first content wherever there is
    // more than one value.
    for (const QJsonValue &value : bytes)
        reversed.prepend(value);
    const Answer patched = send("PATCH", path + "x1", QJsonDocument(QJsonObject{{field, reversed}}).toJson(), token);
    QCOMPARE(patched.status, 200);
    QCOMPARE(patched.object().value(field), answered(reversed));
    QCOMPARE(m_server->record(collection, "x1")->value(field), QJsonValue(reversed));
}

void TestDevServer::byteContentSentAsBuffer()
{
    const QByteArray token = tokenFor();
    const QJsonObject buffer{{"type", "Buffer"}, {"data", QJsonArray{1, 2, 3}}};
    // Sends the same object in a byte field and in a field the server does not know as one, to
    // show that only the first is unwrapped.
    const QJsonObject file{{"id", "f1"}, {"content", buffer}, {"meta", buffer}};
    QCOMPARE(send("POST", "operation-files/", QJsonDocument(file).toJson(), token).status, 201);
    // A byte field is stored as its array; any other field as sent.
    QCOMPARE(m_server->record("operation-files", "f1"),
             QJsonObject({{"id", "f1"}, {"content", QJsonArray{1, 2, 3}}, {"meta", buffer}}));
    // What was sent in Buffer form comes back in Buffer form, although the store holds something
    // else in between.
    QCOMPARE(send("GET", "operation-files/f1", {}, token).object(), file);
    const QJsonObject changed{{"type", "Buffer"}, {"data", QJsonArray{9}}};
    QCOMPARE(send("PATCH", "operation-files/f1", QJsonDocument(QJsonObject{{"content", changed}}).toJson(), token).status, 200);
    QCOMPARE(m_server->record("operation-files", "f1")->value("content"), QJsonValue(QJsonArray{9}));

    // Embedded records answer their bytes as Buffer objects too.
    m_server->putRecord("operations", QJsonObject{{"id", "op-a"}});
    // Put into the store as a plain array and read through the operation: the conversion has to
    // reach records inside an embedded list too.
    m_server->putRecord("operation-personal",
                        QJsonObject{{"id", "p1"}, {"idparent", "op-a"}, {"torvel_certificate_file", QJsonArray{4, 5}}});
    const QJsonObject read = send("GET", "operations/op-a?%24personal=1", {}, token).object();
    QCOMPARE(read.value("$personal").toObject().value("data").toArray().first().toObject().value("torvel_certificate_file"),
             QJsonValue(QJsonObject{{"type", "Buffer"}, {"data", QJsonArray{4, 5}}}));
}

void TestDevServer::crewAnsweredAsText_data()
{
    // Whole numbers from 0 up to the range of an int become texts. Anything else, such as a text,
    // a fraction, a negative or a larger number or null, is answered unchanged.
    QTest::addColumn<QJsonValue>("sent");
    QTest::addColumn<QJsonValue>("answered");
    QTest::newRow("number") << QJsonValue(3) << QJsonValue("3");
    QTest::newRow("zero") << QJsonValue(0) << QJsonValue("0");
    QTest::newRow("whole number beyond int") << QJsonValue(3e9) << QJsonValue(3e9);
    QTest::newRow("text of digits") << QJsonValue("4") << QJsonValue("4");
    QTest::newRow("fraction") << QJsonValue(2.5) << QJsonValue(2.5);
    QTest::newRow("negative") << QJsonValue(-1) << QJsonValue(-1);
    QTest::newRow("null") << QJsonValue() << QJsonValue();
}

// The crew of a vehicle is answered as the brigade's server keeps it, by every answer; the
// record keeps what was sent, and other collections are not touched.
void TestDevServer::crewAnsweredAsText()
{
    QFETCH(QJsonValue, sent);
    QFETCH(QJsonValue, answered);
    const QByteArray token = tokenFor();
    // Starts with a crew of 9, a value that none of the rows uses, so a PATCH without effect
    // cannot pass.
    const QJsonObject vehicle{{"id", "v1"}, {"idparent", "op-a"}, {"besatzung", 9}};
    QCOMPARE(send("POST", "operation-engines/", QJsonDocument(vehicle).toJson(), token).status, 201);
    const Answer patched = send("PATCH", "operation-engines/v1", QJsonDocument(QJsonObject{{"besatzung", sent}}).toJson(), token);
    QCOMPARE(patched.status, 200);
    // The store keeps the type that was sent; the text is made for the answer only.
    QCOMPARE(m_server->record("operation-engines", "v1")->value("besatzung"), sent);

    m_server->putRecord("operations", QJsonObject{{"id", "op-a"}});
    const QJsonObject embedded = send("GET", "operations/op-a?%24engines=1", {}, token).object();
    // One value from each way a vehicle can be answered. The elements of a braced list are
    // evaluated from left to right, so the DELETE, which removes the vehicle, has to stay last.
    // The embedded list is read beforehand for the same reason.
    const QList<QJsonValue> answers{
        patched.object().value("besatzung"),
        send("GET", "operation-engines/v1", {}, token).object().value("besatzung"),
        send("GET", "operation-engines/?idparent=op-a", {}, token).object().value("data")[0].toObject().value("besatzung"),
        embedded.value("$engines").toObject().value("data")[0].toObject().value("besatzung"),
        send("DELETE", "operation-engines/v1", {}, token).object().value("besatzung"),
    };
    for (const QJsonValue &answer : answers)
        QCOMPARE(answer, answered);

    // The same key in another collection stays a number: the rule belongs to the vehicles and not
    // to the field name.
    m_server->putRecord("operation-materials", QJsonObject{{"id", "m1"}, {"besatzung", 3}});
    QCOMPARE(send("GET", "operation-materials/m1", {}, token).object().value("besatzung"), QJsonValue(3));
}

namespace {

const QStringList kRegistrationFlags{"torvel_fulltime", "torvel_operation_fulltime", "torvel_certificate_required"};

}  // namespace

void TestDevServer::registrationFlagsAsNumbers_data()
{
    // Only the exact texts "1" and "0" become numbers. "10", " 1", the empty text and true look
    // similar and are kept as they are.
    QTest::addColumn<QJsonValue>("sent");
    QTest::addColumn<QJsonValue>("kept");
    QTest::newRow("text 1") << QJsonValue("1") << QJsonValue(1);
    QTest::newRow("text 0") << QJsonValue("0") << QJsonValue(0);
    QTest::newRow("number 1") << QJsonValue(1) << QJsonValue(1);
    QTest::newRow("other digits") << QJsonValue("10") << QJsonValue("10");
    QTest::newRow("1 with a space") << QJsonValue(" 1") << QJsonValue(" 1");
    QTest::newRow("empty text") << QJsonValue("") << QJsonValue("");
    QTest::newRow("true") << QJsonValue(true) << QJsonValue(true);
    QTest::newRow("null") << QJsonValue() << QJsonValue();
}

// The flags of a registration are stored and answered as the numbers the brigade's server keeps,
// also when the client sends them as texts; other fields and collections keep what was sent.
void TestDevServer::registrationFlagsAsNumbers()
{
    QFETCH(QJsonValue, sent);
    QFETCH(QJsonValue, kept);
    const QByteArray token = tokenFor();
    m_server->putRecord("operations", QJsonObject{{"id", "op-a"}});

    for (const QString &flag : kRegistrationFlags) {
        // The flags are tried one after the other on the same server, so each needs a record id of
        // its own.
        const QString id = "p-" + flag;
        // "vorort" carries the same value as the flag but is none, which shows that the conversion
        // goes by field name.
        const QJsonObject registration{{"id", id}, {"idparent", "op-a"}, {flag, sent}, {"vorort", sent}};
        const Answer created = send("POST", "operation-personal/", QJsonDocument(registration).toJson(), token);
        QCOMPARE(created.status, 201);
        QCOMPARE(created.object().value(flag), kept);
        QCOMPARE(created.object().value("vorort"), sent);
        QCOMPARE(m_server->record("operation-personal", id)->value(flag), kept);

        // Resets the flag to a text that no row uses. The value seen after the PATCH can then only
        // come from the PATCH and not from the creation before it.
        m_server->putRecord("operation-personal", QJsonObject{{"id", id}, {"idparent", "op-a"}, {flag, "offen"}});
        const Answer patched =
            send("PATCH", "operation-personal/" + id.toUtf8(), QJsonDocument(QJsonObject{{flag, sent}}).toJson(), token);
        QCOMPARE(patched.status, 200);
        QCOMPARE(patched.object().value(flag), kept);
        QCOMPARE(m_server->record("operation-personal", id)->value(flag), kept);

        QCOMPARE(send("GET", "operation-personal/" + id.toUtf8(), {}, token).object().value(flag), kept);
        const QJsonObject embedded = send("GET", "operations/op-a?%24personal=1", {}, token).object();
        const QJsonArray listed = embedded.value("$personal").toObject().value("data").toArray();
        // Searches the list instead of taking its first element, because the registrations of the
        // earlier flags belong to the same operation.
        QVERIFY(std::any_of(listed.begin(), listed.end(), [&](const QJsonValue &value) {
            return value.toObject().value("id") == id && value.toObject().value(flag) == kept;
        }));

        // A vehicle with the same key keeps the text: in another collection neither the answer nor
        // the store is converted.
        const QJsonObject vehicle{{"id", id}, {flag, sent}};
        QCOMPARE(send("POST", "operation-engines/", QJsonDocument(vehicle).toJson(), token).object().value(flag), sent);
        QCOMPARE(m_server->record("operation-engines", id)->value(flag), sent);
    }
}

void TestDevServer::registrationFlagFilters_data()
{
    QTest::addColumn<QString>("query");    // readable; sent form-encoded
    QTest::addColumn<QStringList>("ids");  // in insertion order

    // Three ways a yes can get into the store, as a number, as a text put in directly and as a
    // text sent by a client, have to be found by the same query.
    QTest::newRow("full-time") << "torvel_fulltime=1" << QStringList{"seeded-number", "seeded-text", "posted"};
    QTest::newRow("not full-time") << "torvel_fulltime=0" << QStringList{"other"};
    // "posted" was created with 1 and then changed to the text "0", so it must be missing here and
    // appear in the next row.
    QTest::newRow("certificate, after the change")
        << "torvel_certificate_required=1" << QStringList{"seeded-number", "seeded-text"};
    QTest::newRow("no certificate") << "torvel_certificate_required=0" << QStringList{"posted", "other"};
    QTest::newRow("full-time during work") << "torvel_operation_fulltime[$in]=1" << QStringList{"posted"};
    // The opposite of the row above: every registration whose flag is 0, whichever way it was
    // written.
    QTest::newRow("$ne") << "torvel_operation_fulltime[$ne]=1" << QStringList{"seeded-number", "seeded-text", "other"};
}

// The client filters registrations with a query text; it finds flags stored as numbers, flags
// sent as texts and flags put into the store as texts alike, and every answer holds numbers.
void TestDevServer::registrationFlagFilters()
{
    QFETCH(QString, query);
    QFETCH(QStringList, ids);
    const QByteArray token = tokenFor();
    // The three flags come in this order: full-time, full-time during work, certificate. The rows
    // above can be checked against the calls below with it.
    auto registration = [](const char *id, const QJsonValue &fullTime, const QJsonValue &duringWork,
                           const QJsonValue &certificate) {
        return QJsonObject{{"id", id},
                           {"idparent", "op-a"},
                           {"torvel_fulltime", fullTime},
                           {"torvel_operation_fulltime", duringWork},
                           {"torvel_certificate_required", certificate}};
    };
    m_server->putRecord("operation-personal", registration("seeded-number", 1, 0, 1));
    m_server->putRecord("operation-personal", registration("seeded-text", "1", "0", "1"));
    const auto post = [&](const QJsonObject &record) {
        return send("POST", "operation-personal/", QJsonDocument(record).toJson(), token).status;
    };
    QCOMPARE(post(registration("posted", "1", "1", "1")), 201);
    QCOMPARE(post(registration("other", "0", "0", "0")), 201);
    // Sends the changed flag as a text, so the filters are also tried on a value that came in
    // through a PATCH.
    QCOMPARE(send("PATCH", "operation-personal/posted", R"({"torvel_certificate_required":"0"})", token).status, 200);

    // Joins the operation and the row's filter, so the flags are tried together with a second
    // condition.
    const QJsonArray found = listAll("operation-personal/?" + formEncode("idparent=op-a&" + query), token);
    QCOMPARE(idsOf(found), ids);
    for (const QJsonValue &value : found) {
        for (const QString &flag : kRegistrationFlags)
            QVERIFY2(value.toObject().value(flag).isDouble(), qPrintable(flag));
    }
}

void TestDevServer::noteTimesAnsweredAsText_data()
{
    // Three columns, because here the store and the answer differ: digits are stored as a number
    // and answered as a text.
    QTest::addColumn<QJsonValue>("sent");
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<QJsonValue>("answered");
    const qint64 milliseconds = 1772716020000;
    const QJsonValue digits("1772716020000");
    QTest::newRow("number") << QJsonValue(milliseconds) << QJsonValue(milliseconds) << digits;
    QTest::newRow("text of digits") << digits << QJsonValue(milliseconds) << digits;
    QTest::newRow("zero") << QJsonValue(0) << QJsonValue(0) << QJsonValue("0");
    // 2^53 is the last value up to which a double holds every whole number exactly, so this text
    // may still be stored as a number.
    QTest::newRow("2^53") << QJsonValue("9007199254740992") << QJsonValue(9007199254740992.0) << QJsonValue("9007199254740992");
    // One more cannot be held by a double, which would turn it into 9007199254740992. It stays a
    // text in the store, and no digit is lost.
    QTest::newRow("text beyond 2^53") << QJsonValue("9007199254740993") << QJsonValue("9007199254740993")
                                      << QJsonValue("9007199254740993");
    QTest::newRow("number beyond 2^53") << QJsonValue(1e17) << QJsonValue(1e17) << QJsonValue(1e17);
    // Turned into a number and back, the leading zero would be gone, so the text is kept.
    QTest::newRow("leading zero") << QJsonValue("01772716020000") << QJsonValue("01772716020000") << QJsonValue("01772716020000");
    QTest::newRow("negative") << QJsonValue(-1) << QJsonValue(-1) << QJsonValue(-1);
    QTest::newRow("negative text") << QJsonValue("-5") << QJsonValue("-5") << QJsonValue("-5");
    QTest::newRow("text with a space") << QJsonValue(" 5") << QJsonValue(" 5") << QJsonValue(" 5");
    QTest::newRow("fraction") << QJsonValue(1.5) << QJsonValue(1.5) << QJsonValue(1.5);
    QTest::newRow("other text") << QJsonValue("gestern") << QJsonValue("gestern") << QJsonValue("gestern");
    QTest::newRow("null") << QJsonValue() << QJsonValue() << QJsonValue();
}

// A note's times are answered as the brigade's server spells them, by every answer that carries
// the note; other collections answer such keys as stored.
void TestDevServer::noteTimesAnsweredAsText()
{
    QFETCH(QJsonValue, sent);
    QFETCH(QJsonValue, stored);
    QFETCH(QJsonValue, answered);
    const QByteArray token = tokenFor();
    const QJsonObject note{{"id", "n1"},      {"operation_id", "op-a"}, {"created", sent},
                           {"updated", sent}, {"headline", "Lage"},     {"deleted", 0}};
    // The same body serves for the creation and for the change, so the conversion on storing is
    // tried on both.
    const QByteArray body = QJsonDocument(note).toJson();
    const Answer posted = send("POST", "operation-logs/", body, token);
    QCOMPARE(posted.status, 201);
    QCOMPARE(m_server->record("operation-logs", "n1")->value("created"), stored);
    const Answer patched = send("PATCH", "operation-logs/n1", body, token);  // the whole note, as the client sends it
    QCOMPARE(patched.status, 200);
    QCOMPARE(m_server->record("operation-logs", "n1")->value("updated"), stored);

    // The note as seen through each kind of answer. The DELETE has to be the last element, as the
    // list is evaluated from left to right and the reads need the note.
    const QList<QJsonObject> answers{
        posted.object(),
        patched.object(),
        send("GET", "operation-logs/n1", {}, token).object(),
        send("GET", "operation-logs/?operation_id=op-a", {}, token).json().toArray().at(0).toObject(),
        send("DELETE", "operation-logs/n1", {}, token).object(),
    };
    for (const QJsonObject &answer : answers) {
        QCOMPARE(answer.value("id").toString(), QStringLiteral("n1"));
        QCOMPARE(answer.value("created"), answered);
        QCOMPARE(answer.value("updated"), answered);
    }

    const qint64 milliseconds = 1772716020000;
    // One time as a number and one as a text, in a collection without the rule. The answer has to
    // equal the record, both spellings included.
    const QJsonObject entry{{"id", "e1"}, {"log_id", "n1"}, {"created", milliseconds}, {"updated", "1772716020000"}};
    QCOMPARE(send("POST", "operation-log-entries/", QJsonDocument(entry).toJson(), token).object(), entry);
    m_server->putRecord("operation-files", QJsonObject{{"id", "f1"}, {"created", milliseconds}});
    QCOMPARE(send("GET", "operation-files/f1", {}, token).object().value("created"), QJsonValue(milliseconds));
}

void TestDevServer::noteEntryPatchedThroughNote_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("changed");  // the entry that changes; empty: none
    QTest::addColumn<QString>("bodyOf");   // the entry whose keys the body carries; empty: the changed one

    // The defaults fit most rows: signed in, with a body that belongs to the entry expected to
    // change. The id is the last part of the path and may be that of a note or of an entry.
    auto row = [](const char *name, const char *method, const char *id, int status, const char *changed, bool signedIn = true,
                  const char *bodyOf = "") {
        QTest::newRow(name) << QByteArray(method) << "operation-log-entries/" + QByteArray(id) << signedIn << status
                            << QString::fromLatin1(changed) << QString::fromLatin1(bodyOf);
    };
    row("by the note's id: its first entry", "PATCH", "n1", 200, "e1");
    // n1 has two entries. The id in the body chooses the second one; without that choice the first
    // would be changed.
    row("by the note's id: the entry the body names", "PATCH", "n1", 200, "e1b");
    // e2 belongs to the note n2, so its id is no valid choice under n1, and the first entry of n1
    // is taken instead.
    row("by the note's id, the body naming another note's entry", "PATCH", "n1", 200, "e1", true, "e2");
    row("by an entry's id", "PATCH", "e1b", 200, "e1b");
    row("by another operation's note", "PATCH", "n2", 200, "e2");
    row("note without an entry", "PATCH", "n3", 404, "");
    // The entry "eo" names n9 as its note, but no such note exists. An entry alone is not enough
    // for the detour through a note.
    row("entries of no note", "PATCH", "n9", 404, "");
    row("unknown id", "PATCH", "x", 404, "");
    row("without a token", "PATCH", "n1", 401, "", false);
    // Only PATCH accepts a note's id here; reading and deleting need the entry's own.
    row("GET by the note's id", "GET", "n1", 404, "");
    row("DELETE by the note's id", "DELETE", "n1", 404, "");
}

// The client updates a note's text at the entries' address with the NOTE's id: that reaches the
// note's entry the body's id names, else its first entry in the store's order, and nothing else.
void TestDevServer::noteEntryPatchedThroughNote()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(bool, signedIn);
    QFETCH(int, status);
    QFETCH(QString, changed);
    QFETCH(QString, bodyOf);

    auto entry = [](const char *id, const char *operation, const char *note) {
        return QJsonObject{{"id", id},
                           {"operation_id", operation},
                           {"log_id", note},
                           {"title", "content"},
                           {"content", QStringLiteral("Text von %1").arg(QLatin1String(id))}};
    };
    // The order matters: e2 comes first in the store but belongs to another note, and e1 comes
    // before e1b, which makes it the first entry of n1.
    const QList<QJsonObject> entries{entry("e2", "op-b", "n2"), entry("e1", "op-a", "n1"), entry("e1b", "op-a", "n1"),
                                     entry("eo", "op-a", "n9")};
    for (const QJsonObject &record : entries)
        m_server->putRecord("operation-log-entries", record);
    const QList<QJsonObject> notes{
        QJsonObject{{"id", "n1"}, {"operation_id", "op-a"}, {"headline", "Lage"}},
        QJsonObject{{"id", "n2"}, {"operation_id", "op-b"}, {"headline", "Lage"}},
        QJsonObject{{"id", "n3"}, {"operation_id", "op-a"}, {"headline", "Leer"}},
    };
    for (const QJsonObject &note : notes)
        m_server->putRecord("operation-logs", note);

    // The body the client sends: the entry's own keys, with the new text.
    const QString sent = bodyOf.isEmpty() ? changed : bodyOf;
    // Rows in which nothing changes still send a complete and valid body, so they fail because of
    // the id in the path and not because of the body.
    QJsonObject body = sent.isEmpty() ? entry("e1", "op-a", "n1") : *m_server->record("operation-log-entries", sent);
    body["content"] = QStringLiteral("Lage stabil, keine weiteren Kräfte");
    const Answer answer = send(method, path, QJsonDocument(body).toJson(), signedIn ? tokenFor() : QByteArray());

    // Starts from the entries as seeded, order included; a refused request has to leave exactly
    // this.
    QList<QJsonObject> expected = entries;
    if (status == 200) {
        // The body's keys, the identifier kept.
        QJsonObject patched = body;
        // All other keys come from the body. In the row whose body is that of e2, the entry e1
        // therefore takes over the operation op-b and the note n2 but keeps its id.
        patched["id"] = changed;
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.object(), patched);
        for (QJsonObject &record : expected) {
            if (record.value("id").toString() == changed)
                record = patched;
        }
    } else {
        const QHash<int, QString> names{{401, "NotAuthenticated"}, {404, "NotFound"}};
        checkErrorBody(answer, status, names.value(status));
    }
    QCOMPARE(m_server->records("operation-log-entries"), expected);
    // The notes stay as they are, although the request was addressed by a note's id.
    QCOMPARE(m_server->records("operation-logs"), notes);
}

// ---- demo data -----------------------------------------------------------------------------

void TestDevServer::restartWithDemo()
{
    // Replaces the server from init() by one filled with demo data for a fixed moment, so that
    // expected ids and times do not depend on the day the tests run. It has a signing key of its
    // own: tokens have to be fetched after this call, not before.
    DevServerOptions options;
    options.certificate = m_certificate.certificate;
    options.privateKey = m_certificate.privateKey;
    options.demo = true;
    options.demoTime = kDemoNow;
    m_server = std::make_unique<DevServer>(options);
    QVERIFY2(m_server->listen() != 0, qPrintable(m_server->errorString()));
}

// Every record of a list read, from a paged or a plain answer.
QJsonArray TestDevServer::listAll(const QByteArray &pathAndQuery, const QByteArray &token)
{
    // The limit of a paged list still applies. Callers that need everything add a $limit above the
    // expected number, as without one the answer stops at 100.
    const Answer answer = send("GET", pathAndQuery, {}, token);
    if (answer.status != 200)
        qFatal("%s answered %d", pathAndQuery.constData(), answer.status);
    const QJsonValue json = answer.json();
    // A plain answer is the array itself, a paged one holds it under "data".
    return json.isArray() ? json.toArray() : json.toObject().value("data").toArray();
}

namespace {

QString databaseDateTime(const QDateTime &at)
{
    // Appends the ending to the date and time as they stand, with no conversion to UTC. Seven days
    // before the demo moment this gives "2026-12-27T10:15:00.000Z". Texts of this form sort like
    // the times they stand for, so they can be compared directly.
    return at.toString(u"yyyy-MM-dd'T'HH:mm:ss") + QStringLiteral(".000Z");
}

// The local date-time of a split date and time pair.
QDateTime splitDateTime(const QJsonObject &record, const QString &dateKey, const QString &timeKey)
{
    // The first ten characters are the date; the time inside the date text is ignored.
    // "2024-03-05T00:00:00.000Z" with "14:07" gives 5 March, 14:07. A date that is null or absent
    // makes the result invalid.
    const QDate date = QDate::fromString(record.value(dateKey).toString().left(10), Qt::ISODate);
    return QDateTime(date, QTime::fromString(record.value(timeKey).toString(), QStringLiteral("HH:mm")));
}

// A picture that decodes, a PDF whose cross-reference table and objects are where its trailer
// and table say, or non-empty UTF-8 text.
bool isRealFile(const QString &extension, const QByteArray &content)
{
    // QImage gives a null image when the bytes do not decode, so a file with only the right
    // beginning is not accepted.
    if (extension == u".png")
        return !QImage::fromData(content, "PNG").isNull();
    if (extension.compare(u".jpg", Qt::CaseInsensitive) == 0 || extension.compare(u".jpeg", Qt::CaseInsensitive) == 0)
        return !QImage::fromData(content, "JPEG").isNull();
    // Bytes that are not valid UTF-8 turn into the replacement character on decoding, which is how
    // a broken text is noticed.
    if (extension != u".pdf")
        return !content.isEmpty() && !QString::fromUtf8(content).contains(QChar::ReplacementCharacter);

    static const QRegularExpression trailer(QStringLiteral("startxref\\n([0-9]+)\\n%%EOF\\n$"));
    // Latin-1 maps each byte to one character, so binary content cannot disturb the search for the
    // end of the file.
    const auto end = trailer.match(QString::fromLatin1(content));
    if (!content.startsWith("%PDF-1.") || !end.hasMatch())
        return false;
    // The number after "startxref" is the byte position of the cross-reference table. The lines
    // from there on are "xref", "0 N", the entry of object 0 and then one entry for each further
    // object.
    const QList<QByteArray> table = content.mid(end.captured(1).toLongLong()).split('\n');
    if (table.value(0) != "xref" || !table.value(1).startsWith("0 "))
        return false;
    // N counts object 0 too, which is no real object, so the loop starts at 1 and runs below N.
    const int objects = table.value(1).mid(2).toInt();
    for (int object = 1; object < objects; ++object) {
        const qsizetype offset = table.value(2 + object).left(10).toLongLong();
        if (!content.mid(offset).startsWith(QByteArray::number(object) + " 0 obj"))
            return false;
    }
    // A table with object 0 alone describes no document.
    return objects > 1;
}

// Drops order and duplicates; used where records only have to be found or compared as a set.
QSet<QString> idSet(const QJsonArray &records)
{
    QSet<QString> ids;
    for (const QJsonValue &record : records)
        ids << record.toObject().value("id").toString();
    return ids;
}

}  // namespace

void TestDevServer::demoOperationsReadCompletely()
{
    restartWithDemo();
    const QByteArray token = tokenFor();
    const QDateTime now = kDemoNow;
    // The limit of 1000 lifts the default of 100, so a vehicle beyond the first page is not
    // reported as unknown.
    const QSet<QString> masterEngines = idSet(listAll("engines/?%24limit=1000", token));
    const QJsonArray operations = listAll("operations/?%24limit=1000", token);
    QVERIFY(!operations.isEmpty());

    // Collects the findings of all operations and fails once at the end, so a single run shows
    // everything that is wrong. The name hides the function of recordrules, which is therefore
    // called with its namespace.
    QStringList problems;
    for (const QJsonValue &listed : operations) {
        const QString id = listed.toObject().value("id").toString();
        problems << recordrules::problems(listed.toObject(), recordrules::Record::Operation);
        const QJsonObject operation =
            send("GET",
                 "operations/" + id.toUtf8() + "?"
                     + formEncode(
                         "$engines=1&$externals=1&$materials=1&$messages=1&$strips=1&$personal=1&$addresses=1&$documents=1"),
                 {}, token)
                .object();
        // Checks the operation's own keys and the records in its eight pages; the list element
        // above has fewer rules.
        problems << recordrules::problems(operation, recordrules::Record::FullOperation);
        if (splitDateTime(operation, "ebeginndate", "ebeginntime") > now)
            problems << id + ": begins in the future";

        // Registrations name vehicles of the operation; vehicles name vehicles of the master data.
        const QJsonArray engines = operation.value("$engines").toObject().value("data").toArray();
        // Registrations have to point to vehicles of the same operation, so the ids are gathered
        // for each operation anew.
        const QSet<QString> engineIds = idSet(engines);
        for (const QJsonValue &engine : engines) {
            if (!masterEngines.contains(engine.toObject().value("idgeraet").toString()))
                problems << id + ": vehicle of no master record " + engine.toObject().value("id").toString();
        }
        bool leaderRegistered = false;
        const QJsonArray personal = operation.value("$personal").toObject().value("data").toArray();
        for (const QJsonValue &value : personal) {
            const QJsonObject registration = value.toObject();
            if (!engineIds.contains(registration.value("idgeraet").toString()))
                problems << id + ": registration on no vehicle " + registration.value("id").toString();
            // The leader is found by function and by both parts of the name. One matching
            // registration is enough, whichever vehicle it is on.
            leaderRegistered |= registration.value("funktion").toString() == u"Führer"
                                && registration.value("name1") == operation.value("elname1")
                                && registration.value("name2") == operation.value("elname2");
        }
        // Operations without any registration are left out: nobody is registered there yet, the
        // leader included.
        if (!personal.isEmpty() && !leaderRegistered)
            problems << id + ": the operation's leader leads no vehicle";

        // Attachments hold real small files; a written report has its signed document.
        for (const QJsonValue &value : listAll("operation-files/?operation_id=" + id.toUtf8(), token)) {
            const QJsonObject file = value.toObject();
            problems << recordrules::problems(file, recordrules::Record::OperationFile);
            QByteArray content;
            // Puts the bytes together from the Buffer object in the answer, so the file is tested
            // as a client would receive it.
            for (const QJsonValue &byte : file.value("content").toObject().value("data").toArray())
                content += char(byte.toInt());
            if (!isRealFile(file.value("extension").toString(), content))
                problems << id + ": attachment " + file.value("title").toString() + " is no real file";
        }
        const QJsonArray reports = listAll("operation-reports/?operation_id=" + id.toUtf8(), token);
        for (const QJsonValue &report : reports)
            problems << recordrules::problems(report.toObject(), recordrules::Record::OperationReport);
        // The state is read as a text here. State 2 stands for a written report, and the report
        // has to exist.
        if (operation.value("torvel_status").toString() == u"2" && reports.isEmpty())
            problems << id + ": written, without a report";
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestDevServer::demoStates_data()
{
    QTest::addColumn<QString>("state");
    // One row for each state, so a state without an operation is named by its own failing row.
    for (const char *state : {"0", "1", "2", "3", "4", "5"})
        QTest::newRow(state) << QString::fromLatin1(state);
}

void TestDevServer::demoStates()
{
    QFETCH(QString, state);
    restartWithDemo();
    // One operation in the state is enough: the client's lists for it then have something to show.
    const QJsonArray operations = listAll("operations/?torvel_status=" + state.toUtf8(), tokenFor());
    QVERIFY(!operations.isEmpty());
}

void TestDevServer::demoOperationLists()
{
    restartWithDemo();
    const QByteArray token = tokenFor();
    // The boundary as the client sends it, a text in the form of the stored dates. It falls into
    // the year before the demo moment's.
    const QString lastWeek = databaseDateTime(kDemoNow.addDays(-7));

    // The lists of open operations of the last seven days, as the client asks for them.
    const QJsonArray recent = listAll(
        "open-operations/?"
            + formEncode("torvel_status[$in]=0&torvel_status[$in]=1&ebeginndate[$gte]=" + lastWeek + "&torvel_taskforce=0"),
        token);
    QVERIFY(!recent.isEmpty());
    // Asks for state 0 alone as well, since the list above could be filled by operations in state
    // 1 only.
    QVERIFY(
        !listAll("open-operations/?" + formEncode("torvel_status=0&ebeginndate[$gte]=" + lastWeek + "&torvel_taskforce=0"), token)
             .isEmpty());

    // Open ones older than that.
    const QJsonArray open = listAll("open-operations/?" + formEncode("torvel_taskforce=0&$limit=1000"), token);
    // Looks for at least one open operation that the lists of the last seven days leave out. Both
    // sides have the same form, so comparing the texts compares the times.
    QVERIFY(std::any_of(open.begin(), open.end(), [&lastWeek](const QJsonValue &operation) {
        return operation.toObject().value("ebeginndate").toString() < lastWeek;
    }));

    // Staff operations in the states the staff list shows.
    const QJsonArray staff =
        listAll("operations/?" + formEncode("torvel_status[$in]=0&torvel_status[$in]=1&torvel_taskforce=1"), token);
    QVERIFY(!staff.isEmpty());
    // The staff flag and the type have to agree: whatever the flag selects is of the type "Stab".
    for (const QJsonValue &operation : staff)
        QCOMPARE(operation.toObject().value("einsatztyp").toString(), QStringLiteral("Stab"));
}

void TestDevServer::demoRecords_data()
{
    QTest::addColumn<QByteArray>("pathAndQuery");
    // Stored as an int, since the enum is not declared as a type that a test table can carry; the
    // test converts it back.
    QTest::addColumn<int>("record");  // recordrules::Record

    using recordrules::Record;
    // Encodes only what follows the "?". The path in front of it keeps its slash, which
    // formEncode() would turn into "%2F".
    auto row = [](const char *name, const QString &readable, Record record) {
        const qsizetype mark = readable.indexOf(u'?');
        const QByteArray path =
            mark < 0 ? readable.toUtf8() : readable.left(mark + 1).toUtf8() + formEncode(readable.mid(mark + 1));
        QTest::newRow(name) << path << int(record);
    };
    row("serviceable vehicles", "engines/?funktionstuechtig=1&$sort[funkrufname]=1", Record::Engine);
    row("vehicles out of service", "engines/?funktionstuechtig=0", Record::Engine);
    row("materials", "materials/?ismaterial=1", Record::MaterialModel);
    row("alarm keywords", "subcases/?$sort[kuerzel]=1", Record::Subcase);
    row("organisations", "organisations/", Record::MenuEntry);
    row("departments", "departments/", Record::MenuEntry);
    row("staff reporters", "taskforce-reporters/", Record::MenuEntry);
    row("staff subjects", "taskforce-messages/", Record::MenuEntry);
    // The department's name has a space and an umlaut, so the filter depends on both being encoded
    // and decoded correctly. The person's own keys lie in the nested "personal" object, where
    // problems() looks for them.
    row("persons by department", "personal-departments/?abteilung=Abteilung Süd", Record::Personal);
    row("full-time persons", "personal-departments/?abteilung=Hauptamtliche Wache", Record::Personal);
    row("transponder keys", "personal-keys/", Record::Personal);
    row("attachments", "operation-files/", Record::OperationFile);
    // The operator without a value picks the attachments whose message id is neither empty, null
    // nor absent.
    row("attachments of messages", "operation-files/?message_id[$ne]", Record::OperationFile);
    row("reports", "operation-reports/", Record::OperationReport);
    row("notes", "operation-logs/", Record::Note);
    row("note entries", "operation-log-entries/", Record::NoteEntry);
}

void TestDevServer::demoRecords()
{
    QFETCH(QByteArray, pathAndQuery);
    QFETCH(int, record);

    restartWithDemo();
    const QJsonArray records = listAll(pathAndQuery, tokenFor());
    // An empty list would satisfy every rule, so it has to be ruled out first.
    QVERIFY(!records.isEmpty());
    QStringList problems;
    for (const QJsonValue &value : records)
        problems << recordrules::problems(value.toObject(), recordrules::Record(record));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestDevServer::demoDepartmentsHaveMembers()
{
    restartWithDemo();
    const QByteArray token = tokenFor();
    // Set by any member of any department: at least one full-time person has to be among them.
    bool fullTime = false;
    for (const QJsonValue &department : listAll("departments/", token)) {
        const QString name = department.toObject().value("menuvalue").toString();
        const QJsonArray members = listAll("personal-departments/?" + formEncode("abteilung=" + name), token);
        QVERIFY2(!members.isEmpty(), qPrintable(name));
        // The number 1 marks a full-time member; JSON true would not be equal to it.
        for (const QJsonValue &member : members)
            fullTime |= member.toObject().value("personal").toObject().value("ignorewebaccess") == 1;
    }
    QVERIFY(fullTime);

    // Full-time members are in their department and in "Hauptamtliche Wache", everyone else in
    // one department only.
    QHash<QString, QStringList> departmentsOf;
    // Filled along with the departments, as each record repeats the person under "personal". The
    // id taken is that of the person, not of the assignment.
    QHash<QString, bool> fullTimeOf;
    for (const QJsonValue &value : listAll("personal-departments/?%24limit=1000", token)) {
        const QJsonObject person = value.toObject().value("personal").toObject();
        departmentsOf[person.value("id").toString()] << value.toObject().value("abteilung").toString();
        fullTimeOf[person.value("id").toString()] = person.value("ignorewebaccess") == 1;
    }
    // As many persons with a department as there are persons: nobody is without one.
    QCOMPARE(departmentsOf.size(), listAll("personal/?%24limit=1000", token).size());
    for (auto it = departmentsOf.cbegin(); it != departmentsOf.cend(); ++it) {
        const bool inFullTime = it.value().contains(QStringLiteral("Hauptamtliche Wache"));
        // Two conditions at once: membership of the full-time department goes with the flag, and
        // the number of departments is two for full-time members and one for everyone else.
        QVERIFY2(inFullTime == fullTimeOf.value(it.key()) && it.value().size() == (inFullTime ? 2 : 1),
                 qPrintable(it.key() + ": " + it.value().join(u", ")));
    }

    // A transponder number finds its person.
    const QJsonObject key = listAll("personal-keys/?%24limit=1", token).first().toObject();
    // Looks a person up the way a transponder reader would, by number, and expects the same person
    // the key was listed with.
    const QJsonArray found =
        listAll("personal-keys/?schluesselnummer=" + key.value("schluesselnummer").toString().toUtf8(), token);
    QCOMPARE(found.first().toObject().value("personal"), key.value("personal"));
}

// The operation view lists messages, whose rows read differently with sender and receiver, the
// sender alone or neither, and alarm loops; the master-data editor offers the alarm keywords.
void TestDevServer::demoOrdinaryOperationsMessagesAndLoops()
{
    restartWithDemo();
    const QByteArray token = tokenFor();
    const QJsonArray operations = listAll("operations/?" + formEncode("torvel_taskforce=0&$limit=1000"), token);
    const QSet<QString> ordinary = idSet(operations);
    QVERIFY(!ordinary.isEmpty());

    // Collects a label for each case met in any message; at the end only the labels still absent
    // matter.
    QSet<QString> seen;
    for (const QJsonValue &value : listAll("operation-messages/?%24limit=10000", token)) {
        const QJsonObject message = value.toObject();
        // Messages of staff operations are passed over, so they cannot supply a case that the
        // ordinary ones lack.
        if (!ordinary.contains(message.value("idparent").toString()))
            continue;
        const bool sender = !message.value("absender").toString().isEmpty();
        const bool receiver = !message.value("torvel_receiver").toString().isEmpty();
        seen << QStringLiteral("type %1").arg(message.value("torvel_type").toInt());
        seen << (sender && receiver ? "sender and receiver" : sender ? "sender only" : receiver ? "receiver only" : "neither");
        if (message.value("torvel_subject").toString().isEmpty())
            seen << "no subject";
    }
    // The set of required cases minus the ones seen. "receiver only" is collected above but not
    // asked for, as the client does not show it as a case of its own.
    const QSet<QString> missing =
        QSet<QString>{"type 0", "type 1", "type 2", "type 3", "sender and receiver", "sender only", "neither", "no subject"}
        - seen;
    QVERIFY2(missing.isEmpty(), qPrintable(QStringList(missing.begin(), missing.end()).join(u", ")));

    // Every ordinary operation was alarmed over loops and by a keyword the editor offers.
    QSet<QString> alarmed;
    // Gathers the operations that have at least one alarm loop, so the loop below needs no request
    // for each operation.
    for (const QJsonValue &strip : listAll("operation-strips/?%24limit=10000", token))
        alarmed << strip.toObject().value("idparent").toString();
    QSet<QString> keywords;
    for (const QJsonValue &subcase : listAll("subcases/?%24limit=1000", token))
        keywords << subcase.toObject().value("kuerzel").toString();
    // Lists the operations without a loop or with a keyword outside the catalogue, and fails once
    // with all of them.
    QStringList problems;
    for (const QJsonValue &value : operations) {
        const QJsonObject operation = value.toObject();
        const QString id = operation.value("id").toString();
        if (!alarmed.contains(id))
            problems << id + ": no alarm loop";
        if (!keywords.contains(operation.value("aaoalarmkuerzel").toString()))
            problems << id + ": keyword not offered: " + operation.value("aaoalarmkuerzel").toString();
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

// An open operation of the documentation list has more messages than the message tab's first
// page; the tab's read of the next page brings the rest, in the order of their times.
void TestDevServer::demoMessagesPageBy100()
{
    restartWithDemo();
    const QByteArray token = tokenFor();
    const QDateTime now = kDemoNow;
    const QString lastWeek = databaseDateTime(now.addDays(-7));
    // One page as the message tab reads it: 100 messages of one operation by date and then time,
    // from the given position on. The whole page object is returned, since total and skip are
    // checked too.
    auto page = [this, &token](const QString &operationId, int skip) {
        return send("GET",
                    "operation-messages/?"
                        + formEncode(QStringLiteral("idparent=%1&$sort[datum]=1&$sort[uhrzeit]=1&$skip=%2&$limit=100")
                                         .arg(operationId)
                                         .arg(skip)),
                    {}, token)
            .object();
    };

    QJsonObject operation;
    QJsonObject first;
    // Takes the first operation that has more than 100 messages; if there is none, "operation"
    // stays empty and the check below says so.
    for (const QJsonValue &listed : listAll(
             "open-operations/?" + formEncode("torvel_status=0&ebeginndate[$gte]=" + lastWeek + "&torvel_taskforce=0"), token)) {
        first = page(listed.toObject().value("id").toString(), 0);
        if (first.value("total").toInt() > 100) {
            operation = listed.toObject();
            break;
        }
    }
    QVERIFY2(!operation.isEmpty(), "no open operation of the last seven days has more than 100 messages");
    const QString id = operation.value("id").toString();
    const int total = first.value("total").toInt();
    QCOMPARE(first.value("data").toArray().size(), 100);

    // The second page starts where the first one ended; the limit is the same.
    const QJsonObject second = page(id, 100);
    QCOMPARE(second.value("total").toInt(), total);
    QCOMPARE(second.value("skip").toInt(), 100);
    QJsonArray messages = first.value("data").toArray();
    for (const QJsonValue &message : second.value("data").toArray())
        messages.append(message);
    // The two pages together have to give the total, which limits the demo operation to 200
    // messages.
    QCOMPARE(messages.size(), total);
    // Comparing ids finds what the count cannot: a message answered on both pages would stand in
    // for one that is on neither.
    QCOMPARE(idSet(messages), idSet(listAll("operation-messages/?idparent=" + id.toUtf8() + "&%24limit=1000", token)));

    // In the order of their times, from the beginning up to now, and over most of that time.
    const QDateTime begin = splitDateTime(operation, "ebeginndate", "ebeginntime");
    // Starts at the operation's beginning, so the first comparison also makes sure that no message
    // is older than the operation.
    QDateTime previous = begin;
    for (const QJsonValue &value : messages) {
        const QDateTime at = splitDateTime(value.toObject(), "datum", "uhrzeit");
        // Equal times are allowed, since they are kept to the minute and several messages may
        // share one.
        QVERIFY2(at >= previous && at <= now, qPrintable(value.toObject().value("id").toString()));
        previous = at;
    }
    // "previous" now holds the time of the last message. It has to lie beyond the middle between
    // the beginning and now, so the messages are not crowded at the start.
    QVERIFY(begin.secsTo(previous) > begin.secsTo(now) / 2);
}

// The address, organisation and material pages: parties with several roles (one with all four),
// organisations with and without an addition, the catalogue they are picked from, and materials
// that name master materials exactly, whose cost per unit the server holds as a number, a
// decimal text or null.
void TestDevServer::demoPartiesOrganisationsAndMaterials()
{
    restartWithDemo();
    const QByteArray token = tokenFor();

    // The largest number of roles that a single party has; four flags exist, so 4 means a party
    // with all of them.
    int mostRoles = 0;
    for (const QJsonValue &value : listAll("operation-addresses/?%24limit=1000", token)) {
        int roles = 0;
        for (const char *flag : {"geschaedigter", "verursacher", "eigentuemer", "kostentraeger"})
            roles += value.toObject().value(QLatin1String(flag)) == QStringLiteral("J") ? 1 : 0;
        mostRoles = std::max(mostRoles, roles);
    }
    QCOMPARE(mostRoles, 4);

    const QJsonArray externals = listAll("operation-externals/?%24limit=1000", token);
    const auto withAddition = [](const QJsonValue &value) {
        return !value.toObject().value("organisationzusatz").toString().isEmpty();
    };
    // The two checks belong together: one organisation with an addition, and one without it. The
    // first also fails on an empty list.
    QVERIFY(std::any_of(externals.begin(), externals.end(), withAddition));
    QVERIFY(!std::all_of(externals.begin(), externals.end(), withAddition));
    QSet<QString> catalogue;
    for (const QJsonValue &value : listAll("organisations/", token))
        catalogue << value.toObject().value("menuvalue").toString();
    QVERIFY(catalogue.size() >= 5);
    // Each organisation on an operation has to be one the catalogue offers, compared by its exact
    // name.
    for (const QJsonValue &value : externals)
        QVERIFY2(catalogue.contains(value.toObject().value("organisation").toString()),
                 qPrintable(value.toObject().value("id").toString()));

    QSet<QString> masterNames;
    QSet<int> costForms;
    // Collects the JSON types in which the cost occurs, not the values.
    for (const QJsonValue &value : listAll("materials/?ismaterial=1", token)) {
        const QJsonObject material = value.toObject();
        masterNames << material.value("bezeichnung").toString();
        const QJsonValue cost = material.value("kostenproeinheit");
        costForms << int(cost.type());
        if (cost.isString()) {
            // A cost given as a text must have digits on both sides of the point. That is narrower
            // than the Decimal rule, which also takes a text without a fraction.
            static const QRegularExpression decimal(QStringLiteral("^[0-9]+\\.[0-9]+$"));
            QVERIFY2(decimal.match(cost.toString()).hasMatch(), qPrintable(cost.toString()));
        }
    }
    // Exactly these three types: a material without the key would add Undefined and fail.
    QCOMPARE(costForms, (QSet<int>{QJsonValue::Double, QJsonValue::String, QJsonValue::Null}));
    const QJsonArray used = listAll("operation-materials/?%24limit=1000", token);
    QVERIFY(!used.isEmpty());
    // At least one used material has no description, so the page has to cope with that case.
    bool withoutDescription = false;
    for (const QJsonValue &value : used) {
        const QJsonObject material = value.toObject();
        QVERIFY2(masterNames.contains(material.value("bezeichnung").toString()), qPrintable(material.value("id").toString()));
        QVERIFY(material.value("gesamtanzahl").isDouble());
        withoutDescription |= material.value("beschreibung").toString().isEmpty();
    }
    QVERIFY(withoutDescription);
}

void TestDevServer::demoIsDeterministicAndRelativeToNow()
{
    const QDateTime now(QDate(2024, 3, 5), QTime(14, 7));
    // These servers never listen. The demo data is there after construction and is read directly
    // through records().
    auto seeded = [](const QDateTime &at) {
        DevServerOptions options;
        options.demo = true;
        options.demoTime = at;
        return std::make_unique<DevServer>(options);
    };
    const auto first = seeded(now);
    const auto second = seeded(now);
    const auto dayLater = seeded(now.addDays(1));
    // Runs over every collection the server knows, so data depending on chance or on the real
    // clock would show wherever it is.
    for (const QString &collection : DevServer::collections())
        QCOMPARE(first->records(collection), second->records(collection));

    const QList<QJsonObject> operations = first->records("operations");
    QVERIFY(!operations.isEmpty());
    for (const QJsonObject &operation : operations) {
        // The ids do not depend on the moment, which is why the operation of the other server can
        // be found by the same one.
        const QJsonObject later = *dayLater->record("operations", operation.value("id").toString());
        // Each operation moves with the demo moment: one day later there means one day later here,
        // at the same time of day.
        QCOMPARE(splitDateTime(later, "ebeginndate", "ebeginntime"),
                 splitDateTime(operation, "ebeginndate", "ebeginntime").addDays(1));
    }

    // Another day and time of day: the same transponder keys, the same persons on the same seats.
    const auto otherTime = seeded(QDateTime(QDate(2024, 7, 20), QTime(23, 58, 41)));
    QCOMPARE(otherTime->records("personal-keys"), first->records("personal-keys"));
    // Brings a registration down to its id, person, vehicle and function. Its times are left out
    // on purpose, as they do move with the demo moment.
    auto seats = [](const DevServer &server) {
        QStringList seats;
        for (const QJsonObject &registration : server.records("operation-personal")) {
            seats << QStringList{registration.value("id").toString(), registration.value("idpv").toString(),
                                 registration.value("idgeraet").toString(), registration.value("funktion").toString()}
                         .join(u' ');
        }
        return seats;
    };
    QCOMPARE(seats(*otherTime), seats(*first));
}

// The open operations of the last seven days give the vehicle list its cases: a vehicle without
// any status time, the standby with and without status 2.
void TestDevServer::demoVehiclesOfRecentOpenOperations()
{
    restartWithDemo();
    const QByteArray token = tokenFor();
    // A date-time and not a text, because the begin is compared here with its own time of day from
    // the split pair.
    const QDateTime weekAgo = kDemoNow.addDays(-7);
    QStringList withoutTimes;
    QStringList standbyEnded;
    QStringList standbyRunning;
    for (const QJsonValue &listed : listAll("open-operations/?%24limit=1000", token)) {
        const QJsonObject operation = listed.toObject();
        // The request has no time limit; older operations are left out here instead.
        if (splitDateTime(operation, "ebeginndate", "ebeginntime") < weekAgo)
            continue;
        const QByteArray query = formEncode("idparent=" + operation.value("id").toString() + "&$sort[funkrufname]=1");
        for (const QJsonValue &value : listAll("operation-engines/?" + query, token)) {
            const QJsonObject vehicle = value.toObject();
            const QString id = vehicle.value("id").toString();
            // The standby is recognised by its name, and its cases are gathered apart from the
            // real vehicles.
            const bool standby = vehicle.value("funkrufname").toString() == u"Bereitschaft";
            const bool departed = !vehicle.value("status3date").isNull();
            const bool ended = !vehicle.value("status2date").isNull();
            // All four status times have to be null; one alone makes it a vehicle that has
            // reported.
            if (!standby && !departed && !ended && vehicle.value("status4date").isNull() && vehicle.value("status1date").isNull())
                withoutTimes << id;
            if (standby)
                (ended ? standbyEnded : standbyRunning) << id;
        }
    }
    // The exact ids are expected, so another vehicle without times in the demo data changes this
    // list.
    QCOMPARE(withoutTimes, (QStringList{"einsatz-01-fz-8", "einsatz-03-fz-3"}));
    QVERIFY2(!standbyEnded.isEmpty(), "no standby with status 2");
    // Exactly one standby is still running, while any number of others may have ended.
    QCOMPARE(standbyRunning, QStringList{"einsatz-01-fz-6"});
}

// The transponder numbers the demo data documents find their persons; every person has a
// number of its own, and a number of nobody finds nothing.
void TestDevServer::demoTransponderKeys()
{
    restartWithDemo();
    const QByteArray token = tokenFor();
    // Pairs of number and person; an empty person means that the number must find nobody. pv-010
    // appears twice, as two numbers lead to the same person.
    const QList<std::pair<QString, QString>> documented{
        {"0004101001", "pv-001"},  // Anna Berger, full-time, one key
        {"0004101007", "pv-007"},  // Jan Meyer, one key
        {"0004101010", "pv-010"},  // Markus Becker, full-time, two keys
        {"0004201010", "pv-010"}, {"0000000000", ""},
    };
    for (const auto &[number, person] : documented) {
        const QJsonArray found = listAll("personal-keys/?schluesselnummer=" + number.toUtf8(), token);
        // One hit at most: a number that found two persons would leave it open who is meant.
        QCOMPARE(found.size(), person.isEmpty() ? 0 : 1);
        if (!person.isEmpty())
            QCOMPARE(found.first().toObject().value("personal").toObject().value("id").toString(), person);
    }

    QHash<QString, QString> owners;
    for (const QJsonValue &value : listAll("personal-keys/?%24limit=1000", token)) {
        const QString number = value.toObject().value("schluesselnummer").toString();
        // Checked before inserting, since the hash would silently replace the first owner of a
        // number.
        QVERIFY2(!owners.contains(number), qPrintable(number));
        owners.insert(number, value.toObject().value("personal").toObject().value("id").toString());
    }
    // Iterating over the hash gives its values, here the persons, and the set drops those counted
    // twice.
    const QSet<QString> withKeys(owners.cbegin(), owners.cend());
    QCOMPARE(withKeys, idSet(listAll("personal/?%24limit=1000", token)));
    // More numbers than persons: somebody has more than one key.
    QVERIFY(owners.size() > withKeys.size());
}

// The running fire is in the list of open operations of the last seven days, ready for
// registration: its vehicles that are out have their full crew, the reinforcement not out yet
// has free seats, the standby and the operations centre are there, and the person with the
// documented single key is not registered on it yet.
void TestDevServer::demoRegistrationOnTheRunningFire()
{
    restartWithDemo();
    const QByteArray token = tokenFor();
    const QString id = QStringLiteral("einsatz-01");
    const QString lastWeek = databaseDateTime(kDemoNow.addDays(-7));
    QVERIFY(
        idSet(listAll("operations/?" + formEncode("torvel_status=0&ebeginndate[$gte]=" + lastWeek + "&torvel_taskforce=0"), token))
            .contains(id));

    // The functions that fill a seat. Registrations with another function are remembered as
    // registered but not counted as crew.
    const QStringList crewFunctions{"Führer", "Maschinist", "Mannschaft"};
    QHash<QString, int> crewOf;
    QSet<QString> registered;
    for (const QJsonValue &value : listAll("operation-personal/?%24limit=1000&idparent=" + id.toUtf8(), token)) {
        const QJsonObject registration = value.toObject();
        // Remembers the person of every registration, whatever the function, for the last check of
        // the test.
        registered << registration.value("idpv").toString();
        if (crewFunctions.contains(registration.value("funktion").toString()))
            ++crewOf[registration.value("idgeraet").toString()];
    }
    QStringList full, freeSeats, standbyAndCentre;
    for (const QJsonValue &value : listAll("operation-engines/?idparent=" + id.toUtf8(), token)) {
        const QJsonObject vehicle = value.toObject();
        const QString name = vehicle.value("funkrufname").toString();
        // These two are no vehicles with a fixed crew, so they are left out of the seat count and
        // only have to be there.
        if (name == u"Bereitschaft" || name == u"FL QX_") {
            standbyAndCentre << name;
            continue;
        }
        // The number of seats is answered as a text and has to be converted.
        const int seats = vehicle.value("besatzung").toString().toInt();
        // A vehicle nobody is registered on is not in the hash and counts as 0.
        const int crew = crewOf.value(vehicle.value("id").toString());
        const bool out = !vehicle.value("status3date").isNull();
        // A vehicle that has gone out must be filled exactly, one that has not must have a seat
        // left. A crew larger than the seats fails in both cases.
        QVERIFY2(out ? crew == seats : crew < seats, qPrintable(QStringLiteral("%1: %2 of %3").arg(name).arg(crew).arg(seats)));
        (crew == seats ? full : freeSeats) << name;
    }
    QVERIFY(full.size() >= 2);
    // One vehicle has free seats, so a test of registering knows where there is room.
    QCOMPARE(freeSeats, QStringList{"MTW"});
    standbyAndCentre.sort();
    QCOMPARE(standbyAndCentre, (QStringList{"Bereitschaft", "FL QX_"}));
    // The person of the transponder number 0004101007, see demoTransponderKeys(). A registration
    // with this key has to be a new one.
    QVERIFY(!registered.contains(QStringLiteral("pv-007")));
}

namespace {

// The bytes of a byte field as the server answers it ({"type": "Buffer", "data": [...]}).
QByteArray bytesOf(const QJsonValue &buffer)
{
    // A null or absent value gives no bytes, since toObject() then returns an empty object.
    // demoAccountingList() uses this to test for an absent document.
    QByteArray bytes;
    for (const QJsonValue &byte : buffer.toObject().value("data").toArray())
        bytes += char(byte.toInt());
    return bytes;
}

// The text of a PDF as pdftotext reads it, after pdfinfo has found one page in it; nothing when
// poppler cannot read the document.
std::optional<QString> onePageText(const QByteArray &pdf)
{
    // Has to stay alive until both tools have run; the saved file goes with the folder at the end
    // of the function.
    QTemporaryDir folder;
    const QString path = savedPdf(folder, pdf, QStringLiteral("document.pdf"));
    const std::optional<QString> info = toolOutput(QStringLiteral("pdfinfo"), {path});
    // The line break after the 1 is part of the pattern, so 10 or 12 pages do not pass as one.
    if (!info || !QRegularExpression(QStringLiteral("\\nPages: +1\\n")).match(*info).hasMatch())
        return std::nullopt;
    // The "-" makes pdftotext write to its standard output, from where the text is read.
    return toolOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
}

}  // namespace

void TestDevServer::demoReviewList_data()
{
    // The ids are those the list below has to contain; the second column tells which form of
    // signature to expect in the report.
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("signedByUser");
    QTest::newRow("signed by the user") << "einsatz-13" << true;
    QTest::newRow("closed without signature") << "einsatz-14" << false;
    QTest::newRow("signed, oil trail") << "einsatz-15" << true;
}

// The review list, as the client asks for it, holds the operations whose report was written;
// each has one stored report, a one-page PDF of that operation that poppler reads, signed by the
// demo user who closed it or by nobody, and not yet by a reviewer.
void TestDevServer::demoReviewList()
{
    QFETCH(QString, id);
    QFETCH(bool, signedByUser);

    restartWithDemo();
    // Signs in by hand instead of calling tokenFor(), because the user object in the answer is
    // needed for comparing the signature.
    const QJsonObject body{{"strategy", "ldap"}, {"username", "einsatzleiter"}, {"password", kPassword}};
    const Answer signIn = send("POST", "authentication/", QJsonDocument(body).toJson());
    QCOMPARE(signIn.status, 201);
    const QByteArray token = signIn.object().value("accessToken").toString().toUtf8();
    const QJsonObject user = signIn.object().value("user").toObject();

    const QJsonArray listed = listAll("operations/?"
                                          + formEncode("$sort[leiststelleeinsatznummerjahr]=1&$sort[leiststelleeinsatznummer]=1&"
                                                       "$skip=0&$limit=30&torvel_status=2&torvel_taskforce=0"),
                                      token);
    // Sorted by year and then number, both ascending, so the operation with the highest id here
    // has the lowest number. The comparison is exact and stops the test before the index below
    // could miss.
    QCOMPARE(idsOf(listed), (QStringList{"einsatz-15", "einsatz-14", "einsatz-13"}));
    const QJsonObject operation = listed.at(idsOf(listed).indexOf(id)).toObject();

    const QJsonArray reports = listAll("operation-reports/?operation_id=" + id.toUtf8(), token);
    // Exactly one stored report; a second one would leave it open which of them is to be signed.
    QCOMPARE(reports.size(), 1);
    const QJsonObject report = reports.first().toObject();
    QCOMPARE(recordrules::problems(report, recordrules::Record::OperationReport), QStringList());
    const QByteArray pdf = bytesOf(report.value("report"));
    QVERIFY(pdf.startsWith("%PDF-"));
    const std::optional<QString> text = onePageText(pdf);
    QVERIFY(text);
    // Written as in the document: the year and the number filled up to three digits, so number 7
    // of 2026 becomes "2026/007".
    const QString number = QStringLiteral("%1/%2")
                               .arg(operation.value("leiststelleeinsatznummerjahr").toInt())
                               .arg(operation.value("leiststelleeinsatznummer").toInt(), 3, 10, QLatin1Char('0'));
    QVERIFY2(text->contains(QStringLiteral("Einsatz ") + number), qPrintable(*text));

    if (signedByUser) {
        // The signature names the user by id and name, and both have to be those of the user who
        // has just signed in.
        QCOMPARE(report.value("user_sign_id").toString(), user.value("id").toString());
        QCOMPARE(report.value("user_sign_name").toString(), user.value("name").toString());
        QVERIFY(!report.value("user_sign_date").toString().isEmpty());
        QVERIFY(!report.value("user_sign_hash").toString().isEmpty());
    } else {
        for (const char *key : {"user_sign_id", "user_sign_name", "user_sign_date", "user_sign_hash"})
            QVERIFY2(report.value(key).isNull(), key);
    }
    for (const char *key : {"admin_sign_id", "admin_sign_name", "admin_sign_date", "admin_sign_hash"})
        QVERIFY2(report.value(key).isNull(), key);
}

// The accounting list, as the client asks for it, holds the bakery fire. Its full-time tab lists
// full-time members: one already on full-time duty (the end set to the start, "0:00", the real
// end kept apart), the others with times of their own and nothing kept, so a tap switches them.
// Its certificate requests include one issued between the operation's end and now, with its
// document, and others not issued yet.
void TestDevServer::demoAccountingList()
{
    restartWithDemo();
    const QByteArray token = tokenFor();
    const QString id = QStringLiteral("einsatz-16");
    // The operation that the notes on the demo data use for accounting; the list may contain
    // others beside it.
    const QJsonArray listed = listAll("operations/?"
                                          + formEncode("$sort[leiststelleeinsatznummerjahr]=1&$sort[leiststelleeinsatznummer]=1&"
                                                       "$skip=0&$limit=30&torvel_status=3&torvel_taskforce=0"),
                                      token);
    QVERIFY2(idsOf(listed).contains(id), qPrintable(idsOf(listed).join(u", ")));
    const QJsonObject operation = listed.at(idsOf(listed).indexOf(id)).toObject();
    // The end of the operation is the lower bound for the time at which a certificate was issued.
    const QDateTime end = splitDateTime(operation, "eendedate", "eendetime");
    QVERIFY(end.isValid());
    // Ends in "&", so that each request below only adds its own filter. The parameters are those
    // of both tabs.
    const QString ofOperation = "idparent=" + id + "&$sort[name1]=1&$sort[name2]=1&";

    const QJsonArray fullTime = listAll("operation-personal/?" + formEncode(ofOperation + "torvel_fulltime=1"), token);
    QVERIFY(fullTime.size() >= 2);
    // The names of those already switched to full-time duty; exactly one is expected after the
    // loop.
    QStringList onDuty;
    for (const QJsonValue &value : fullTime) {
        const QJsonObject registration = value.toObject();
        const QString name = registration.value("name1").toString();
        QCOMPARE(registration.value("torvel_fulltime"), QJsonValue(1));
        const QDateTime from = splitDateTime(registration, "vondatum", "vonuhrzeit");
        const QDateTime to = splitDateTime(registration, "bisdatum", "bisuhrzeit");
        QVERIFY2(from.isValid() && to.isValid(), qPrintable(name));
        // On duty the end equals the start, the duration reads "0:00", and the real end is kept in
        // a pair of its own, from which it can be restored. It has to lie after the start and not
        // after the demo moment.
        if (registration.value("torvel_operation_fulltime") == QJsonValue(1)) {
            onDuty << name;
            const QDateTime kept = splitDateTime(registration, "torvel_fulltime_to_date", "torvel_fulltime_to_time");
            QCOMPARE(to, from);
            QCOMPARE(registration.value("dauer").toString(), QStringLiteral("0:00"));
            QVERIFY2(kept > from && kept <= kDemoNow, qPrintable(name));
        } else {
            // Compared with 0 and not just with "not 1", so a null or a text would be noticed.
            QCOMPARE(registration.value("torvel_operation_fulltime"), QJsonValue(0));
            QVERIFY2(to > from, qPrintable(name));
            QVERIFY2(registration.value("torvel_fulltime_to_date").isNull(), qPrintable(name));
            QVERIFY2(registration.value("torvel_fulltime_to_time").isNull(), qPrintable(name));
        }
    }
    QCOMPARE(onDuty.size(), 1);

    const QJsonArray requested =
        listAll("operation-personal/?" + formEncode(ofOperation + "torvel_certificate_required=1"), token);
    QStringList issued;
    for (const QJsonValue &value : requested) {
        const QJsonObject registration = value.toObject();
        const QString name = registration.value("name2").toString() + u' ' + registration.value("name1").toString();
        QCOMPARE(registration.value("torvel_certificate_required"), QJsonValue(1));
        const QJsonValue at = registration.value("torvel_certificate_at");
        // A request without a time of issue is still open and must not have a document yet.
        if (at.isNull()) {
            QVERIFY2(bytesOf(registration.value("torvel_certificate_file")).isEmpty(), qPrintable(name));
            continue;
        }
        issued << name;
        // Cuts the text off before its fraction and "Z", so it is read as local time like the
        // split dates it is compared with.
        const QDateTime issuedAt = QDateTime::fromString(at.toString().left(19), Qt::ISODate);
        QVERIFY2(issuedAt > end && issuedAt <= kDemoNow, qPrintable(at.toString()));
        const QByteArray pdf = bytesOf(registration.value("torvel_certificate_file"));
        QVERIFY(pdf.startsWith("%PDF-"));
        const std::optional<QString> text = onePageText(pdf);
        QVERIFY(text);
        // The name is put together as first and last name, the way the document has to show it.
        QVERIFY2(text->contains(name), qPrintable(*text));
    }
    // One issued out of at least two requested leaves one or more still open.
    QCOMPARE(issued.size(), 1);
    QVERIFY(requested.size() >= 2);
}

// The notes on the operations of the documentation list, each with its one entry.
void TestDevServer::demoNotes()
{
    restartWithDemo();
    const QByteArray token = tokenFor();
    // Three, two and two notes on the operations listed below make seven, so no other operation
    // has a note.
    QCOMPARE(listAll("operation-logs/", token).size(), 7);
    QCOMPARE(listAll("operation-log-entries/", token).size(), 7);
    // The operations the documentation list shows; each one with notes has to be among them, or
    // its notes could not be reached there.
    const QSet<QString> listed = idSet(listAll(
        "open-operations/?" + formEncode("torvel_taskforce=0&ebeginndate[$gte]=" + databaseDateTime(kDemoNow.addDays(-7))), token));

    const QList<std::pair<QString, int>> noted{{"einsatz-01", 3}, {"einsatz-02", 2}, {"einsatz-06", 2}};
    QStringList problems;
    for (const auto &[operationId, count] : noted) {
        QVERIFY2(listed.contains(operationId), qPrintable(operationId));
        const QByteArray query = "?operation_id=" + operationId.toUtf8();
        const QJsonArray notes = listAll("operation-logs/" + query, token);
        const QJsonArray entries = listAll("operation-log-entries/" + query, token);
        QCOMPARE(notes.size(), count);
        QCOMPARE(entries.size(), count);
        // Read from the store directly; the begin is the earliest time a note on this operation
        // may have.
        const QDateTime begin = splitDateTime(*m_server->record("operations", operationId), "ebeginndate", "ebeginntime");
        for (const QJsonValue &value : notes) {
            const QJsonObject note = value.toObject();
            const QString id = note.value("id").toString();
            problems << recordrules::problems(note, recordrules::Record::Note);
            // The times come as texts of digits and count milliseconds since 1970.
            const QDateTime created = QDateTime::fromMSecsSinceEpoch(note.value("created").toString().toLongLong());
            const QDateTime updated = QDateTime::fromMSecsSinceEpoch(note.value("updated").toString().toLongLong());
            // Begin, creation, last change and now have to come in this order; equal times are
            // allowed.
            if (created < begin || updated < created || updated > kDemoNow)
                problems << id + ": times outside the operation";
            if (note.value("deleted") != QJsonValue(0))
                problems << id + ": deleted";
            // The entries of this one note, picked by the id they name; the request returned those
            // of the whole operation.
            QList<QJsonObject> own;
            for (const QJsonValue &entry : entries) {
                if (entry.toObject().value("log_id") == QJsonValue(id))
                    own << entry.toObject();
            }
            // Has to skip the rest of the loop: first() on an empty list is not allowed.
            if (own.size() != 1) {
                problems << id + QStringLiteral(": %1 entries").arg(own.size());
                continue;
            }
            problems << recordrules::problems(own.first(), recordrules::Record::NoteEntry);
            // Each entry carries the fixed title "content" and a text that is not empty.
            if (own.first().value("title") != QJsonValue("content") || own.first().value("content").toString().isEmpty())
                problems << id + ": entry without its text";
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

// Runs the tests with a QCoreApplication, which provides the event loop but needs no display. The
// moc file has to be included below, because a class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_GUILESS_MAIN(TestDevServer)
#include "tst_devserver.moc"
