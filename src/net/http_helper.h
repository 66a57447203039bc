#pragma once

// Every exchange with the operations server: resource addresses, the request itself with its
// headers, token renewal, query and body encoding, answer decoding and the error map.

#include "errors.h"
#include "json_params.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QIODevice;
class QNetworkAccessManager;

namespace torvel {

enum class HttpType { get, post, patch, delete_ };

enum class URLType {
    login,
    openOperations,
    operations,
    operationLogs,
    operationLogEntries,
    operationFiles,
    operationDocuments,
    operationReports,
    departments,
    organisations,
    engines,
    materials,
    subcases,
    operationEngines,
    operationPersonal,
    operationMessages,
    operationStrips,
    operationAddresses,
    operationOrganisations,
    operationMaterials,
    personal,
    personalDepartments,
    personalKeys,
    assets,
    taskforceMessages,
    taskforceReporters,
};

QString toString(HttpType type);  // "HttpType.get", ..., "HttpType.delete"
QString toString(URLType type);   // "URLType.login", ...
const QList<URLType> &allUrlTypes();

// The path segment of a resource ("operation-externals" for operationOrganisations).
QString serverUrlExtension(URLType type);

// The server's base address, ending in "/": TORVEL_SERVER_URL when set, else the compiled-in
// address of iOS builds or of every other platform.
QString serverBaseUrl();

// The collection address: base address, path segment, "/". A record's address appends its id.
QString serverUrl(URLType type);
// A record's address: the collection address and the id as one path segment, every character
// but letters, digits, "-", "_" and "~" percent-encoded ("." too), so that an id such as
// "../operations/x" or "a?b" cannot reach another address.
QString recordAddress(URLType type, const QString &id);

// The JSON value (a scalar too) of an answer's body, read in the charset its Content-Type names
// (UTF-8 when it names none). Throws ConversionError when the text is no JSON.
QJsonValue decodeAnswer(const QByteArray &body, const QByteArray &contentType);

// Sends one request and completes with the decoded JSON answer. GET parameters go into the query
// (replacing one already in the address); the other methods send them as JSON body. Fails with
// HttpError for a status outside 200..299, NetworkError when the transfer fails or stalls, and
// ConversionError when the answer is no JSON. The sign-in itself passes isAuthCall.
QCoro::Task<QJsonValue> httpRequest(QString url, std::optional<JsonParams> params = std::nullopt, HttpType type = HttpType::get,
                                    bool isAuthCall = false);

// An answer with the byte field under one key read straight from its text.
struct BytesAnswer {
    QJsonValue value;                 // the answer, the field's values there an empty list
    std::optional<QByteArray> bytes;  // the field's bytes when it held {"data": [byte values]}
};

// httpRequest for records that carry a byte field of any size (an attachment), without a stall:
// a body with byte fields goes out as it is written from the bytes (never whole in memory), and
// the answer is read on a worker thread while the caller waits, the field's bytes straight from
// the text (json_bytes::takeByteField), never as a JSON value per byte. With keepBytes false the
// bytes are only checked, and bytesKey is left out of value. Fails as httpRequest does; a
// field of bad byte values fails with ConversionError.
QCoro::Task<BytesAnswer> httpRequestWithBytes(QString url, QString bytesKey, bool keepBytes,
                                              std::optional<JsonParams> params = std::nullopt, HttpType type = HttpType::get);

// A body with byte fields as httpRequest sends it: a device that writes the text as it is read,
// the same text as params.toJson(), with its size, and seekable (a request sent again reads it
// from the start).
std::unique_ptr<QIODevice> jsonBodyDevice(const JsonParams &params);

// The employer-certificate template from the server's assets, without token and expiry check.
QCoro::Task<QByteArray> httpStaticFile();

// The certificate trust of every connection. TORVEL_CA_FILE (a PEM file) or, on iOS builds,
// the certificate compiled in under assets/ssl/<host>.pem is the only trust anchor; elsewhere
// the platform's default trust applies. The host name is always checked.
class MyHttpOverrides {
public:
    explicit MyHttpOverrides(std::optional<QList<QSslCertificate>> anchors);
    static MyHttpOverrides fromEnvironment();

    QSslConfiguration sslConfiguration() const;
    bool hasOwnAnchors() const { return m_anchors.has_value(); }
    std::shared_ptr<QNetworkAccessManager> createHttpClient() const;

private:
    std::optional<QList<QSslCertificate>> m_anchors;  // nullopt: the platform's default trust
};

// Installs the trust of the environment and the build (at start-up, before the first request).
// Without an anchor of its own nothing is done: the TLS backend then loads with the first
// request rather than at start-up.
void installTrustAnchor();

// Drops the network manager and its kept-alive connections and reads the trust again (tests).
void resetNetworkAccess();

// A transfer that receives nothing for this long fails as a network error (default 60 s).
void setTransferTimeout(std::chrono::milliseconds timeout);

}  // namespace torvel
