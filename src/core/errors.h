#pragma once

// Failures that travel as exceptions through the coroutines. Every one of them has a text
// that callers put into the diagnostic log.

#include <QNetworkReply>
#include <QString>
#include <QVariantMap>

#include <exception>

namespace torvel {

class AppError : public std::exception {
public:
    explicit AppError(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}
    const QString &text() const { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};

// The server answered with an error status. toMap() is the error map with exactly the keys
// "statusCode", "message" (the answer's body) and "url" (the address without query).
class HttpError : public AppError {
public:
    HttpError(int statusCode, QString message, QString url);
    int statusCode() const { return m_statusCode; }
    const QString &message() const { return m_message; }
    const QString &url() const { return m_url; }
    QVariantMap toMap() const;

private:
    int m_statusCode;
    QString m_message;
    QString m_url;
};

// The transfer itself failed: no connection, a stalled transfer, or a TLS handshake failure.
class NetworkError : public AppError {
public:
    NetworkError(QNetworkReply::NetworkError code, QString text, QString url);
    QNetworkReply::NetworkError code() const { return m_code; }
    bool isTlsHandshakeFailure() const { return m_code == QNetworkReply::SslHandshakeFailedError; }
    const QString &url() const { return m_url; }

private:
    QNetworkReply::NetworkError m_code;
    QString m_url;
};

// The app works without its server (it started while the server could not be reached): a
// request is not sent at all. Its text is what the user reads.
class OfflineError : public AppError {
public:
    OfflineError();
};

// An answer or value could not be read: text that is no JSON, a missing key, a wrong type.
class ConversionError : public AppError {
public:
    using AppError::AppError;
};

// The text of whatever an exception_ptr holds, for the diagnostic log.
QString errorText(const std::exception_ptr &error);

// Whether the error is a NetworkError of a failed TLS handshake.
bool isTlsHandshakeFailure(const std::exception_ptr &error);

// Whether the error is an OfflineError: the request was not sent.
bool isOfflineError(const std::exception_ptr &error);

// Whether the error says the server could not be reached: no connection came up (refused, no
// route, no such host, a time-out, a connection closed before an answer), or the app is
// offline (an OfflineError). A TLS handshake that failed is the server's answer, not this.
bool isServerUnreachable(const std::exception_ptr &error);

// Whether the error is the server's answer with this status (an HttpError).
bool isHttpStatus(const std::exception_ptr &error, int statusCode);
// Whether the error is the server's answer with an error status of any kind (an HttpError).
bool isHttpError(const std::exception_ptr &error);

}  // namespace torvel
