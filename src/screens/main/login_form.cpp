#include "login_form.h"

#include "debug_helper.h"
#include "errors.h"
#include "user_helper.h"
#include "app_routing.h"
#include "launcher.h"
#include "ui_port.h"
#include "connection_state.h"
#include "plattform_helper.h"

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

struct Alert {
    QString title;
    QString message;
};

const QString errorTitle = u"Fehler"_s;

// The alert of a sign-in that failed with error; any failure but a TLS handshake is logged.
Alert failureAlert(const std::exception_ptr &error)
{
    if (isTlsHandshakeFailure(error)) {
        return {u"Zertifikatfehler"_s,
                u"Es liegt ein Problem mit der Verschlüsselung vor, bitte wenden Sie sich an Ihren Administrator"_s};
    }
    addLogMessage(u"login 2"_s, errorText(error));
    return {errorTitle, u"Keine Anmeldung möglich, überprüfen Sie Ihre Zugangsdaten und Netzwerkverbindung"_s};
}

// The server answered without a user.
Alert refusedAlert()
{
    return {errorTitle, u"Keine Anmeldung möglich, überprüfen Sie Ihre Zugangsdaten"_s};
}

}  // namespace

void LoginFormController::start()
{
    launch(this, automaticSignIn());
}

void LoginFormController::signIn(const QString &username, const QString &password)
{
    if (m_loading || username.isEmpty() || password.isEmpty())
        return;
    launch(this, signInWith(username, password, true));
}

QCoro::Task<void> LoginFormController::automaticSignIn()
{
    PageGuard page(this);
    const std::optional<UserData> data = co_await loadUserData();
    page.check();
    if (!data || !data->username || !data->password)
        co_return;
    co_await signInWith(*data->username, *data->password, false, true);
}

QCoro::Task<bool> LoginFormController::startOffline(QString username, std::exception_ptr failure)
{
    // Only where the local database holds the work, and only when the server could not be
    // reached: a refusal is the server's word on the credentials.
    if (!platformIsMobile() || !isServerUnreachable(failure))
        co_return false;
    const std::optional<User> kept = co_await keptUser(username);
    // The documentation list is the one module that works without the server.
    const std::optional<QString> permission = modulePermission(Routes::reportsOperations);
    if (!kept || !permission || !kept->permissions.contains(*permission) || !routeView(Routes::reportsOperations))
        co_return false;
    addLogMessage(u"login 2"_s, errorText(failure));
    setCurrentUser(kept);
    connectionState().startOffline();
    uiPort().replaceRoute(Routes::reportsOperations);
    co_return true;
}

QCoro::Task<void> LoginFormController::signInWith(QString username, QString password, bool store, bool automatic)
{
    if (m_loading)
        co_return;
    PageGuard page(this);
    setLoading(true);

    const Outcome<std::optional<User>> signedIn = co_await settle(authenticateUser(username, password, store));
    bool done = false;
    if (!signedIn.failure && *signedIn.value) {
        if (automatic)
            co_await keepSignedInUser(username);
        uiPort().replaceRoute(firstOpenableRoute());
        done = true;
    } else if (automatic && signedIn.failure) {
        done = co_await startOffline(username, signedIn.failure);
    }
    if (!done) {
        const Alert alert = signedIn.failure ? failureAlert(signedIn.failure) : refusedAlert();
        co_await uiPort().myAlertDialog(false, alert.title, alert.message);
    }
    page.check();
    setLoading(false);
}

QString LoginFormController::firstOpenableRoute()
{
    // The first permitted module whose page is registered; with every module page in the route
    // table this is initialRoute().
    for (const auto &[route, permission] : availableModules()) {
        // Both tests are needed: if the first module is permitted but has no view and the second
        // has both, the second one's route is returned. When no module passes, the logout page is
        // the target.
        if (userAccessCheck(permission) && routeView(route))
            return route;
    }
    return Routes::logout;
}

void LoginFormController::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

}  // namespace torvel
