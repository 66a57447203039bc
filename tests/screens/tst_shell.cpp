// The start page, login form, drawer, logout and debug page through their controllers, with the
// fake UI port against the development server.

#include "await.h"
#include "fake_ui_port.h"
#include "test_server.h"

#include "app_routing.h"
#include "debug_helper.h"
#include "http_helper.h"
#include "secure_store.h"
#include "user_helper.h"
#include "debug_page.h"
#include "logout_content.h"
#include "login_form.h"
#include "my_navigation.h"

#include <QSignalSpy>
#include <QTest>

using devserver::RecordedRequest;
using devserver::Response;

namespace {
const QString password = QStringLiteral("Florian-112");

int signInRequests(devserver::DevServer &server)
{
    int count = 0;
    for (const RecordedRequest &request : server.requests())
        count += request.path.startsWith(QStringLiteral("authentication")) ? 1 : 0;
    return count;
}

QStringList labels(const QVariantList &entries)
{
    QStringList list;
    for (const QVariant &entry : entries)
        list << entry.toMap().value(QStringLiteral("label")).toString();
    return list;
}
}  // namespace

class TestShell : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestServer> m_server;
    std::shared_ptr<FakeUiPort> m_ui;
    MemoryStore *m_store = nullptr;

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<TestServer>();
    }

    void init()
    {
        m_server->useForClient();
        m_ui = installFakeUiPort();
        m_store = installMemoryStore();
        setCurrentUser(std::nullopt);
        deleteLogMessages();
        m_server->server().setRoute(QStringLiteral("POST"), QStringLiteral("authentication"), {});
        m_server->server().clearRequests();
    }

    void automaticSignIn_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("route");
        // The first permitted module whose page exists, else the logout page.
        QTest::newRow("every module") << QStringLiteral("einsatzleiter") << QStringLiteral("/reports/operations");
        QTest::newRow("personal") << QStringLiteral("personal") << QStringLiteral("/debug");
        QTest::newRow("review") << QStringLiteral("freigabe") << QStringLiteral("/review-operations");
        QTest::newRow("no module") << QStringLiteral("gast") << QStringLiteral("/logout");
    }

    void automaticSignIn()
    {
        QFETCH(QString, username);
        QFETCH(QString, route);
        await(m_store->write(QStringLiteral("username"), username));
        await(m_store->write(QStringLiteral("password"), password));
        LoginFormController form;
        await(form.automaticSignIn());
        QCOMPARE(m_ui->kinds(), UiKinds{UiKind::Replace});
        QCOMPARE(m_ui->calls.first().texts.first(), route);
        QCOMPARE(currentUser()->name.isEmpty(), false);
        QVERIFY(!form.loading());
        QCOMPARE(m_store->values().size(), 2);  // not stored again, nothing else
    }

    void nothingStoredWaitsForTheUser()
    {
        await(m_store->write(QStringLiteral("username"), QStringLiteral("einsatzleiter")));  // no password
        LoginFormController form;
        await(form.automaticSignIn());
        QVERIFY(m_ui->calls.isEmpty());
        QCOMPARE(signInRequests(m_server->server()), 0);

        m_store->setFailing(true);  // an unreadable store is only logged
        await(form.automaticSignIn());
        QVERIFY(m_ui->calls.isEmpty());
        QVERIFY(getLogMessages().startsWith(QStringLiteral("user login 1: ")));
    }

    void typedSignInStoresCredentialsOnce()
    {
        LoginFormController form;
        QSignalSpy loading(&form, &LoginFormController::loadingChanged);
        form.signIn(QStringLiteral("personal"), password);
        form.signIn(QStringLiteral("personal"), password);  // the double press
        QVERIFY(form.loading());
        QTRY_COMPARE(m_ui->callsOf(UiKind::Replace).size(), 1);
        QTRY_VERIFY(!form.loading());
        QCOMPARE(loading.count(), 2);
        QCOMPARE(signInRequests(m_server->server()), 1);
        QCOMPARE(m_ui->calls.first().texts.first(), QStringLiteral("/debug"));
        QCOMPARE(m_store->values().value(QStringLiteral("username")), QStringLiteral("personal"));

        // Empty fields never reach the server (the form's validation shows their messages).
        form.signIn(QString(), password);
        form.signIn(QStringLiteral("personal"), QString());
        QVERIFY(!form.loading());
        QCOMPARE(signInRequests(m_server->server()), 1);
    }

    void failedSignInAlerts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("log");
        QTest::newRow("no token") << QStringLiteral("null") << QStringLiteral("Fehler")
                                  << QStringLiteral("Keine Anmeldung möglich, überprüfen Sie Ihre Zugangsdaten") << QString();
        QTest::newRow("refused") << QStringLiteral("refused") << QStringLiteral("Fehler")
                                 << QStringLiteral("Keine Anmeldung möglich, überprüfen Sie Ihre Zugangsdaten und Netzwerkverbindung")
                                 << QStringLiteral("login 2: HTTP 401");
        QTest::newRow("unreachable") << QStringLiteral("unreachable") << QStringLiteral("Fehler")
                                     << QStringLiteral("Keine Anmeldung möglich, überprüfen Sie Ihre Zugangsdaten und Netzwerkverbindung")
                                     << QStringLiteral("login 2: ");
        QTest::newRow("certificate") << QStringLiteral("tls") << QStringLiteral("Zertifikatfehler")
                                     << QStringLiteral("Es liegt ein Problem mit der Verschlüsselung vor, bitte wenden Sie sich an Ihren Administrator")
                                     << QString();
    }

    void failedSignInAlerts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, log);
        std::unique_ptr<TestServer> stranger;
        if (kind == QStringLiteral("null")) {
            m_server->server().setRoute(QStringLiteral("POST"), QStringLiteral("authentication"), [](const RecordedRequest &) {
                return Response::json(201, QJsonObject{{QStringLiteral("accessToken"), QJsonValue()}});
            });
        } else if (kind == QStringLiteral("unreachable")) {
            qputenv("TORVEL_SERVER_URL", "https://localhost:1/");
        } else if (kind == QStringLiteral("tls")) {
            stranger = std::make_unique<TestServer>();  // trusted: the other server's certificate only
            qputenv("TORVEL_SERVER_URL", stranger->baseUrl().toUtf8());
        }
        LoginFormController form;
        await(form.signInWith(QStringLiteral("einsatzleiter"), kind == QStringLiteral("refused") ? QStringLiteral("falsch") : password, true));

        QCOMPARE(m_ui->kinds(), UiKinds{UiKind::Alert});
        const UiCall alert = m_ui->calls.first();
        QCOMPARE(alert.texts, (QStringList{title, message}));
        QCOMPARE(alert.result.toBool(), false);  // not closable by a tap outside
        QVERIFY(log.isEmpty() ? getLogMessages().isEmpty() : getLogMessages().startsWith(log));
        QVERIFY(!form.loading());
        QVERIFY(!currentUser());
        QVERIFY(m_store->values().isEmpty());
    }

    void drawerEntriesFollowRights_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QStringList>("entries");
        const QString logout = QStringLiteral("Abmelden");
        QTest::newRow("nobody") << QStringList() << QStringList{logout};
        // "Personalerfassung" is not offered while its page is not registered.
        QTest::newRow("personal only") << QStringList{QStringLiteral("mod_personal")}
                                       << QStringList{QStringLiteral("Fehlersuche/Log"), logout};
        QTest::newRow("taskforce after accounting")
            << QStringList{QStringLiteral("mod_taskforce"), QStringLiteral("mod_operations")}
            << QStringList{QStringLiteral("Personalabrechnung"), QStringLiteral("Stab Einsätze"), logout};
        QTest::newRow("every module")
            << QStringList{QStringLiteral("mod_reports"), QStringLiteral("mod_personal"), QStringLiteral("mod_operations"),
                           QStringLiteral("mod_taskforce"), QStringLiteral("mod_review")}
            << QStringList{QStringLiteral("Dokumentation/Bericht"), QStringLiteral("Einsatzfreigabe"),
                           QStringLiteral("Personalabrechnung"), QStringLiteral("Stab Einsätze"), QStringLiteral("Fehlersuche/Log"), logout};
    }

    void drawerEntriesFollowRights()
    {
        QFETCH(QStringList, permissions);
        QFETCH(QStringList, entries);
        if (!permissions.isEmpty()) {
            User user;
            user.name = QStringLiteral("Anna Berger");
            user.permissions = permissions;
            setCurrentUser(user);
        }
        MyNavigationController navigation;
        QCOMPARE(labels(navigation.entries()), entries);
        for (const QVariant &entry : navigation.entries())
            QVERIFY(routeView(entry.toMap().value(QStringLiteral("route")).toString()));
        QCOMPARE(navigation.userName(), permissions.isEmpty() ? QString() : QStringLiteral("Anna Berger"));
        const QVariantMap last = navigation.entries().last().toMap();
        QCOMPARE(last.value(QStringLiteral("route")).toString(), QStringLiteral("/logout"));
        QCOMPARE(last.value(QStringLiteral("icon")).toInt(), 0xF2F5);

        navigation.open(QStringLiteral("/debug"));
        QCOMPARE(m_ui->calls.last().kind, UiKind::Replace);
        QCOMPARE(m_ui->calls.last().texts.first(), QStringLiteral("/debug"));
    }

    void logoutForgetsTheUser()
    {
        LoginFormController form;
        await(form.signInWith(QStringLiteral("einsatzleiter"), password, true));
        QVERIFY(currentUser());
        await(m_store->write(QStringLiteral("department"), QStringLiteral("Wache Nord")));

        LogoutContentController logout;
        await(logout.logoutAndReturn());
        QVERIFY(!currentUser());
        QCOMPARE(m_store->values().keys(), QStringList{QStringLiteral("department")});
        QCOMPARE(m_ui->calls.last().kind, UiKind::Replace);
        QCOMPARE(m_ui->calls.last().texts.first(), QStringLiteral("/main"));

        // The next start shows the empty form: no automatic sign-in.
        m_ui->calls.clear();
        m_server->server().clearRequests();
        LoginFormController nextStart;
        await(nextStart.automaticSignIn());
        QVERIFY(m_ui->calls.isEmpty());
        QCOMPARE(signInRequests(m_server->server()), 0);
    }

    void debugPageShowsAndEmptiesTheLog()
    {
        DebugPageController empty;
        QCOMPARE(empty.text(), QString());

        addLogMessage(QStringLiteral("operations 2"), QStringLiteral("Verbindung abgelehnt"));
        addLogMessage(QStringLiteral("login 2"), QStringLiteral("HTTP 401"));
        DebugPageController page;
        QCOMPARE(page.text(), QStringLiteral("operations 2: Verbindung abgelehnt\nlogin 2: HTTP 401"));
        addLogMessage(QStringLiteral("late"), QStringLiteral("entry"));
        QVERIFY(!page.text().contains(QStringLiteral("late")));  // shown after the next rebuild
        page.refresh();
        QVERIFY(page.text().endsWith(QStringLiteral("late: entry")));

        QSignalSpy changed(&page, &DebugPageController::textChanged);
        page.clear();
        QCOMPARE(page.text(), QString());
        QCOMPARE(changed.count(), 1);
        addLogMessage(QStringLiteral("sync 1"), QStringLiteral("neu"));
        page.refresh();
        QCOMPARE(page.text(), QStringLiteral("sync 1: neu"));
    }
};

QTEST_GUILESS_MAIN(TestShell)
#include "tst_shell.moc"
