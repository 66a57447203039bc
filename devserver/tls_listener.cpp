/*
 * Accepts TLS connections and lets the request targets be read back as raw bytes. Each accepted
 * socket's decrypted bytes are copied into m_streams by peeking, and takeRequestTarget cuts one
 * message per call from the front of that copy. It has to be called once for each request, in
 * their order, or the targets shift against the requests.
 */
#include "tls_listener.h"

#include <QSslSocket>

namespace devserver {

namespace {

// Content-Length of a request head; nothing when the body's length cannot be told from it.
std::optional<qsizetype> bodyLength(const QByteArray &head)
{
    // Stays 0 without a Content-Length line: such a request has no body.
    qsizetype length = 0;
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        // Trimming also takes off the "\r" that splitting at "\n" leaves.
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "transfer-encoding")
            return std::nullopt;
        if (name == "content-length") {
            bool ok = false;
            length = value.toLongLong(&ok);
            if (!ok || length < 0)
                return std::nullopt;
        }
    }
    return length;
}

}  // namespace

TlsListener::TlsListener(const QSslConfiguration &configuration, QObject *parent)
    : QTcpServer(parent), m_configuration(configuration)
{
}

void TlsListener::incomingConnection(qintptr handle)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    socket->setSslConfiguration(m_configuration);
    // Connected before the HTTP layer connects its own reader, so this copy sees every byte first.
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { m_streams[socket] += socket->peek(socket->bytesAvailable()); });
    // The hash is keyed by address: a later socket at the same address would otherwise inherit
    // these bytes.
    connect(socket, &QObject::destroyed, this, [this, socket] { m_streams.remove(socket); });
    socket->startServerEncryption();
    addPendingConnection(socket);
}

std::optional<QByteArray> TlsListener::takeRequestTarget(QTcpSocket *socket)
{
    QByteArray &stream = m_streams[socket];
    while (stream.startsWith("\r\n"))
        stream.remove(0, 2);
    const qsizetype lineEnd = stream.indexOf("\r\n");
    const qsizetype headEnd = stream.indexOf("\r\n\r\n");
    const QList<QByteArray> requestLine = stream.left(lineEnd).split(' ');
    const auto length = headEnd < 0 ? std::nullopt : bodyLength(stream.left(headEnd));
    if (lineEnd < 0 || headEnd < 0 || requestLine.size() != 3 || !length) {
        stream.clear();  // lost track of this connection's messages
        return std::nullopt;
    }
    // With headEnd 40 and a length of 5, 49 bytes go: head, blank line and body. What follows is
    // the next request.
    stream.remove(0, qMin(stream.size(), headEnd + 4 + *length));
    return requestLine[1];
}

}  // namespace devserver
