#include "connection_state.h"

#include "debug_helper.h"
#include "errors.h"
#include "launcher.h"
#include "local_database_helper.h"
#include "sync_helper.h"
#include "user_helper.h"

#include <QNetworkInformation>
#include <QQmlEngine>

#include <array>

namespace torvel {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The waits between tries while the server cannot be reached.
constexpr std::array<std::chrono::milliseconds, 5> waits{5s, 10s, 20s, 40s, 60s};
// The wait before local copies that failed to go through are tried again.
constexpr std::chrono::milliseconds syncRetry = 60s;

}  // namespace

ConnectionState::ConnectionState(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { launch(this, tryInBackground()); });
    // The platform's word that the network came back, where it has a backend that says so.
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability reachability) {
                    if (reachability == QNetworkInformation::Reachability::Online)
                        onNetworkReachable();
                });
    }
}

ConnectionState *ConnectionState::create(QQmlEngine *, QJSEngine *)
{
    return &connectionState();
}

bool ConnectionState::offline() const
{
    return serverOffline();
}

QString ConnectionState::bannerText() const
{
    if (!serverOffline())
        return QString();
    if (m_refused)
        return u"Offline – Anmeldung vom Server abgelehnt, bitte abmelden und neu anmelden"_s;
    return u"Offline – Änderungen werden lokal gespeichert"_s;
}

QString ConnectionState::unavailableText()
{
    return OfflineError().text();
}

void ConnectionState::startOffline()
{
    setServerOffline(true);
    m_failures = 0;
    m_refused = false;
    schedule(waits.front());
    emit changed();
}

void ConnectionState::stop()
{
    m_timer.stop();
    m_failures = 0;
    m_refused = false;
    setServerOffline(false);
    emit changed();
}

std::chrono::milliseconds ConnectionState::nextWait() const
{
    return waits[std::size_t(std::min<int>(m_failures, int(waits.size()) - 1))];
}

void ConnectionState::schedule(std::chrono::milliseconds wait)
{
    m_timer.start(wait);
}

void ConnectionState::onNetworkReachable()
{
    if (serverOffline() && !m_refused && !m_running)
        launch(this, tryInBackground());
}

QCoro::Task<void> ConnectionState::tryInBackground()
{
    co_await tryAgain();
}

QCoro::Task<bool> ConnectionState::tryAgain()
{
    if (!serverOffline()) {
        // Online already: only local copies left over from a failed catch-up are still due.
        co_await catchUp();
        co_return true;
    }
    if (m_running || m_refused)
        co_return false;
    m_running = true;
    m_timer.stop();
    // The sign-in goes out while the app is offline; every other request stays back.
    const Outcome<bool> outcome = co_await settle(reAuthenticateUser());
    m_running = false;
    const std::exception_ptr failure = outcome.failure;
    if (!outcome.value.value_or(false)) {
        // No connection yet: try again later. Anything else (the credentials refused, gone from
        // the store) will not change by trying.
        if (failure && isServerUnreachable(failure)) {
            ++m_failures;
            schedule(nextWait());
        } else {
            addLogMessage(u"login 2"_s, failure ? errorText(failure) : u"Anmeldung abgelehnt"_s);
            m_refused = true;
            emit changed();
        }
        co_return false;
    }
    m_failures = 0;
    setServerOffline(false);
    emit changed();
    co_await catchUp();
    co_return true;
}

QCoro::Task<bool> ConnectionState::catchUp()
{
    if (m_catchingUp)
        co_return false;
    m_catchingUp = true;
    bool complete = true;
    const std::optional<QList<LocalOperation>> copies = co_await loadLocalOperations();
    if (!copies)
        complete = false;
    for (const LocalOperation &copy : copies.value_or(QList<LocalOperation>())) {
        // An operation made on the device reaches the server only when its user assigns it.
        if (copy.isLocal)
            continue;
        QCoro::Task<std::optional<LocalOperation>> syncing = syncOperationToRemoteServer(copy, SyncBusy::wait);
        const std::optional<std::optional<LocalOperation>> synced = co_await attempt(u"sync 2"_s, std::move(syncing));
        complete = complete && synced.has_value();
    }
    m_catchingUp = false;
    if (!complete)
        schedule(syncRetry);
    emit caughtUp();
    co_return complete;
}

ConnectionState &connectionState()
{
    // One instance for C++ and QML; QML must not take ownership of it.
    static ConnectionState *state = [] {
        auto *created = new ConnectionState(nullptr);
        QQmlEngine::setObjectOwnership(created, QQmlEngine::CppOwnership);
        return created;
    }();
    return *state;
}

}  // namespace torvel
