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

using devserver::RecordedRequest;
using devserver::Response;

namespace {

const QString password = QStringLiteral("Florian-112");

// A sign-in answer of the expected shape; tests break one key at a time.
QJsonObject validAnswer()
{
    return QJsonDocument::fromJson(R"({
        "accessToken": "token-1",
        "authentication": {"strategy": "ldap", "payload": {"iat": 1699999000, "exp": 1700000000}},
        "user": {"id": "u1", "name": "Anna Berger", "permissions": ["mod_reports"], "groups": ["Feuerwehr"]}
    })").object();
}

QJsonObject with(QJsonObject object, const QStringList &path, const QJsonValue &value)
{
    if (path.size() == 1) {
        if (value.isUndefined())
            object.remove(path.first());
        else
            object.insert(path.first(), value);
        return object;
    }
    object.insert(path.first(), with(object.value(path.first()).toObject(), path.mid(1), value));
    return object;
}

User userWith(const QStringList &permissions)
{
    User user;
    user.id = QStringLiteral("u");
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
        m_server->server().setRoute(QStringLiteral("POST"), QStringLiteral("authentication"), [body](const RecordedRequest &) {
            return Response::bytes(201, body);
        });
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
        deleteLogMessages();
        m_server->server().setRoute(QStringLiteral("POST"), QStringLiteral("authentication"), {});
        m_server->server().clearRequests();
    }

    void signInStoresUserAndCredentials()
    {
        const QDateTime before = QDateTime::currentDateTime();
        const std::optional<User> user = await(authenticateUser(QStringLiteral("einsatzleiter"), password, true));
        QVERIFY(user);
        QCOMPARE(currentUser()->accessToken, user->accessToken);
        QCOMPARE(user->name, QStringLiteral("Anna Berger"));
        QVERIFY(user->permissions.contains(QStringLiteral("mod_reports")));
        QVERIFY(!user->accessToken.isEmpty());
        QCOMPARE(user->tokenExpiry.timeSpec(), Qt::LocalTime);
        QVERIFY(user->tokenExpiry > before.addSecs(3500) && user->tokenExpiry < before.addSecs(3700));
        QCOMPARE(m_store->values().value(QStringLiteral("username")), QStringLiteral("einsatzleiter"));
        QCOMPARE(m_store->values().value(QStringLiteral("password")), password);

        const RecordedRequest request = m_server->server().lastRequest().value();
        QCOMPARE(request.method, QStringLiteral("POST"));
        QCOMPARE(request.body, QByteArray(R"({"strategy":"ldap","username":"einsatzleiter","password":"Florian-112"})"));

        // Without store the credentials stay out of the store.
        await(logoutUser());
        QVERIFY(await(authenticateUser(QStringLiteral("personal"), password, false)));
        QVERIFY(m_store->values().isEmpty());
        QCOMPARE(currentUser()->permissions, QStringList{QStringLiteral("mod_personal")});
    }

    void refusedSignInKeepsUser()
    {
        const User previous = *await(authenticateUser(QStringLiteral("personal"), password, false));
        AWAIT_THROWS(HttpError, authenticateUser(QStringLiteral("personal"), QStringLiteral("falsch"), true), error);
        QCOMPARE(error->statusCode(), 401);
        QCOMPARE(currentUser()->accessToken, previous.accessToken);
        QVERIFY(m_store->values().isEmpty());
    }

    void keychainWriteFailureIsLogged()
    {
        m_store->setFailing(true);
        QVERIFY(await(authenticateUser(QStringLiteral("gast"), password, true)));
        QCOMPARE(getLogMessages(), QStringLiteral("keychain 1: Error writing to keychain"));
        QVERIFY(currentUser());
    }

    void signInAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");  // "ok", "null" or the key the error names

        auto json = [](const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); };
        const QJsonObject ok = validAnswer();
        QTest::newRow("valid") << json(ok) << QStringLiteral("ok");
        QTest::newRow("null answer") << QByteArray("null") << QStringLiteral("null");
        QTest::newRow("no accessToken") << json(with(ok, {QStringLiteral("accessToken")}, QJsonValue::Undefined)) << QStringLiteral("null");
        QTest::newRow("accessToken null") << json(with(ok, {QStringLiteral("accessToken")}, QJsonValue())) << QStringLiteral("null");
        QTest::newRow("accessToken number") << json(with(ok, {QStringLiteral("accessToken")}, 5)) << QStringLiteral("accessToken");
        QTest::newRow("user missing") << json(with(ok, {QStringLiteral("user")}, QJsonValue::Undefined)) << QStringLiteral("user");
        QTest::newRow("user id missing") << json(with(ok, {QStringLiteral("user"), QStringLiteral("id")}, QJsonValue::Undefined)) << QStringLiteral("id");
        QTest::newRow("name number") << json(with(ok, {QStringLiteral("user"), QStringLiteral("name")}, 7)) << QStringLiteral("name");
        QTest::newRow("permissions text") << json(with(ok, {QStringLiteral("user"), QStringLiteral("permissions")}, QStringLiteral("mod_reports")))
                                          << QStringLiteral("permissions");
        QTest::newRow("permission not text") << json(with(ok, {QStringLiteral("user"), QStringLiteral("permissions")}, QJsonArray{1}))
                                             << QStringLiteral("permissions");
        QTest::newRow("groups missing") << json(with(ok, {QStringLiteral("user"), QStringLiteral("groups")}, QJsonValue::Undefined))
                                        << QStringLiteral("groups");
        QTest::newRow("exp text") << json(with(ok, {QStringLiteral("authentication"), QStringLiteral("payload"), QStringLiteral("exp")}, QStringLiteral("1700000000")))
                                  << QStringLiteral("exp");
        QTest::newRow("exp fraction") << json(with(ok, {QStringLiteral("authentication"), QStringLiteral("payload"), QStringLiteral("exp")}, 1.5))
                                      << QStringLiteral("exp");
        QTest::newRow("payload missing") << json(with(ok, {QStringLiteral("authentication"), QStringLiteral("payload")}, QJsonValue::Undefined))
                                         << QStringLiteral("payload");
        QTest::newRow("array answer") << QByteArray("[]") << QStringLiteral("JSON-Objekt");
        QTest::newRow("no JSON") << QByteArray("Anmeldung gestört") << QStringLiteral("JSON");
    }

    void signInAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        answerSignInWith(body);
        const User previous = userWith({QStringLiteral("mod_review")});
        setCurrentUser(previous);

        if (outcome == QStringLiteral("ok")) {
            const std::optional<User> user = await(authenticateUser(QStringLiteral("x"), QStringLiteral("y"), false));
            QVERIFY(user);
            QCOMPARE(user->id, QStringLiteral("u1"));
            QCOMPARE(user->accessToken, QStringLiteral("token-1"));
            QCOMPARE(user->permissions, QStringList{QStringLiteral("mod_reports")});
            // 1,700,000,000 s is 14 November 2023, 22:13:20 UTC, held as local time.
            QCOMPARE(user->tokenExpiry, QDateTime(QDate(2023, 11, 14), QTime(22, 13, 20), Qt::UTC));
            QCOMPARE(user->tokenExpiry.timeSpec(), Qt::LocalTime);
            return;
        }
        if (outcome == QStringLiteral("null")) {
            QVERIFY(!await(authenticateUser(QStringLiteral("x"), QStringLiteral("y"), true)));
        } else {
            AWAIT_THROWS(ConversionError, authenticateUser(QStringLiteral("x"), QStringLiteral("y"), true), error);
            QVERIFY2(error->text().contains(outcome), qPrintable(error->text()));
        }
        QCOMPARE(currentUser()->permissions, previous.permissions);  // left unchanged
        QVERIFY(m_store->values().isEmpty());
    }

    void reAuthentication()
    {
        QCOMPARE(await(reAuthenticateUser()), false);  // nothing stored
        QVERIFY(m_server->server().requests().isEmpty());

        await(m_store->write(QStringLiteral("username"), QStringLiteral("freigabe")));
        QCOMPARE(await(reAuthenticateUser()), false);  // the password is missing
        QVERIFY(m_server->server().requests().isEmpty());

        await(m_store->write(QStringLiteral("password"), password));
        QCOMPARE(await(reAuthenticateUser()), true);
        QCOMPARE(currentUser()->name, QStringLiteral("Frieda Wagner"));

        await(m_store->write(QStringLiteral("password"), QStringLiteral("veraltet")));
        AWAIT_THROWS(HttpError, reAuthenticateUser(), refused);
        QCOMPARE(refused->statusCode(), 401);

        m_store->setFailing(true);
        QCOMPARE(await(reAuthenticateUser()), false);
        QVERIFY(getLogMessages().startsWith(QStringLiteral("user login 1: ")));
    }

    void loadUserDataShapes()
    {
        std::optional<UserData> data = await(loadUserData());
        QVERIFY(data && !data->username && !data->password);
        await(m_store->write(QStringLiteral("username"), QStringLiteral("a")));
        await(m_store->write(QStringLiteral("password"), QStringLiteral("b")));
        data = await(loadUserData());
        QCOMPARE(data->username, std::optional<QString>(QStringLiteral("a")));
        QCOMPARE(data->password, std::optional<QString>(QStringLiteral("b")));
        m_store->setFailing(true);
        QVERIFY(!await(loadUserData()));
    }

    void logoutClearsCredentialsAndUser()
    {
        QVERIFY(await(authenticateUser(QStringLiteral("einsatzleiter"), password, true)));
        await(m_store->write(QStringLiteral("department"), QStringLiteral("Wache Nord")));
        await(logoutUser());
        QVERIFY(!currentUser());
        QCOMPARE(m_store->values().keys(), QStringList{QStringLiteral("department")});
        QVERIFY(getLogMessages().isEmpty());

        QVERIFY(await(authenticateUser(QStringLiteral("einsatzleiter"), password, false)));
        m_store->setFailing(true);
        await(logoutUser());
        QVERIFY(!currentUser());
        QCOMPARE(getLogMessages(), QStringLiteral("keychain 2: Error deleting in keychain"));
    }

    void accessChecks_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QString>("permission");
        QTest::addColumn<QString>("action");  // empty: none
        QTest::addColumn<bool>("allowed");
        QTest::newRow("module covers action") << QStringList{QStringLiteral("operations")} << QStringLiteral("operations") << QStringLiteral("sign") << true;
        QTest::newRow("exact action") << QStringList{QStringLiteral("operations:sign")} << QStringLiteral("operations") << QStringLiteral("sign") << true;
        QTest::newRow("other action") << QStringList{QStringLiteral("operations:patch")} << QStringLiteral("operations") << QStringLiteral("sign") << false;
        QTest::newRow("action alone is no module") << QStringList{QStringLiteral("operations:sign")} << QStringLiteral("operations") << QString() << false;
        QTest::newRow("module") << QStringList{QStringLiteral("mod_review")} << QStringLiteral("mod_review") << QString() << true;
        QTest::newRow("none") << QStringList{} << QStringLiteral("mod_review") << QString() << false;
    }

    void accessChecks()
    {
        QFETCH(QStringList, permissions);
        QFETCH(QString, permission);
        QFETCH(QString, action);
        QFETCH(bool, allowed);
        const std::optional<QString> maybeAction = action.isEmpty() ? std::nullopt : std::optional<QString>(action);
        QVERIFY(!userAccessCheck(permission, maybeAction));  // nobody signed in
        setCurrentUser(userWith(permissions));
        QCOMPARE(userAccessCheck(permission, maybeAction), allowed);
    }

    void modulesAndInitialRoute_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QString>("route");
        QTest::newRow("review and reports") << QStringList{QStringLiteral("mod_review"), QStringLiteral("mod_reports")} << QStringLiteral("/reports/operations");
        QTest::newRow("review only") << QStringList{QStringLiteral("mod_review")} << QStringLiteral("/review-operations");
        QTest::newRow("personal only") << QStringList{QStringLiteral("mod_personal")} << QStringLiteral("/personal/operations");
        QTest::newRow("operations") << QStringList{QStringLiteral("mod_operations"), QStringLiteral("mod_taskforce")} << QStringLiteral("/operations");
        QTest::newRow("taskforce") << QStringList{QStringLiteral("mod_taskforce")} << QStringLiteral("/taskforce/operations");
        QTest::newRow("none") << QStringList{QStringLiteral("operations:sign")} << QStringLiteral("/logout");
    }

    void modulesAndInitialRoute()
    {
        QFETCH(QStringList, permissions);
        QFETCH(QString, route);
        setCurrentUser(userWith(permissions));
        QCOMPARE(initialRoute(), route);
        QCOMPARE(userModuleCheck(QStringLiteral("/debug")), permissions.contains(QStringLiteral("mod_personal")));
        QVERIFY(!userModuleCheck(QStringLiteral("/accounting")));
    }

    void demoUsersStartWhereTheirRightsLead_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("route");
        QTest::newRow("every module") << QStringLiteral("einsatzleiter") << QStringLiteral("/reports/operations");
        QTest::newRow("personal") << QStringLiteral("personal") << QStringLiteral("/personal/operations");
        QTest::newRow("review with signing") << QStringLiteral("freigabe") << QStringLiteral("/review-operations");
        QTest::newRow("no module") << QStringLiteral("gast") << QStringLiteral("/logout");
    }

    void demoUsersStartWhereTheirRightsLead()
    {
        QFETCH(QString, username);
        QFETCH(QString, route);
        QVERIFY(await(authenticateUser(username, password, false)));
        QCOMPARE(initialRoute(), route);
        QCOMPARE(userAccessCheck(QStringLiteral("operations"), QStringLiteral("sign")),
                 username == QStringLiteral("einsatzleiter") || username == QStringLiteral("freigabe"));
    }
};

QTEST_GUILESS_MAIN(TestUserHelper)
#include "tst_user_helper.moc"
