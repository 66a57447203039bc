/*
 * Runs the development server inside the test process and points the client code at it.
 * Constructing a TestServer makes a certificate, gives it to the server and starts listening;
 * useForClient then passes the address and the certificate file to the client through the
 * environment, so it has to come before signInDemoUser. The request filters read what the server
 * recorded, and failWith500 and stall replace the handler of a route.
 */
#include "test_server.h"

#include "await.h"

#include "http_helper.h"
#include "user_helper.h"

#include <QJsonObject>

namespace torvel {

TestServer::TestServer(devserver::DevServerOptions options, const QStringList &hostNames)
    : m_certificate(generateTestCertificate(hostNames))
{
    options.certificate = m_certificate.certificate;
    options.privateKey = m_certificate.privateKey;
    m_server = std::make_unique<devserver::DevServer>(std::move(options));
    // Port 0 lets the system pick a free port, so test programs can run side by side; a returned 0
    // means that listening failed.
    if (m_server->listen(0) == 0)
        qFatal("the development server could not listen");
}

TestServer::~TestServer() = default;

void TestServer::useForClient() const
{
    qputenv("TORVEL_SERVER_URL", baseUrl().toUtf8());
    qputenv("TORVEL_CA_FILE", m_certificate.certificateFile.toUtf8());
    resetNetworkAccess();
}

MemoryStore *installMemoryStore()
{
    auto store = std::make_unique<MemoryStore>();
    // Taken before the move, which leaves store empty. The returned pointer does not own the
    // object.
    MemoryStore *installed = store.get();
    setSecureStore(std::move(store));
    return installed;
}

bool signInDemoUser(const QString &username)
{
    return await(authenticateUser(username, demoPassword, false)).has_value();
}

QList<devserver::RecordedRequest> TestServer::requestsTo(const QString &path) const
{
    QList<devserver::RecordedRequest> found;
    for (const devserver::RecordedRequest &request : m_server->requests()) {
        if (request.path == path)
            found << request;
    }
    return found;
}

QList<devserver::RecordedRequest> TestServer::requestsWith(const QString &method) const
{
    QList<devserver::RecordedRequest> found;
    for (const devserver::RecordedRequest &request : m_server->requests()) {
        if (request.method == method)
            found << request;
    }
    return found;
}

void TestServer::failWith500(const QString &method, const QString &path)
{
    m_server->setRoute(method, path, [](const devserver::RecordedRequest &) {
        return devserver::Response::json(500, QJsonObject{{u"message"_s, u"kaputt"_s}});
    });
}

void TestServer::stall(const QString &method, const QString &path)
{
    devserver::Response noAnswer;
    noAnswer.stall = true;
    m_server->setRoute(method, path, [noAnswer](const devserver::RecordedRequest &) { return noAnswer; });
}

}  // namespace torvel
