#pragma once

// The development server started in-process for a test: ephemeral loopback port, fresh
// database, freshly generated certificate.

#include "dev_server.h"
#include "test_certificates.h"

#include "secure_store.h"

#include <memory>

namespace torvel {

using namespace Qt::StringLiterals;

class TestServer {
public:
    // Options other than certificate and key are taken from the argument; the certificate is
    // made for the given host names.
    explicit TestServer(devserver::DevServerOptions options = devserver::DevServerOptions(),
                        const QStringList &hostNames = {u"localhost"_s});
    ~TestServer();

    devserver::DevServer &server() { return *m_server; }
    devserver::DevServer *operator->() { return m_server.get(); }
    QString baseUrl() const { return m_server->baseUrl(); }
    const TestCertificate &certificate() const { return m_certificate; }

    // Points the client at this server: TORVEL_SERVER_URL and TORVEL_CA_FILE, then a fresh
    // network manager so no connection of an earlier trust is reused.
    void useForClient() const;

    // The requests received so far, oldest first, for this path (without the leading "/") or
    // with this method.
    QList<devserver::RecordedRequest> requestsTo(const QString &path) const;
    QList<devserver::RecordedRequest> requestsWith(const QString &method) const;
    // Makes the method on the path fail with status 500 until the route is set again.
    void failWith500(const QString &method, const QString &path);
    // Makes the method on the path take the request and never answer it, until the route is set
    // again: the connection stays open and the client runs into its transfer time-out (shorten it
    // with setTransferTimeout). Other requests are answered meanwhile.
    void stall(const QString &method, const QString &path);

private:
    TestCertificate m_certificate;
    std::unique_ptr<devserver::DevServer> m_server;
};

// The password of every demo user of the development server.
inline const QString demoPassword = u"Florian-112"_s;

// A fresh in-memory credential store as the process-wide secure store.
MemoryStore *installMemoryStore();

// Signs a demo user in for real, without storing the credentials; true when it worked.
bool signInDemoUser(const QString &username = u"einsatzleiter"_s);

}  // namespace torvel
