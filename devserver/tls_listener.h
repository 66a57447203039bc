#pragma once

// The TLS listening socket of the development server. It hands out QSslSocket connections and
// keeps a copy of the decrypted bytes each connection received, so the request target
// ("/path?query") of every request is known exactly as the client wrote it; QUrl, which
// the HTTP layer parses it into, normalises percent-encoding.

#include <QByteArray>
#include <QHash>
#include <QSslConfiguration>
#include <QTcpServer>

#include <optional>

class QTcpSocket;

namespace devserver {

class TlsListener : public QTcpServer {
public:
    TlsListener(const QSslConfiguration &configuration, QObject *parent = nullptr);

    // The request target of the oldest request of this connection not taken yet. Nothing when
    // the bytes received cannot be followed (then the caller falls back to the parsed URL).
    std::optional<QByteArray> takeRequestTarget(QTcpSocket *socket);

protected:
    void incomingConnection(qintptr handle) override;

private:
    QSslConfiguration m_configuration;
    QHash<QTcpSocket *, QByteArray> m_streams;  // received bytes, from the start of the next untaken request
};

}  // namespace devserver
