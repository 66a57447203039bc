#pragma once

// A client of the development server's tests: QNetworkAccessManager trusting only the
// test certificate, waiting for each answer in the event loop.

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QSslConfiguration>

struct Answer {
    bool finished = false;  // false: no answer within the time-out
    int status = 0;
    QByteArray contentType;  // empty when the header is absent
    QByteArray body;

    QJsonValue json() const;  // the body's object or array
    QJsonObject object() const { return json().toObject(); }
};

class HttpsClient {
public:
    explicit HttpsClient(const QSslCertificate &trusted);

    // url: base address followed by the still encoded path and query.
    Answer send(const QByteArray &method, const QByteArray &url, const QByteArray &body = {}, const QByteArray &token = {},
                int timeoutMs = 10000);

private:
    QSslConfiguration m_ssl;
    QNetworkAccessManager m_network;
};
