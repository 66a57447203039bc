#pragma once

// The login form's behaviour: automatic sign-in with stored credentials, sign-in with what the
// user typed (one at a time), and the three alerts of a failed sign-in.

#include <QCoro/QCoroTask>
#include <QObject>

#include <exception>
#include <QtQml/qqmlregistration.h>

namespace torvel {

class LoginFormController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
public:
    using QObject::QObject;

    bool loading() const { return m_loading; }

    // When the form is created: signs in by itself when credentials are stored.
    Q_INVOKABLE void start();
    // The button or the password field's "done" key, after the form was validated.
    Q_INVOKABLE void signIn(const QString &username, const QString &password);

    // The steps behind start() and signIn(); awaited directly by tests.
    QCoro::Task<void> automaticSignIn();
    // An automatic sign-in that cannot reach the server starts offline with the kept user.
    QCoro::Task<void> signInWith(QString username, QString password, bool store, bool automatic = false);

    // Where a successful sign-in leads.
    static QString firstOpenableRoute();

signals:
    void loadingChanged();

private:
    // Opens the documentation list offline with the user kept for `username`, when the failure
    // says the server could not be reached and such a user is kept; false otherwise.
    QCoro::Task<bool> startOffline(QString username, std::exception_ptr failure);
    void setLoading(bool loading);
    bool m_loading = false;
};

}  // namespace torvel
