/*
 * Sends a request to the development server and blocks the calling test until the answer or the
 * time-out comes, while the event loop keeps running.
 */
#include "https_client.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QSignalSpy>

QJsonValue Answer::json() const
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // A body that is not JSON ends up here as an empty array.
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

HttpsClient::HttpsClient(const QSslCertificate &trusted) : m_ssl(QSslConfiguration::defaultConfiguration())
{
    // Replaces the default authorities instead of adding to them, so certificates issued by those
    // are refused.
    m_ssl.setCaCertificates({trusted});
}

Answer HttpsClient::send(const QByteArray &method, const QByteArray &url, const QByteArray &body, const QByteArray &token,
                         int timeoutMs)
{
    QNetworkRequest request(QUrl::fromEncoded(url, QUrl::StrictMode));
    request.setSslConfiguration(m_ssl);
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json; charset=utf-8"));
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token);
    QNetworkReply *reply = m_network.sendCustomRequest(request, method, body);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    Answer answer;
    // False after timeoutMs. The fields are still filled with what has arrived, status being 0
    // without a response header, before the request is aborted.
    answer.finished = finished.wait(timeoutMs);
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.contentType = reply->rawHeader("Content-Type");
    answer.body = reply->readAll();
    if (!answer.finished)
        reply->abort();
    reply->deleteLater();
    return answer;
}
