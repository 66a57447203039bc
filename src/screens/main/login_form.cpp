#include "login_form.h"

#include "debug_helper.h"
#include "errors.h"
#include "user_helper.h"
#include "app_routing.h"
#include "launcher.h"
#include "ui_port.h"

#include <QPointer>

void LoginFormController::start()
{
    launch(automaticSignIn());
}

void LoginFormController::signIn(const QString &username, const QString &password)
{
    if (m_loading || username.isEmpty() || password.isEmpty())
        return;
    launch(signInWith(username, password, true));
}

QCoro::Task<void> LoginFormController::automaticSignIn()
{
    QPointer<LoginFormController> self(this);
    const std::optional<UserData> data = co_await loadUserData();
    if (!self || !data || !data->username || !data->password)
        co_return;
    co_await signInWith(*data->username, *data->password, false);
}

QCoro::Task<void> LoginFormController::signInWith(QString username, QString password, bool store)
{
    if (m_loading)
        co_return;
    QPointer<LoginFormController> self(this);
    setLoading(true);

    std::optional<User> user;
    std::exception_ptr failure;
    try {
        user = co_await authenticateUser(username, password, store);
    } catch (...) {
        failure = std::current_exception();
    }

    QString title = QStringLiteral("Fehler");
    QString message;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const NetworkError &error) {
            if (error.isTlsHandshakeFailure()) {
                title = QStringLiteral("Zertifikatfehler");
                message = QStringLiteral("Es liegt ein Problem mit der Verschlüsselung vor, bitte wenden Sie sich an Ihren Administrator");
            }
        } catch (...) {
        }
        if (message.isEmpty()) {
            addLogMessage(QStringLiteral("login 2"), errorText(failure));
            message = QStringLiteral("Keine Anmeldung möglich, überprüfen Sie Ihre Zugangsdaten und Netzwerkverbindung");
        }
    } else if (user) {
        uiPort().replaceRoute(firstOpenableRoute());
    } else {
        message = QStringLiteral("Keine Anmeldung möglich, überprüfen Sie Ihre Zugangsdaten");
    }

    if (!message.isEmpty())
        co_await uiPort().myAlertDialog(false, title, message);
    if (self)
        self->setLoading(false);
}

QString LoginFormController::firstOpenableRoute()
{
    // The first permitted module whose page is registered; with every module page in the route
    // table this is initialRoute().
    for (const auto &[route, permission] : availableModules()) {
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
