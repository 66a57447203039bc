#include "test_server.h"

#include "await.h"

#include "http_helper.h"
#include "user_helper.h"

namespace torvel {

TestServer::TestServer(devserver::DevServerOptions options, const QStringList &hostNames)
    : m_certificate(generateTestCertificate(hostNames))
{
    options.certificate = m_certificate.certificate;
    options.privateKey = m_certificate.privateKey;
    m_server = std::make_unique<devserver::DevServer>(std::move(options));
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
    MemoryStore *installed = store.get();
    setSecureStore(std::move(store));
    return installed;
}

bool signInDemoUser(const QString &username)
{
    return await(authenticateUser(username, demoPassword, false)).has_value();
}

}  // namespace torvel
