#pragma once

// Working without the server. A start whose automatic sign-in could not reach the server opens
// the documentation list with the kept user (user_helper.h) and the app works on its local
// database; requests that need the server fail at once. Meanwhile the sign-in is tried again in
// the background, at once when the platform reports the network back, else after a wait that
// grows from 5 seconds to a minute. When it succeeds the app is online again, and the local
// copies of server operations are synchronised one after the other (a failure is logged and the
// copies are tried again a minute later); then caughtUp tells the pages to fetch as on opening.
// A sign-in the server refuses ends the tries: the banner asks to sign in anew.

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>

class QQmlEngine;
class QJSEngine;

namespace torvel {

class ConnectionState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool offline READ offline NOTIFY changed)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
    // What a page or entry that needs the server says while offline.
    Q_PROPERTY(QString unavailableText READ unavailableText CONSTANT)
public:
    explicit ConnectionState(QObject *parent);
    static ConnectionState *create(QQmlEngine *, QJSEngine *);

    bool offline() const;
    // What the pages show while offline; empty while online.
    QString bannerText() const;
    static QString unavailableText();

    // Works offline from now on and starts trying to sign in again.
    void startOffline();
    // Ends working offline without a sign-in (signing out).
    void stop();

    // One try to sign in again with the stored credentials and, when it succeeds, to catch up;
    // true when the app is online afterwards. Runs once at a time; awaited by tests.
    QCoro::Task<bool> tryAgain();
    // Synchronises every local copy of a server operation, one after the other; true when all
    // of them went through.
    QCoro::Task<bool> catchUp();

    // The wait before the next try, and whether one is due (tests).
    std::chrono::milliseconds nextWait() const;
    bool trying() const { return m_timer.isActive(); }

signals:
    void changed();
    void caughtUp();

private:
    void schedule(std::chrono::milliseconds wait);
    void onNetworkReachable();
    QCoro::Task<void> tryInBackground();

    QTimer m_timer;
    int m_failures = 0;
    bool m_refused = false;
    bool m_running = false;
    bool m_catchingUp = false;
};

// The process-wide instance, made on first use.
ConnectionState &connectionState();

}  // namespace torvel
