/*
 * Tests signing in, renewing a sign-in, logging out and the permission checks that decide where a
 * user may go. Sign-ins run against a development server in the test process, either with its demo
 * users or with a fixed answer that replaces the authentication route. The outcome is read from
 * the current user, the in-memory credential store and the log, all of which are shared state and
 * reset before each test function and data row. Tests that concern only permissions set a
 * hand-made user and need no server.
 */
#include "await.h"
#include "test_server.h"

#include "debug_helper.h"
#include "http_helper.h"
#include "secure_store.h"
#include "user_helper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

using devserver::RecordedRequest;
using devserver::Response;

namespace {

// One password serves all the demo users named in these tests, so it has to match the accounts of
// the development server.
const QString password = u"Florian-112"_s;

// A sign-in answer of the expected shape; tests break one key at a time.
QJsonObject validAnswer()
{
    // The object holds just the keys the sign-in reads or is checked for, and signInAnswers()
    // compares against these exact values; a change here has to be repeated there.
    return QJsonDocument::fromJson(R"({
        "accessToken": "token-1",
        "authentication": {"strategy": "ldap", "payload": {"iat": 1699999000, "exp": 1700000000}},
        "user": {"id": "u1", "name": "Anna Berger", "permissions": ["mod_reports"], "groups": ["Feuerwehr"]}
    })")
        .object();
}

// Returns a copy with one nested key changed; the caller's object stays as it was. For the path
// user, id it takes out the user object, calls itself with the path id and puts the result back.
// The path needs at least one key.
QJsonObject with(QJsonObject object, const QStringList &path, const QJsonValue &value)
{
    if (path.size() == 1) {
        // Undefined stands for "remove the key", while a null value is inserted as an explicit
        // null. The tests need both, as a missing key and a null are different answers.
        if (value.isUndefined())
            object.remove(path.first());
        else
            object.insert(path.first(), value);
        return object;
    }
    object.insert(path.first(), with(object.value(path.first()).toObject(), path.mid(1), value));
    return object;
}

// Has neither token nor expiry, which is enough for permission checks but not for requests that
// need a valid sign-in.
User userWith(const QStringList &permissions)
{
    User user;
    user.id = u"u"_s;
    user.permissions = permissions;
    return user;
}

}  // namespace

class TestUserHelper : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestServer> m_server;
    MemoryStore *m_store = nullptr;

    void answerSignInWith(const QByteArray &body)
    {
        // Replaces the server's own sign-in until init() clears the route. The body is captured by
        // value because the handler is called after this method has returned.
        m_server->server().setRoute(u"POST"_s, u"authentication"_s,
                                    [body](const RecordedRequest &) { return Response::bytes(201, body); });
    }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<TestServer>();
        m_server->useForClient();
    }

    void init()
    {
        m_store = installMemoryStore();
        setCurrentUser(std::nullopt);
        // Several tests compare the complete log text, so a message left by an earlier test would
        // make them fail.
        deleteLogMessages();
        // An empty handler takes back the fixed answer of answerSignInWith(), so that the demo
        // users can sign in again.
        m_server->server().setRoute(u"POST"_s, u"authentication"_s, {});
        m_server->server().clearRequests();
    }

    void signInStoresUserAndCredentials()
    {
        const QDateTime before = QDateTime::currentDateTime();
        const std::optional<User> user = await(authenticateUser(u"einsatzleiter"_s, password, true));
        QVERIFY(user);
        QCOMPARE(currentUser()->accessToken, user->accessToken);
        QCOMPARE(user->name, u"Anna Berger"_s);
        QVERIFY(user->permissions.contains(u"mod_reports"_s));
        QVERIFY(!user->accessToken.isEmpty());
        QCOMPARE(user->tokenExpiry.timeSpec(), Qt::LocalTime);
        // The token is expected to last about an hour: 3600 seconds with 100 to spare on either
        // side for the time the sign-in takes and for rounding to whole seconds.
        QVERIFY(user->tokenExpiry > before.addSecs(3500) && user->tokenExpiry < before.addSecs(3700));
        QCOMPARE(m_store->values().value(u"username"_s), u"einsatzleiter"_s);
        QCOMPARE(m_store->values().value(u"password"_s), password);

        const RecordedRequest request = m_server->server().lastRequest().value();
        QCOMPARE(request.method, u"POST"_s);
        QCOMPARE(request.body, QByteArray(R"({"strategy":"ldap","username":"einsatzleiter","password":"Florian-112"})"));

        // Without store the credentials stay out of the store.
        await(logoutUser());
        // The logout before this has removed the credentials of the first sign-in. Without it the
        // store would not be empty and the next check could not tell old entries from new ones.
        QVERIFY(await(authenticateUser(u"personal"_s, password, false)));
        QVERIFY(m_store->values().isEmpty());
        QCOMPARE(currentUser()->permissions, (QStringList{u"mod_personal"_s, u"operations:patch"_s}));
    }

    void refusedSignInKeepsUser()
    {
        const User previous = *await(authenticateUser(u"personal"_s, password, false));
        // Storing is requested here, so the empty store below proves that credentials are written
        // only after the server has accepted them.
        AWAIT_THROWS(HttpError, authenticateUser(u"personal"_s, u"falsch"_s, true), error);
        QCOMPARE(error->statusCode(), 401);
        QCOMPARE(currentUser()->accessToken, previous.accessToken);
        QVERIFY(m_store->values().isEmpty());
    }

    void keychainWriteFailureIsLogged()
    {
        m_store->setFailing(true);
        // A store that cannot be written must not prevent the sign-in: the user is returned and
        // set, and the failure appears only in the log.
        QVERIFY(await(authenticateUser(u"gast"_s, password, true)));
        QCOMPARE(getLogMessages(), u"keychain 1: Error writing to keychain"_s);
        QVERIFY(currentUser());
    }

    void signInAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");  // "ok", "null" or the key the error names

        // Compact output, since the bytes are sent as the body just as they are.
        auto json = [](const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); };
        const QJsonObject ok = validAnswer();
        QTest::newRow("valid") << json(ok) << u"ok"_s;
        QTest::newRow("null answer") << QByteArray("null") << u"null"_s;
        // A missing token and a null token both count as "no user" and give an empty result. A
        // token of the wrong type, as in the row after next, is an error instead.
        QTest::newRow("no accessToken") << json(with(ok, {u"accessToken"_s}, QJsonValue::Undefined)) << u"null"_s;
        QTest::newRow("accessToken null") << json(with(ok, {u"accessToken"_s}, QJsonValue())) << u"null"_s;
        QTest::newRow("accessToken number") << json(with(ok, {u"accessToken"_s}, 5)) << u"accessToken"_s;
        QTest::newRow("user missing") << json(with(ok, {u"user"_s}, QJsonValue::Undefined)) << u"user"_s;
        QTest::newRow("user id missing") << json(with(ok, {u"user"_s, u"id"_s}, QJsonValue::Undefined)) << u"id"_s;
        QTest::newRow("name number") << json(with(ok, {u"user"_s, u"name"_s}, 7)) << u"name"_s;
        QTest::newRow("permissions text") << json(with(ok, {u"user"_s, u"permissions"_s}, u"mod_reports"_s)) << u"permissions"_s;
        // The list itself is valid and only its element is not; the error still names the key of
        // the list.
        QTest::newRow("permission not text") << json(with(ok, {u"user"_s, u"permissions"_s}, QJsonArray{1})) << u"permissions"_s;
        QTest::newRow("groups missing") << json(with(ok, {u"user"_s, u"groups"_s}, QJsonValue::Undefined)) << u"groups"_s;
        QTest::newRow("exp text") << json(with(ok, {u"authentication"_s, u"payload"_s, u"exp"_s}, u"1700000000"_s)) << u"exp"_s;
        // The expiry has to be a whole number of seconds; 1.5 is a JSON number but is refused all
        // the same.
        QTest::newRow("exp fraction") << json(with(ok, {u"authentication"_s, u"payload"_s, u"exp"_s}, 1.5)) << u"exp"_s;
        QTest::newRow("payload missing") << json(with(ok, {u"authentication"_s, u"payload"_s}, QJsonValue::Undefined))
                                         << u"payload"_s;
        QTest::newRow("array answer") << QByteArray("[]") << u"JSON-Objekt"_s;
        QTest::newRow("no JSON") << QByteArray("Anmeldung gestört") << u"JSON"_s;
    }

    void signInAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        answerSignInWith(body);
        // A user with a recognisable permission is signed in beforehand, so that the end of the
        // test can tell whether a failed answer replaced or removed them.
        const User previous = userWith({u"mod_review"_s});
        setCurrentUser(previous);

        if (outcome == u"ok"_s) {
            const std::optional<User> user = await(authenticateUser(u"x"_s, u"y"_s, false));
            QVERIFY(user);
            QCOMPARE(user->id, u"u1"_s);
            QCOMPARE(user->accessToken, u"token-1"_s);
            QCOMPARE(user->permissions, QStringList{u"mod_reports"_s});
            // 1,700,000,000 s is 14 November 2023, 22:13:20 UTC, held as local time.
            QCOMPARE(user->tokenExpiry, QDateTime(QDate(2023, 11, 14), QTime(22, 13, 20), Qt::UTC));
            QCOMPARE(user->tokenExpiry.timeSpec(), Qt::LocalTime);
            return;
        }
        if (outcome == u"null"_s) {
            // Storing is switched on for the answers that fail, otherwise the empty store at the
            // end would prove nothing.
            QVERIFY(!await(authenticateUser(u"x"_s, u"y"_s, true)));
        } else {
            AWAIT_THROWS(ConversionError, authenticateUser(u"x"_s, u"y"_s, true), error);
            QVERIFY2(error->text().contains(outcome), qPrintable(error->text()));
        }
        QCOMPARE(currentUser()->permissions, previous.permissions);  // left unchanged
        QVERIFY(m_store->values().isEmpty());
    }

    void reAuthentication()
    {
        QCOMPARE(await(reAuthenticateUser()), false);  // nothing stored
        // Incomplete credentials are noticed before anything is sent, so the server sees no
        // request at all.
        QVERIFY(m_server->server().requests().isEmpty());

        await(m_store->write(u"username"_s, u"freigabe"_s));
        QCOMPARE(await(reAuthenticateUser()), false);  // the password is missing
        QVERIFY(m_server->server().requests().isEmpty());

        await(m_store->write(u"password"_s, password));
        QCOMPARE(await(reAuthenticateUser()), true);
        QCOMPARE(currentUser()->name, u"Frieda Wagner"_s);

        await(m_store->write(u"password"_s, u"veraltet"_s));
        // A refusal by the server reaches the caller as an HttpError. The result false is kept for
        // the cases in which no credentials could be read.
        AWAIT_THROWS(HttpError, reAuthenticateUser(), refused);
        QCOMPARE(refused->statusCode(), 401);

        m_store->setFailing(true);
        QCOMPARE(await(reAuthenticateUser()), false);
        // Only the start is compared, since the rest of the message describes the cause and is not
        // fixed here.
        QVERIFY(getLogMessages().startsWith(u"user login 1: "_s));
    }

    void loadUserDataShapes()
    {
        std::optional<UserData> data = await(loadUserData());
        // An empty store still gives a result, with both fields unset. The result itself is
        // missing only when reading fails, as the last check shows, so callers have to test the
        // two levels separately.
        QVERIFY(data && !data->username && !data->password);
        await(m_store->write(u"username"_s, u"a"_s));
        await(m_store->write(u"password"_s, u"b"_s));
        data = await(loadUserData());
        QCOMPARE(data->username, std::optional<QString>(u"a"_s));
        QCOMPARE(data->password, std::optional<QString>(u"b"_s));
        m_store->setFailing(true);
        QVERIFY(!await(loadUserData()));
    }

    void logoutClearsCredentialsAndUser()
    {
        QVERIFY(await(authenticateUser(u"einsatzleiter"_s, password, true)));
        // An entry that does not belong to the credentials; it has to survive, which shows that
        // logging out removes individual keys and does not empty the store.
        await(m_store->write(u"department"_s, u"Wache Nord"_s));
        await(logoutUser());
        QVERIFY(!currentUser());
        QCOMPARE(m_store->values().keys(), QStringList{u"department"_s});
        QVERIFY(getLogMessages().isEmpty());

        QVERIFY(await(authenticateUser(u"einsatzleiter"_s, password, false)));
        m_store->setFailing(true);
        await(logoutUser());
        // The user is signed out even though the credentials could not be deleted; the failure is
        // only logged.
        QVERIFY(!currentUser());
        QCOMPARE(getLogMessages(), u"keychain 2: Error deleting in keychain"_s);
    }

    void accessChecks_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QString>("permission");
        QTest::addColumn<QString>("action");  // empty: none
        QTest::addColumn<bool>("allowed");
        // A permission is either a bare name, which covers all its actions, or name:action, which
        // covers that one alone. The reverse does not hold: operations:sign does not grant
        // operations as a whole.
        QTest::newRow("module covers action") << QStringList{u"operations"_s} << u"operations"_s << u"sign"_s << true;
        QTest::newRow("exact action") << QStringList{u"operations:sign"_s} << u"operations"_s << u"sign"_s << true;
        QTest::newRow("other action") << QStringList{u"operations:patch"_s} << u"operations"_s << u"sign"_s << false;
        QTest::newRow("action alone is no module") << QStringList{u"operations:sign"_s} << u"operations"_s << QString() << false;
        QTest::newRow("module") << QStringList{u"mod_review"_s} << u"mod_review"_s << QString() << true;
        QTest::newRow("none") << QStringList{} << u"mod_review"_s << QString() << false;
    }

    void accessChecks()
    {
        QFETCH(QStringList, permissions);
        QFETCH(QString, permission);
        QFETCH(QString, action);
        QFETCH(bool, allowed);
        // The table column holds plain text, so an empty string stands for "no action" and is
        // turned into an absent value here.
        const std::optional<QString> maybeAction = action.isEmpty() ? std::nullopt : std::optional<QString>(action);
        QVERIFY(!userAccessCheck(permission, maybeAction));  // nobody signed in
        setCurrentUser(userWith(permissions));
        QCOMPARE(userAccessCheck(permission, maybeAction), allowed);
    }

    void modulesAndInitialRoute_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QString>("route");
        // mod_review comes first in the list, yet the reports page is chosen: the route follows a
        // fixed ranking of the modules and not the order of the permissions.
        QTest::newRow("review and reports") << QStringList{u"mod_review"_s, u"mod_reports"_s} << u"/reports/operations"_s;
        QTest::newRow("review only") << QStringList{u"mod_review"_s} << u"/review-operations"_s;
        QTest::newRow("personal only") << QStringList{u"mod_personal"_s} << u"/personal/operations"_s;
        QTest::newRow("operations") << QStringList{u"mod_operations"_s, u"mod_taskforce"_s} << u"/operations"_s;
        QTest::newRow("taskforce") << QStringList{u"mod_taskforce"_s} << u"/taskforce/operations"_s;
        // A permission for a single action opens no module, so no start page is left and the user
        // is sent to the logout.
        QTest::newRow("none") << QStringList{u"operations:sign"_s} << u"/logout"_s;
    }

    void modulesAndInitialRoute()
    {
        QFETCH(QStringList, permissions);
        QFETCH(QString, route);
        setCurrentUser(userWith(permissions));
        QCOMPARE(initialRoute(), route);
        // The debug page goes with mod_personal in all these rows, while /accounting stays closed
        // whatever the permissions are.
        QCOMPARE(userModuleCheck(u"/debug"_s), permissions.contains(u"mod_personal"_s));
        QVERIFY(!userModuleCheck(u"/accounting"_s));
    }

    void demoUsersStartWhereTheirRightsLead_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("route");
        QTest::newRow("every module") << u"einsatzleiter"_s << u"/reports/operations"_s;
        QTest::newRow("personal") << u"personal"_s << u"/personal/operations"_s;
        QTest::newRow("review with signing") << u"freigabe"_s << u"/review-operations"_s;
        QTest::newRow("staff") << u"stab"_s << u"/taskforce/operations"_s;
        // This account signs in successfully but has no module, so the route and not the sign-in
        // turns it away.
        QTest::newRow("no module") << u"gast"_s << u"/logout"_s;
    }

    void demoUsersStartWhereTheirRightsLead()
    {
        QFETCH(QString, username);
        QFETCH(QString, route);
        QVERIFY(await(authenticateUser(username, password, false)));
        QCOMPARE(initialRoute(), route);
        // Of the demo users only these two may sign operations. The check runs for each row, so it
        // also proves that the others may not.
        QCOMPARE(userAccessCheck(u"operations"_s, u"sign"_s), username == u"einsatzleiter"_s || username == u"freigabe"_s);
    }
};

// Each test class is a program of its own with its own main(), so the shared state of one cannot
// reach the other.
QTEST_GUILESS_MAIN(TestUserHelper)
#include "tst_user_helper.moc"
