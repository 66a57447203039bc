#pragma once

// Development operations server: a real HTTPS peer for demos and tests.
// It shares no code with the client; it reads the same server contract independently.

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>

namespace devserver {

// One request as the server received it, kept so tests can read back what a client sent.
struct RecordedRequest {
    QString method;                                // "GET", "POST", "PATCH", "DELETE", ...
    QString path;                                  // decoded path without the leading "/", e.g. "operations/abc"
    QByteArray rawQuery;                           // the query exactly as received (still percent-encoded), without "?"
    QList<QPair<QByteArray, QByteArray>> headers;  // as received
    QByteArray body;

    // Value of a header, matched case-insensitively; empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

// An answer of a route override.
struct Response {
    int status = 200;
    QByteArray contentType = "application/json";  // sent as the Content-Type header unless empty
    QByteArray body;
    bool stall = false;  // true: never answer (the connection stays open)
    int delayMs = 0;     // answer only this many milliseconds later

    static Response json(int status, const QJsonValue &value);
    // An answer with these exact bytes.
    static Response bytes(int status, QByteArray body, QByteArray contentType = "application/json");
};

struct DevServerOptions {
    QString databaseFile;         // SQLite file; empty: a fresh temporary file owned by the server
    QString usersFile;            // directory of users (JSON); empty: the built-in demo users
    QString assetsDir;            // folder served under "assets/"; empty: no assets
    QSslCertificate certificate;  // the server's certificate (loopback)
    QSslKey privateKey;
    int tokenLifetimeSeconds = 3600;
    QByteArray signingKey;  // key of the token signatures; empty: random, made at start
    bool demo = false;      // seed the demo brigade's data
    QDateTime demoTime;     // the moment the demo's dates are relative to; invalid: now
};

class DevServer : public QObject {
    Q_OBJECT
public:
    explicit DevServer(DevServerOptions options, QObject *parent = nullptr);
    ~DevServer() override;

    // Listens on loopback; port 0 picks a free one. Returns the port, 0 on failure. Also after
    // stopListening(): the same records, users, certificate and signing key (tokens handed out
    // before stay valid).
    quint16 listen(quint16 port = 0);
    // Closes the listening socket and drops every open connection, a request waiting for its
    // answer included: new connections are refused until listen() is called again. Not from
    // inside a route handler.
    void stopListening();
    bool isListening() const;
    quint16 port() const;     // the port listened on last (also after stopListening()); 0 before
    QString baseUrl() const;  // "https://localhost:<port>/"
    // Why the server cannot serve (database, users file, certificate, listening); empty when fine.
    QString errorString() const;

    // Requests received so far, oldest first.
    QList<RecordedRequest> requests() const;
    std::optional<RecordedRequest> lastRequest() const;
    void clearRequests();

    void setTokenLifetime(int seconds);

    // Direct access to the stored records (seeding and checking in tests).
    void putRecord(const QString &collection, const QJsonObject &record);  // insert or replace by "id"
    std::optional<QJsonObject> record(const QString &collection, const QString &id) const;
    QList<QJsonObject> records(const QString &collection) const;
    void removeRecords(const QString &collection);

    // An answer for one method and path (without leading "/"), checked before everything else;
    // an empty handler removes the override.
    // A trailing "/" on either side is ignored, so "operations" also matches "operations/".
    using Handler = std::function<Response(const RecordedRequest &)>;
    void setRoute(const QString &method, const QString &path, Handler handler);

    // Resource-specific behaviour: changes a record before GET answers it (one record or list element).
    // Hooks run in the order they were added, after the server's own ones (the lists embedded
    // in an operation) and before the answer is shaped (byte fields as Buffer objects, counts
    // as text). Records embedded in an operation pass their own collection's hooks with an
    // empty query.
    using ReadHook = std::function<void(QJsonObject &record, const QUrlQuery &query)>;
    void addReadHook(const QString &collection, ReadHook hook);

    // The collections the server keeps, and those of them that answer a list read with a
    // plain JSON array instead of a page object.
    static QStringList collections();
    static bool answersPlainArray(const QString &collection);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace devserver
