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
#include "connection_state.h"
#include "errors.h"

#include <QSignalSpy>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

using devserver::RecordedRequest;
using devserver::Response;

namespace {
// The one password behind every sign-in these tests expect to succeed; the refused cases pass a
// different string instead.
const QString password = u"Florian-112"_s;

// Counts the recorded requests whose path begins with "authentication", since the last
// clearRequests(). Recorded paths carry no leading slash, so a prefix with one would match nothing
// and the checks for 0 would pass for the wrong reason.
int signInRequests(devserver::DevServer &server)
{
    int count = 0;
    for (const RecordedRequest &request : server.requests())
        count += request.path.startsWith(u"authentication"_s) ? 1 : 0;
    return count;
}

// Keeps the order of the entries, so comparing the result checks the drawer's order as well as its
// content. An entry without a label gives an empty string instead of being skipped and shows up as
// a difference.
QStringList labels(const QVariantList &entries)
{
    QStringList list;
    for (const QVariant &entry : entries)
        list << entry.toMap().value(u"label"_s).toString();
    return list;
}
}  // namespace

// Each test drives a controller, then compares what it left behind: calls on the fake port, values
// in the memory store, requests at the server, log messages and the current user. Much of that
// state is shared by the whole process, so init() resets it and the tests don't depend on each
// other's order. Within a test, the calls are cleared between phases so that first() means the
// phase under test.
class TestShell : public QObject {
    Q_OBJECT

private:
    // One server for the whole run. Its routes and recorded requests outlive a single test, which
    // is why init() resets both.
    std::unique_ptr<TestServer> m_server;
    std::shared_ptr<FakeUiPort> m_ui;
    // Not owned here: nothing in this class deletes it, and init() sets it anew before each test.
    MemoryStore *m_store = nullptr;

private slots:
    void initTestCase() { m_server = std::make_unique<TestServer>(); }

    // Qt Test runs this before each test function and again before each data row, so rows start
    // from the same state too.
    void init()
    {
        // Repeated each time because several tests point TORVEL_SERVER_URL at another address and
        // leave it there.
        m_server->useForClient();
        m_ui = installFakeUiPort();
        m_store = installMemoryStore();
        // The current user is global; the "nobody" row of the drawer test relies on there being
        // none.
        setCurrentUser(std::nullopt);
        // failedSignInAlerts compares the start of the log, or expects it empty, so messages of an
        // earlier test would break it.
        deleteLogMessages();
        // Takes back the handler the "no token" row installs; with it still in place, later
        // sign-ins would get no token either.
        m_server->server().setRoute(u"POST"_s, u"authentication"_s, {});
        m_server->server().clearRequests();
    }

    void automaticSignIn_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("route");
        // The first permitted module whose page exists, else the logout page.
        QTest::newRow("every module") << u"einsatzleiter"_s << u"/reports/operations"_s;
        QTest::newRow("personal") << u"personal"_s << u"/personal/operations"_s;
        QTest::newRow("review") << u"freigabe"_s << u"/review-operations"_s;
        QTest::newRow("staff") << u"stab"_s << u"/taskforce/operations"_s;
        QTest::newRow("no module") << u"gast"_s << u"/logout"_s;
    }

    // Writes both credentials straight into the store, as an earlier sign-in would have left them,
    // so that the automatic one has something to work with.
    void automaticSignIn()
    {
        QFETCH(QString, username);
        QFETCH(QString, route);
        await(m_store->write(u"username"_s, username));
        await(m_store->write(u"password"_s, password));
        LoginFormController form;
        await(form.automaticSignIn());
        // Comparing the whole list of kinds also rules out an additional alert or a second
        // navigation.
        QCOMPARE(m_ui->kinds(), UiKinds{UiKind::Replace});
        QCOMPARE(m_ui->calls.first().texts.first(), route);
        QCOMPARE(currentUser()->name.isEmpty(), false);
        QVERIFY(!form.loading());
        // The credentials not stored again; the user kept beside them for a start offline.
        QCOMPARE(m_store->values().keys(), (QStringList{u"offline user"_s, u"password"_s, u"username"_s}));
        QCOMPARE(m_store->values().value(u"username"_s), username);
        // The kept user is a separate string in the store; the password may stand only under its
        // own key.
        QVERIFY(!m_store->values().value(u"offline user"_s).contains(password));
        QVERIFY(!serverOffline());
    }

    // The automatic sign-in cannot reach the server: with a user kept for the stored user name
    // the documentation list opens offline, without an alert; requests then fail at once, the
    // drawer offers what works offline, and signing out forgets the kept user.
    void offlineStartWithTheKeptUser()
    {
        // The online sign-in has to come first: it fills the store with the credentials and the
        // kept user that the offline start reads.
        LoginFormController typed;
        await(typed.signInWith(u"einsatzleiter"_s, password, true));
        const QString token = currentUser()->accessToken;
        // With the user gone from memory, only the store can bring it back below.
        setCurrentUser(std::nullopt);
        m_ui->calls.clear();
        qputenv("TORVEL_SERVER_URL", "https://localhost:1/");

        LoginFormController form;
        await(form.automaticSignIn());
        QCOMPARE(m_ui->kinds(), UiKinds{UiKind::Replace});
        QCOMPARE(m_ui->calls.first().texts.first(), u"/reports/operations"_s);
        QCOMPARE(currentUser()->name, u"Anna Berger"_s);
        QVERIFY(currentUser()->permissions.contains(u"mod_reports"_s));
        // The kept user comes back without a token. The second half also guards the setup: an
        // empty string contains an empty string, so it fails if the first sign-in had given no
        // token.
        QVERIFY(currentUser()->accessToken.isEmpty() && !currentUser()->accessToken.contains(token));
        QVERIFY(serverOffline());
        QCOMPARE(ConnectionState::create(nullptr, nullptr)->bannerText(), u"Offline – Änderungen werden lokal gespeichert"_s);
        QVERIFY(connectionState().trying());
        // The failed attempt is still logged, although the user sees no alert.
        QVERIFY(getLogMessages().startsWith(u"login 2: "_s));

        // Requests stay on the device.
        m_server->useForClient();
        // The server is reachable again on purpose: the exception and the empty request list then
        // show that the request was stopped on the device, not that it failed at a dead address.
        m_server->server().clearRequests();
        AWAIT_THROWS(OfflineError, httpRequest(serverUrl(URLType::operations)), offline);
        QCOMPARE(offline->text(), u"Ohne Verbindung zum Server nicht verfügbar"_s);
        QVERIFY(m_server->server().requests().isEmpty());

        MyNavigationController drawer;
        QStringList available;
        QStringList unavailable;
        // The conditional picks the list the label is appended to, so both lists keep the drawer's
        // order.
        for (const QVariant &entry : drawer.entries())
            (entry.toMap().value(u"available"_s).toBool() ? available : unavailable) << entry.toMap().value(u"label"_s).toString();
        QCOMPARE(available, (QStringList{u"Dokumentation/Bericht"_s, u"Fehlersuche/Log"_s, u"Abmelden"_s}));
        QCOMPARE(unavailable,
                 (QStringList{u"Personalerfassung"_s, u"Einsatzfreigabe"_s, u"Personalabrechnung"_s, u"Stab Einsätze"_s}));
        m_ui->calls.clear();
        // An entry that needs the server stays listed, but opening it must cause no call on the
        // port at all.
        drawer.open(u"/personal/operations"_s);
        QVERIFY(m_ui->calls.isEmpty());

        LogoutContentController logout;
        // Signing out also ends the offline state and the attempts to reconnect. The store ends up
        // empty because this test put nothing in it beyond what the sign-in wrote.
        await(logout.logoutAndReturn());
        QVERIFY(!serverOffline());
        QVERIFY(!connectionState().trying());
        QVERIFY(m_store->values().isEmpty());
        QVERIFY(ConnectionState::create(nullptr, nullptr)->bannerText().isEmpty());
    }

    // No offline start: the server refused the stored credentials, no user is kept, the kept user
    // is another one's, the kept user cannot use the documentation list, the TLS handshake
    // failed. The login form alerts as without an offline start.
    void noOfflineStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("refused") << u"refused"_s << u"Fehler"_s;
        QTest::newRow("nothing kept") << u"nothing kept"_s << u"Fehler"_s;
        QTest::newRow("another user kept") << u"another user"_s << u"Fehler"_s;
        QTest::newRow("no documentation") << u"personal"_s << u"Fehler"_s;
        QTest::newRow("certificate") << u"tls"_s << u"Zertifikatfehler"_s;
        // Without a local database there is nothing to work on.
        QTest::newRow("windows") << u"windows"_s << u"Fehler"_s;
    }

    // Every row begins with a successful online sign-in, which leaves a complete store, and then
    // spoils one condition, so the alert can be traced to that condition alone.
    void noOfflineStart()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        LoginFormController typed;
        await(typed.signInWith(kind == u"personal"_s ? u"personal"_s : u"einsatzleiter"_s, password, true));
        // Only the kept user goes; the credentials stay, so the automatic sign-in is still
        // attempted.
        if (kind == u"nothing kept"_s)
            await(m_store->remove(u"offline user"_s));
        // The kept user is still "einsatzleiter", so it no longer fits the stored user name.
        if (kind == u"another user"_s)
            await(m_store->write(u"username"_s, u"freigabe"_s));
        if (kind == u"refused"_s)
            await(m_store->write(u"password"_s, u"veraltet"_s));
        // Declared outside the branch so that the second server lives until the sign-in has
        // finished.
        std::unique_ptr<TestServer> stranger;
        if (kind == u"tls"_s) {
            stranger = std::make_unique<TestServer>();  // trusted: the other server's certificate only
            qputenv("TORVEL_SERVER_URL", stranger->baseUrl().toUtf8());
        } else if (kind != u"refused"_s) {
            // The "refused" row is left out because there the refusal has to come from a server
            // that answers.
            qputenv("TORVEL_SERVER_URL", "https://localhost:1/");
        }
        // Set only after the first sign-in, so that it affects just the automatic start.
        if (kind == u"windows"_s)
            qputenv("TORVEL_PLATFORM", "windows");
        setCurrentUser(std::nullopt);
        m_ui->calls.clear();

        LoginFormController form;
        await(form.automaticSignIn());
        // Comes before the checks because a failing QCOMPARE returns from the function at once and
        // would leave the variable set for the tests that follow.
        qunsetenv("TORVEL_PLATFORM");
        QCOMPARE(m_ui->kinds(), UiKinds{UiKind::Alert});
        QCOMPARE(m_ui->calls.first().texts.first(), title);
        QVERIFY(!serverOffline());
        QVERIFY(!connectionState().trying());
        QVERIFY(!currentUser());
    }

    void nothingStoredWaitsForTheUser()
    {
        await(m_store->write(u"username"_s, u"einsatzleiter"_s));  // no password
        LoginFormController form;
        await(form.automaticSignIn());
        QVERIFY(m_ui->calls.isEmpty());
        // An incomplete pair of credentials ends the attempt before any request is sent.
        QCOMPARE(signInRequests(m_server->server()), 0);

        m_store->setFailing(true);  // an unreadable store is only logged
        await(form.automaticSignIn());
        QVERIFY(m_ui->calls.isEmpty());
        QVERIFY(getLogMessages().startsWith(u"user login 1: "_s));
    }

    void typedSignInStoresCredentialsOnce()
    {
        LoginFormController form;
        QSignalSpy loading(&form, &LoginFormController::loadingChanged);
        // signIn() returns while the request is still running, so the second call arrives during
        // the first and has to be dropped.
        form.signIn(u"personal"_s, password);
        form.signIn(u"personal"_s, password);  // the double press
        QVERIFY(form.loading());
        QTRY_COMPARE(m_ui->callsOf(UiKind::Replace).size(), 1);
        // Waited for separately, since loading may end only after the page has been replaced.
        QTRY_VERIFY(!form.loading());
        // One change to true and one back to false; a second sign-in that got through would raise
        // the count.
        QCOMPARE(loading.count(), 2);
        QCOMPARE(signInRequests(m_server->server()), 1);
        QCOMPARE(m_ui->calls.first().texts.first(), u"/personal/operations"_s);
        QCOMPARE(m_store->values().value(u"username"_s), u"personal"_s);

        // Empty fields never reach the server (the form's validation shows their messages).
        form.signIn(QString(), password);
        form.signIn(u"personal"_s, QString());
        QVERIFY(!form.loading());
        QCOMPARE(signInRequests(m_server->server()), 1);
    }

    void failedSignInAlerts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("log");
        // An empty log column means that nothing may be logged; a filled one is compared only with
        // the start of the log.
        QTest::newRow("no token") << u"null"_s << u"Fehler"_s << u"Keine Anmeldung möglich, überprüfen Sie Ihre Zugangsdaten"_s
                                  << QString();
        QTest::newRow("refused") << u"refused"_s << u"Fehler"_s
                                 << u"Keine Anmeldung möglich, überprüfen Sie Ihre Zugangsdaten und Netzwerkverbindung"_s
                                 << u"login 2: HTTP 401"_s;
        QTest::newRow("unreachable") << u"unreachable"_s << u"Fehler"_s
                                     << u"Keine Anmeldung möglich, überprüfen Sie Ihre Zugangsdaten und Netzwerkverbindung"_s
                                     << u"login 2: "_s;
        QTest::newRow("certificate")
            << u"tls"_s << u"Zertifikatfehler"_s
            << u"Es liegt ein Problem mit der Verschlüsselung vor, bitte wenden Sie sich an Ihren Administrator"_s << QString();
    }

    void failedSignInAlerts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, log);
        std::unique_ptr<TestServer> stranger;
        if (kind == u"null"_s) {
            // The reply succeeds as HTTP but carries a null token, so the failure has to be
            // noticed from the content, not from the status.
            m_server->server().setRoute(u"POST"_s, u"authentication"_s, [](const RecordedRequest &) {
                return Response::json(201, QJsonObject{{u"accessToken"_s, QJsonValue()}});
            });
        } else if (kind == u"unreachable"_s) {
            qputenv("TORVEL_SERVER_URL", "https://localhost:1/");
        } else if (kind == u"tls"_s) {
            stranger = std::make_unique<TestServer>();  // trusted: the other server's certificate only
            qputenv("TORVEL_SERVER_URL", stranger->baseUrl().toUtf8());
        }
        LoginFormController form;
        await(form.signInWith(u"einsatzleiter"_s, kind == u"refused"_s ? u"falsch"_s : password, true));

        QCOMPARE(m_ui->kinds(), UiKinds{UiKind::Alert});
        const UiCall alert = m_ui->calls.first();
        QCOMPARE(alert.texts, (QStringList{title, message}));
        QCOMPARE(alert.result.toBool(), false);  // not closable by a tap outside
        // Every string starts with the empty string, so rows without an expected message need the
        // separate check that the log is empty.
        QVERIFY(log.isEmpty() ? getLogMessages().isEmpty() : getLogMessages().startsWith(log));
        QVERIFY(!form.loading());
        QVERIFY(!currentUser());
        // Neither the typed credentials nor a user to keep may be stored after a failure.
        QVERIFY(m_store->values().isEmpty());
    }

    void drawerEntriesFollowRights_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QStringList>("entries");
        const QString logout = u"Abmelden"_s;
        QTest::newRow("nobody") << QStringList() << QStringList{logout};
        QTest::newRow("personal only") << QStringList{u"mod_personal"_s}
                                       << QStringList{u"Personalerfassung"_s, u"Fehlersuche/Log"_s, logout};
        // The rights are given in the opposite order to the expected entries: the drawer's order
        // is fixed and doesn't follow the permission list.
        QTest::newRow("taskforce after accounting") << QStringList{u"mod_taskforce"_s, u"mod_operations"_s}
                                                    << QStringList{u"Personalabrechnung"_s, u"Stab Einsätze"_s, logout};
        QTest::newRow("every module") << QStringList{u"mod_reports"_s, u"mod_personal"_s, u"mod_operations"_s, u"mod_taskforce"_s,
                                                     u"mod_review"_s}
                                      << QStringList{u"Dokumentation/Bericht"_s,
                                                     u"Personalerfassung"_s,
                                                     u"Einsatzfreigabe"_s,
                                                     u"Personalabrechnung"_s,
                                                     u"Stab Einsätze"_s,
                                                     u"Fehlersuche/Log"_s,
                                                     logout};
    }

    void drawerEntriesFollowRights()
    {
        QFETCH(QStringList, permissions);
        QFETCH(QStringList, entries);
        // The "nobody" row sets no user at all, which differs from a user with an empty permission
        // list.
        if (!permissions.isEmpty()) {
            User user;
            user.name = u"Anna Berger"_s;
            user.permissions = permissions;
            setCurrentUser(user);
        }
        MyNavigationController navigation;
        QCOMPARE(labels(navigation.entries()), entries);
        // Each route offered must lead to an existing view, or the entry would open nothing.
        for (const QVariant &entry : navigation.entries())
            QVERIFY(routeView(entry.toMap().value(u"route"_s).toString()));
        QCOMPARE(navigation.userName(), permissions.isEmpty() ? QString() : u"Anna Berger"_s);
        const QVariantMap last = navigation.entries().last().toMap();
        QCOMPARE(last.value(u"route"_s).toString(), u"/logout"_s);
        QCOMPARE(last.value(u"icon"_s).toInt(), 0xF2F5);

        navigation.open(u"/debug"_s);
        QCOMPARE(m_ui->calls.last().kind, UiKind::Replace);
        QCOMPARE(m_ui->calls.last().texts.first(), u"/debug"_s);
    }

    void logoutForgetsTheUser()
    {
        LoginFormController form;
        await(form.signInWith(u"einsatzleiter"_s, password, true));
        QVERIFY(currentUser());
        // A value that doesn't belong to the sign-in; it must survive, so logging out can't simply
        // empty the store.
        await(m_store->write(u"department"_s, u"Wache Nord"_s));

        LogoutContentController logout;
        await(logout.logoutAndReturn());
        QVERIFY(!currentUser());
        QCOMPARE(m_store->values().keys(), QStringList{u"department"_s});
        QCOMPARE(m_ui->calls.last().kind, UiKind::Replace);
        QCOMPARE(m_ui->calls.last().texts.first(), u"/main"_s);

        // The next start shows the empty form: no automatic sign-in.
        m_ui->calls.clear();
        m_server->server().clearRequests();
        // A new controller on the same store stands for the next start of the app.
        LoginFormController nextStart;
        await(nextStart.automaticSignIn());
        QVERIFY(m_ui->calls.isEmpty());
        QCOMPARE(signInRequests(m_server->server()), 0);
    }

    void debugPageShowsAndEmptiesTheLog()
    {
        DebugPageController empty;
        QCOMPARE(empty.text(), QString());

        addLogMessage(u"operations 2"_s, u"Verbindung abgelehnt"_s);
        addLogMessage(u"login 2"_s, u"HTTP 401"_s);
        // Built after the messages were added, because the page takes its text from the log when
        // it is created; the oldest message comes first and no line break follows the last.
        DebugPageController page;
        QCOMPARE(page.text(), u"operations 2: Verbindung abgelehnt\nlogin 2: HTTP 401"_s);
        addLogMessage(u"late"_s, u"entry"_s);
        QVERIFY(!page.text().contains(u"late"_s));  // shown after the next rebuild
        page.refresh();
        QVERIFY(page.text().endsWith(u"late: entry"_s));

        // Created after refresh(), so the count covers clear() alone.
        QSignalSpy changed(&page, &DebugPageController::textChanged);
        page.clear();
        QCOMPARE(page.text(), QString());
        QCOMPARE(changed.count(), 1);
        // If clear() had emptied only the page's text, this refresh would bring the three earlier
        // messages back in front of the new one.
        addLogMessage(u"sync 1"_s, u"neu"_s);
        page.refresh();
        QCOMPARE(page.text(), u"sync 1: neu"_s);
    }
};

// Runs with an event loop but without a GUI application, which is enough because the controllers
// talk to the fake port instead of real windows.
QTEST_GUILESS_MAIN(TestShell)
#include "tst_shell.moc"
