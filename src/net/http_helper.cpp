#include "http_helper.h"

#include "json_bytes.h"
#include "plattform_helper.h"
#include "token_source.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

struct UrlTypeInfo {
    URLType type;
    const char *name;
    const char *segment;
};

// The single source for names, path segments and allUrlTypes. The two texts can differ, as with
// operationOrganisations and "operation-externals", so a segment cannot be derived from the name.
constexpr UrlTypeInfo urlTypes[] = {
    {URLType::login, "login", "authentication"},
    {URLType::openOperations, "openOperations", "open-operations"},
    {URLType::operations, "operations", "operations"},
    {URLType::operationLogs, "operationLogs", "operation-logs"},
    {URLType::operationLogEntries, "operationLogEntries", "operation-log-entries"},
    {URLType::operationFiles, "operationFiles", "operation-files"},
    {URLType::operationDocuments, "operationDocuments", "operation-documents"},
    {URLType::operationReports, "operationReports", "operation-reports"},
    {URLType::departments, "departments", "departments"},
    {URLType::organisations, "organisations", "organisations"},
    {URLType::engines, "engines", "engines"},
    {URLType::materials, "materials", "materials"},
    {URLType::subcases, "subcases", "subcases"},
    {URLType::operationEngines, "operationEngines", "operation-engines"},
    {URLType::operationPersonal, "operationPersonal", "operation-personal"},
    {URLType::operationMessages, "operationMessages", "operation-messages"},
    {URLType::operationStrips, "operationStrips", "operation-strips"},
    {URLType::operationAddresses, "operationAddresses", "operation-addresses"},
    {URLType::operationOrganisations, "operationOrganisations", "operation-externals"},
    {URLType::operationMaterials, "operationMaterials", "operation-materials"},
    {URLType::personal, "personal", "personal"},
    {URLType::personalDepartments, "personalDepartments", "personal-departments"},
    {URLType::personalKeys, "personalKeys", "personal-keys"},
    {URLType::assets, "assets", "assets"},
    {URLType::taskforceMessages, "taskforceMessages", "taskforce-messages"},
    {URLType::taskforceReporters, "taskforceReporters", "taskforce-reporters"},
};

const UrlTypeInfo &info(URLType type)
{
    for (const UrlTypeInfo &entry : urlTypes) {
        if (entry.type == type)
            return entry;
    }
    // Reached only when a URLType has no row in the table, which is undefined behaviour; a new
    // enumerator therefore needs its row at the same time.
    Q_UNREACHABLE();
}

const QString certificateTemplate = u"template_personal_certificate.pdf"_s;

// Holds the limit, 60 seconds at first. makeRequest reads it for each request, so a change does
// not touch requests already built.
std::chrono::milliseconds &transferTimeout()
{
    static std::chrono::milliseconds timeout{60000};
    return timeout;
}

// Both members start empty and are filled on demand by httpOverrides and networkManager.
struct NetworkAccess {
    std::optional<MyHttpOverrides> overrides;
    std::shared_ptr<QNetworkAccessManager> manager;
};

NetworkAccess &networkAccess()
{
    static NetworkAccess access;
    return access;
}

// The environment is read on the first call after a reset and then remembered. The returned
// reference ends with resetNetworkAccess, so it must not be kept across one.
const MyHttpOverrides &httpOverrides()
{
    NetworkAccess &access = networkAccess();
    if (!access.overrides)
        access.overrides = MyHttpOverrides::fromEnvironment();
    return *access.overrides;
}

// Returns a shared owner, not a bare pointer, so a caller can outlast a reset. The cleanup routine
// is registered once, however many managers follow.
std::shared_ptr<QNetworkAccessManager> networkManager()
{
    NetworkAccess &access = networkAccess();
    if (!access.manager) {
        access.manager = httpOverrides().createHttpClient();
        // The manager must go before the application object does, not at static destruction.
        static const bool cleanupRegistered = (qAddPostRoutine(resetNetworkAccess), true);
        Q_UNUSED(cleanupRegistered);
    }
    return access.manager;
}

QNetworkRequest makeRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(httpOverrides().sslConfiguration());
    // Redirects are not followed: a 302 comes back as an ordinary answer and its status makes the
    // callers throw HttpError.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(transferTimeout().count()));
    return request;
}

// A body with byte fields in the pieces JsonParams::toJsonPieces gives, with its length.
struct BodyPlan {
    QList<QByteArray> pieces;
    qint64 length = 0;
};

BodyPlan planBody(const JsonParams &params)
{
    BodyPlan plan;
    plan.pieces = params.toJsonPieces();
    for (qsizetype i = 0; i < plan.pieces.size(); ++i)
        plan.length += i % 2 ? json_bytes::byteValuesLength(plan.pieces[i]) : plan.pieces[i].size();
    return plan;
}

// The JSON text of a body with byte fields, written as it is read: the network layer reads a
// few kilobytes at a time, so the text of an attachment (3.6 times its size) is never whole in
// memory. The same text as JsonParams::toJson.
class JsonBodyDevice : public QIODevice {
public:
    explicit JsonBodyDevice(BodyPlan plan) : m_plan(std::move(plan)) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_plan.length; }

    bool seek(qint64 position) override
    {
        if (position < 0 || position > m_plan.length)
            return false;
        if (position < m_position)
            restart();
        char skipped[4096];
        while (m_position < position) {
            const qint64 read = produce(skipped, std::min<qint64>(sizeof skipped, position - m_position));
            if (read <= 0)
                return false;
        }
        return QIODevice::seek(position);
    }

    bool reset() override { return seek(0); }

protected:
    qint64 readData(char *data, qint64 maxSize) override { return produce(data, maxSize); }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    void restart()
    {
        m_piece = 0;
        m_offset = 0;
        m_opened = false;
        m_pendingLength = m_pendingAt = 0;
        m_position = 0;
    }

    void setPending(const char *text, int length)
    {
        std::memcpy(m_pending, text, length);
        m_pendingLength = length;
        m_pendingAt = 0;
    }

    qint64 produce(char *data, qint64 maxSize)
    {
        qint64 written = 0;
        while (written < maxSize) {
            if (m_pendingAt < m_pendingLength) {
                const qint64 count = std::min<qint64>(m_pendingLength - m_pendingAt, maxSize - written);
                std::memcpy(data + written, m_pending + m_pendingAt, count);
                m_pendingAt += int(count);
                written += count;
                continue;
            }
            if (m_piece >= m_plan.pieces.size())
                break;
            const QByteArray &piece = m_plan.pieces.at(m_piece);
            if (m_piece % 2 == 0) {
                const qint64 count = std::min<qint64>(piece.size() - m_offset, maxSize - written);
                std::memcpy(data + written, piece.constData() + m_offset, count);
                m_offset += count;
                written += count;
                if (m_offset == piece.size())
                    nextPiece();
                continue;
            }
            if (!m_opened) {
                m_opened = true;
                setPending("[", 1);
                continue;
            }
            if (m_offset == piece.size()) {
                setPending("]", 1);
                nextPiece();
                continue;
            }
            // One value a turn: its comma and digits, straight into the output while they fit.
            while (m_offset < piece.size()) {
                char text[4];
                int length = 0;
                if (m_offset > 0)
                    text[length++] = ',';
                const QByteArrayView digits = json_bytes::byteValueText(uchar(piece.at(m_offset)));
                std::memcpy(text + length, digits.data(), std::size_t(digits.size()));
                length += int(digits.size());
                ++m_offset;
                if (maxSize - written < length) {
                    setPending(text, length);
                    break;
                }
                std::memcpy(data + written, text, length);
                written += length;
            }
        }
        m_position += written;
        return written;
    }

    void nextPiece()
    {
        ++m_piece;
        m_offset = 0;
        m_opened = false;
    }

    BodyPlan m_plan;
    qsizetype m_piece = 0;
    qsizetype m_offset = 0;  // in a text piece its characters, in a byte piece its bytes written
    bool m_opened = false;   // the byte piece's "[" is written
    char m_pending[4] = {};
    int m_pendingLength = 0;
    int m_pendingAt = 0;
    qint64 m_position = 0;
};

struct Answer {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
};

// Sends the request and waits for the whole answer. A transfer that fails without an HTTP
// status becomes NetworkError; an answer with a status comes back whatever the status is.
// A device, when given, is the body instead of body; the reply takes it over.
QCoro::Task<Answer> send(QNetworkRequest request, HttpType type, QByteArray body, QString url, QIODevice *device = nullptr)
{
    // The manager stays alive until this transfer has ended, even if it is replaced meanwhile.
    const std::shared_ptr<QNetworkAccessManager> manager = networkManager();
    QNetworkReply *reply = nullptr;
    switch (type) {
    case HttpType::post:
        reply = device ? manager->post(request, device) : manager->post(request, body);
        break;
    case HttpType::patch:
        reply = device ? manager->sendCustomRequest(request, "PATCH", device) : manager->sendCustomRequest(request, "PATCH", body);
        break;
    case HttpType::delete_:
        reply = manager->deleteResource(request);
        break;
    case HttpType::get:
        reply = manager->get(request);
        break;
    }
    if (device)
        device->setParent(reply);
    // The coroutine resumes from inside the reply's own finished signal: the reply goes once Qt
    // is done with it (deleting it right away crashed after a transfer time-out).
    const auto later = [](QNetworkReply *done) { done->deleteLater(); };
    const std::unique_ptr<QNetworkReply, decltype(later)> owner(reply, later);
    // The answer is taken as it arrives: left in the reply, its pieces would all be held until
    // the end and then copied into one, twice the answer at once.
    QByteArray received;
    const QMetaObject::Connection taking = QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, &received] {
        if (received.isEmpty()) {
            // The announced length, within reason (the header is the server's word only).
            const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            received.reserve(qsizetype(std::clamp<qint64>(announced, 0, qint64(1) << 30)));
        }
        received += reply->readAll();
    });
    co_await reply;
    QObject::disconnect(taking);
    received += reply->readAll();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        const bool stalled =
            reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError;
        const QString text =
            stalled ? u"Zeitüberschreitung: keine Antwort vom Server (%1)"_s.arg(reply->errorString()) : reply->errorString();
        throw NetworkError(reply->error(), text, url);
    }
    co_return Answer{status.toInt(), std::move(received), reply->rawHeader("Content-Type")};
}

// The charset parameter of a Content-Type header, lower case; empty when there is none.
QByteArray charsetOf(const QByteArray &contentType)
{
    // Parameter name and value are matched without regard to case, and quotes are removed:
    // text/html; Charset="ISO-8859-1" gives iso-8859-1. The 8 skips the length of "charset=".
    for (const QByteArray &part : contentType.split(';')) {
        const QByteArray trimmed = part.trimmed();
        if (trimmed.toLower().startsWith("charset="))
            return trimmed.mid(8).trimmed().toLower().replace('"', "");
    }
    return {};
}

QString decodeText(const QByteArray &bytes, const QByteArray &contentType)
{
    static const QList<QByteArray> latin1Names{"iso-8859-1", "iso8859-1", "iso_8859-1", "iso_8859-1:1987",
                                               "latin1",     "latin-1",   "l1",         "iso-ir-100",
                                               "ibm819",     "cp819",     "csisolatin1"};
    static const QList<QByteArray> asciiNames{
        "us-ascii",         "ascii",  "us",    "iso646-us", "iso-ir-6", "ansi_x3.4-1968", "ansi_x3.4-1986",
        "iso_646.irv:1991", "ibm367", "cp367", "csascii"};
    const QByteArray charset = charsetOf(contentType);
    if (latin1Names.contains(charset))
        return QString::fromLatin1(bytes);
    // Latin-1 maps each byte to one character, which lets the loop find bytes outside ASCII: 0xE4
    // becomes the replacement character instead of a letter.
    if (asciiNames.contains(charset)) {
        QString text = QString::fromLatin1(bytes);
        for (QChar &c : text) {
            if (c.unicode() > 0x7f)
                c = QChar::ReplacementCharacter;
        }
        return text;
    }
    // JSON is UTF-8 unless the answer says otherwise.
    return QString::fromUtf8(bytes);
}

// Any JSON value, scalars included: the text is read as the only element of an array.
QJsonValue decodeJson(const QString &text)
{
    QJsonParseError error;
    // The text 42 is parsed as [42] and yields 42. An empty text becomes [], which parses without
    // error, so the size check is what rejects it; 1,2 fails the same check with two elements.
    const QJsonDocument document = QJsonDocument::fromJson((u'[' + text + u']').toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1) {
        const QString reason = text.trimmed().isEmpty() ? u"leere Antwort"_s : error.errorString();
        throw ConversionError(u"Antwort ist kein JSON (%1)"_s.arg(reason));
    }
    return document.array().first();
}

}  // namespace

QJsonValue decodeAnswer(const QByteArray &body, const QByteArray &contentType)
{
    return decodeJson(decodeText(body, contentType));
}

QString toString(HttpType type)
{
    switch (type) {
    case HttpType::get:
        return u"HttpType.get"_s;
    case HttpType::post:
        return u"HttpType.post"_s;
    case HttpType::patch:
        return u"HttpType.patch"_s;
    case HttpType::delete_:
        return u"HttpType.delete"_s;
    }
    Q_UNREACHABLE();
}

QString toString(URLType type)
{
    return u"URLType."_s + QLatin1String(info(type).name);
}

// Built once, in table order; later calls return the same list.
const QList<URLType> &allUrlTypes()
{
    static const QList<URLType> types = [] {
        QList<URLType> list;
        for (const UrlTypeInfo &entry : urlTypes)
            list << entry.type;
        return list;
    }();
    return types;
}

QString serverUrlExtension(URLType type)
{
    return QLatin1String(info(type).segment);
}

// TORVEL_SERVER_URL is looked up on each call and wins over the compiled-in defaults when it is
// not empty.
QString serverBaseUrl()
{
    const QString configured = qEnvironmentVariable("TORVEL_SERVER_URL");
    if (!configured.isEmpty())
        return configured;
    return platformIsiOS() ? QStringLiteral(TORVEL_SERVER_URL_IOS_DEFAULT) : QStringLiteral(TORVEL_SERVER_URL_DEFAULT);
}

// No separator is put between base and segment, so the base has to end with a slash; the result
// ends with one, ready for a file name or identifier.
QString serverUrl(URLType type)
{
    return serverBaseUrl() + serverUrlExtension(type) + u'/';
}

QString recordAddress(URLType type, const QString &id)
{
    return serverUrl(type) + QString::fromLatin1(QUrl::toPercentEncoding(id, QByteArray(), QByteArrayLiteral(".")));
}

namespace {

// The request of httpRequest up to its answer, whatever its status.
QCoro::Task<Answer> exchange(QString url, std::optional<JsonParams> params, HttpType type, bool isAuthCall)
{
    const bool sendsBody = type == HttpType::post || type == HttpType::patch;
    // A body with byte fields is written as it is sent; its pieces and length are made on a
    // worker thread (tens of megabytes take a while to count).
    const bool streamed = sendsBody && params && params->hasBytes();
    BodyPlan plan;
    if (streamed) {
        // A named future: g++ 12 destroys some temporaries of a co_await expression twice.
        QFuture<BodyPlan> planned = QtConcurrent::run([fields = *params] { return planBody(fields); });
        plan = co_await planned;
    }
    const QByteArray body = streamed ? QByteArray() : params ? params->toJson() : QByteArrayLiteral("null");

    QByteArray authorization;
    if (tokenSource() && !isAuthCall) {
        const std::optional<QString> token = co_await tokenSource()->validToken();
        if (token)
            authorization = "Bearer " + token->toUtf8();
    }

    QUrl address(url);
    if (type == HttpType::get && params)
        address.setQuery(QString::fromLatin1(params->toQuery()), QUrl::StrictMode);

    QNetworkRequest request = makeRequest(address);
    request.setRawHeader("Content-Type", sendsBody ? "application/json; charset=utf-8" : "application/json");
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);

    QIODevice *device = nullptr;
    if (streamed) {
        request.setHeader(QNetworkRequest::ContentLengthHeader, plan.length);
        // The device is read again from the start for a request sent again; a copy kept by the
        // network layer would hold the whole text.
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        device = new JsonBodyDevice(std::move(plan));
    }
    // Arguments of a co_await call are named values: g++ 12 destroys some temporaries there twice.
    const QByteArray payload = sendsBody ? body : QByteArray();
    Answer answer = co_await send(request, type, payload, url, device);
    if (answer.status < 200 || answer.status > 299)
        throw HttpError(answer.status, decodeText(answer.body, answer.contentType), url);
    co_return answer;
}

// A BytesAnswer read, or the failure of reading it.
struct ReadBytes {
    BytesAnswer answer;
    std::exception_ptr failure;
};

ReadBytes readBytesAnswer(const QByteArray &body, const QByteArray &contentType, const QString &key, bool keepBytes)
{
    try {
        json_bytes::SplitAnswer split = json_bytes::takeByteField(body, key, keepBytes);
        QJsonValue value = decodeAnswer(split.rest, contentType);
        split.rest.clear();
        if (!keepBytes) {
            if (value.isObject()) {
                QJsonObject object = value.toObject();
                object.remove(key);
                value = object;
            }
            split.bytes.reset();
        }
        return ReadBytes{BytesAnswer{value, std::move(split.bytes)}, nullptr};
    } catch (...) {
        return ReadBytes{BytesAnswer{}, std::current_exception()};
    }
}

}  // namespace

QCoro::Task<QJsonValue> httpRequest(QString url, std::optional<JsonParams> params, HttpType type, bool isAuthCall)
{
    const Answer answer = co_await exchange(url, params, type, isAuthCall);
    co_return decodeAnswer(answer.body, answer.contentType);
}

QCoro::Task<BytesAnswer> httpRequestWithBytes(QString url, QString bytesKey, bool keepBytes, std::optional<JsonParams> params,
                                              HttpType type)
{
    Answer answer = co_await exchange(url, params, type, false);
    // Read on a worker; the answer's text is only held there, and goes when it is read.
    QByteArray body = std::move(answer.body);
    const QByteArray contentType = answer.contentType;
    QFuture<ReadBytes> reading = QtConcurrent::run([body = std::move(body), contentType, bytesKey, keepBytes]() mutable {
        const QByteArray text = std::move(body);
        return readBytesAnswer(text, contentType, bytesKey, keepBytes);
    });
    ReadBytes read = co_await reading;
    if (read.failure)
        std::rethrow_exception(read.failure);
    co_return std::move(read.answer);
}

std::unique_ptr<QIODevice> jsonBodyDevice(const JsonParams &params)
{
    return std::make_unique<JsonBodyDevice>(planBody(params));
}

// Fetches the certificate template without asking for a token, and returns the bytes undecoded
// since a PDF is not text.
QCoro::Task<QByteArray> httpStaticFile()
{
    const QString url = serverUrl(URLType::assets) + certificateTemplate;
    const QNetworkRequest request = makeRequest(QUrl(url));
    const QByteArray noBody;
    const Answer answer = co_await send(request, HttpType::get, noBody, url);
    if (answer.status < 200 || answer.status > 299)
        throw HttpError(answer.status, decodeText(answer.body, answer.contentType), url);
    co_return answer.body;
}

MyHttpOverrides::MyHttpOverrides(std::optional<QList<QSslCertificate>> anchors) : m_anchors(std::move(anchors)) {}

// TORVEL_CA_FILE comes first, then on iOS the bundled file named after the default server's host.
// With neither, no anchors are set and the platform's own apply; that differs from an empty list,
// which accepts no server.
MyHttpOverrides MyHttpOverrides::fromEnvironment()
{
    QString file = qEnvironmentVariable("TORVEL_CA_FILE");
    if (file.isEmpty() && platformIsiOS()) {
        const QString host = QUrl(QStringLiteral(TORVEL_SERVER_URL_IOS_DEFAULT)).host();
        file = u":/assets/ssl/"_s + host + u".pem"_s;
    }
    if (file.isEmpty())
        return MyHttpOverrides(std::nullopt);
    // A missing or unreadable anchor trusts nothing rather than falling back to the platform.
    QFile pem(file);
    const QList<QSslCertificate> anchors =
        pem.open(QIODevice::ReadOnly) ? QSslCertificate::fromData(pem.readAll(), QSsl::Pem) : QList<QSslCertificate>();
    if (anchors.isEmpty())
        qWarning("trust anchor %s could not be read; no server will be trusted", qPrintable(file));
    return MyHttpOverrides(anchors);
}

QSslConfiguration MyHttpOverrides::sslConfiguration() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Replaces the authorities instead of adding to them, so with own anchors the platform's no
    // longer count.
    if (m_anchors)
        configuration.setCaCertificates(*m_anchors);
    return configuration;
}

// The manager itself knows nothing of the anchors; they take effect because makeRequest puts the
// configuration on each request.
std::shared_ptr<QNetworkAccessManager> MyHttpOverrides::createHttpClient() const
{
    return std::make_shared<QNetworkAccessManager>();
}

// The reset comes first so that the environment is read anew. Changing Qt's default configuration
// extends the anchors to connections that set none of their own.
void installTrustAnchor()
{
    resetNetworkAccess();
    if (httpOverrides().hasOwnAnchors())
        QSslConfiguration::setDefaultConfiguration(httpOverrides().sslConfiguration());
}

// Transfers under way hold their own reference to the manager and run to their end; the next
// request creates both members again. It also serves as the cleanup routine when the application
// object is destroyed.
void resetNetworkAccess()
{
    NetworkAccess &access = networkAccess();
    access.manager.reset();
    access.overrides.reset();
}

void setTransferTimeout(std::chrono::milliseconds timeout)
{
    transferTimeout() = timeout;
}

}  // namespace torvel
