/*
 * Starts the server and installs the in-memory store once, then lets reset() bring each test back
 * to the same state. ui() is usable only after the first reset(), which installs the port. Routes
 * made to fail or stall are noted in m_failing so that reset() can undo them.
 */
#include "screen_fixture.h"

#include "clock_helper.h"
#include "connection_state.h"
#include "debug_helper.h"
#include "notifiers.h"

namespace torvel {

void resetGlobalState()
{
    reloadNotifier().finishedReload();
    reloadNotifier().clearOperation();
    imageNotifier().finishedNotification();
    leaderNotifier().setLeader(QString(), QString());
    setCurrentDateTime(std::nullopt);
    qunsetenv("TORVEL_PLATFORM");
    connectionState().stop();
}

namespace {

devserver::DevServerOptions withAssets()
{
    devserver::DevServerOptions options;
    options.assetsDir = QStringLiteral(DEVSERVER_ASSETS);
    return options;
}

}  // namespace

ScreenFixture::ScreenFixture() : m_server(std::make_unique<TestServer>(withAssets()))
{
    m_server->useForClient();
    installMemoryStore();
}

ScreenFixture::~ScreenFixture()
{
    // Runs before the members are destroyed, so the server still exists while the connection state
    // is stopped.
    resetGlobalState();
}

bool ScreenFixture::reset(const QString &user)
{
    for (const auto &[method, path] : std::as_const(m_failing))
        server().setRoute(method, path, {});
    m_failing.clear();
    resetGlobalState();
    m_ui = installFakeUiPort();
    deleteLogMessages();
    const bool signedIn = signInDemoUser(user);
    // Comes after the sign-in, so that its requests don't count among the test's own.
    server().clearRequests();
    return signedIn;
}

void ScreenFixture::failWith500(const QString &method, const QString &path)
{
    m_failing << std::pair(method, path);
    m_server->failWith500(method, path);
}

void ScreenFixture::stall(const QString &method, const QString &path)
{
    m_failing << std::pair(method, path);
    m_server->stall(method, path);
}

}  // namespace torvel
