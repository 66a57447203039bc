#pragma once

// What every page test stands on: the development server in-process with the client pointed at
// it (serving the demo's assets, the certificate template among them), the in-memory secure store, the scripted UI port and a
// signed-in demo user. reset() (from a test's init()) gives each test function the same start: a fresh fake port, an empty
// diagnostic log, the user signed in anew, every global notifier, the clock and the platform switch back to their defaults, and
// every route a test made fail or stall served normally again.

#include "fake_ui_port.h"
#include "test_server.h"

#include <memory>

namespace torvel {

class ScreenFixture {
public:
    ScreenFixture();
    ~ScreenFixture();

    // Returns false when the sign-in failed.
    [[nodiscard]] bool reset(const QString &user = u"einsatzleiter"_s);

    TestServer &testServer() { return *m_server; }
    devserver::DevServer &server() { return m_server->server(); }
    FakeUiPort &ui() { return *m_ui; }
    const std::shared_ptr<FakeUiPort> &uiPort() const { return m_ui; }

    // Makes the method on the path fail with status 500 until the next reset().
    void failWith500(const QString &method, const QString &path);
    // Makes the method on the path never answer until the next reset() (TestServer::stall).
    void stall(const QString &method, const QString &path);

private:
    std::unique_ptr<TestServer> m_server;
    std::shared_ptr<FakeUiPort> m_ui;
    QList<std::pair<QString, QString>> m_failing;  // routes that fail or stall
};

// The notifiers, the clock and the platform switch as a fresh application has them.
void resetGlobalState();

}  // namespace torvel
