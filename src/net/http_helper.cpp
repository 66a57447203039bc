#include "http_helper.h"

#include "plattform_helper.h"
#include "token_source.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

struct UrlTypeInfo {
    URLType type;
    const char *name;
    const char *segment;
};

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
    Q_UNREACHABLE();
}

const QString certificateTemplate = u"template_personal_certificate.pdf"_s;

std::chrono::milliseconds &transferTimeout()
{
    static std::chrono::milliseconds timeout{60000};
    return timeout;
}

struct NetworkAccess {
    std::optional<MyHttpOverrides> overrides;
    std::shared_ptr<QNetworkAccessManager> manager;
};

NetworkAccess &networkAccess()
{
    static NetworkAccess access;
    return access;
}

const MyHttpOverrides &httpOverrides()
{
    NetworkAccess &access = networkAccess();
    if (!access.overrides)
        access.overrides = MyHttpOverrides::fromEnvironment();
    return *access.overrides;
}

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
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(transferTimeout().count()));
    return request;
}

struct Answer {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
};

// Sends the request and waits for the whole answer. A transfer that fails without an HTTP
// status becomes NetworkError; an answer with a status comes back whatever the status is.
QCoro::Task<Answer> send(QNetworkRequest request, HttpType type, QByteArray body, QString url)
{
    // The manager stays alive until this transfer has ended, even if it is replaced meanwhile.
    const std::shared_ptr<QNetworkAccessManager> manager = networkManager();
    QNetworkReply *reply = nullptr;
    switch (type) {
    case HttpType::post:
        reply = manager->post(request, body);
        break;
    case HttpType::patch:
        reply = manager->sendCustomRequest(request, "PATCH", body);
        break;
    case HttpType::delete_:
        reply = manager->deleteResource(request);
        break;
    case HttpType::get:
        reply = manager->get(request);
        break;
    }
    // The coroutine resumes from inside the reply's own finished signal: the reply goes once Qt
    // is done with it (deleting it right away crashed after a transfer time-out).
    const auto later = [](QNetworkReply *done) { done->deleteLater(); };
    const std::unique_ptr<QNetworkReply, decltype(later)> owner(reply, later);
    co_await reply;

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        const bool stalled =
            reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError;
        const QString text =
            stalled ? u"Zeitüberschreitung: keine Antwort vom Server (%1)"_s.arg(reply->errorString()) : reply->errorString();
        throw NetworkError(reply->error(), text, url);
    }
    co_return Answer{status.toInt(), reply->readAll(), reply->rawHeader("Content-Type")};
}

// The charset parameter of a Content-Type header, lower case; empty when there is none.
QByteArray charsetOf(const QByteArray &contentType)
{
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

QString serverBaseUrl()
{
    const QString configured = qEnvironmentVariable("TORVEL_SERVER_URL");
    if (!configured.isEmpty())
        return configured;
    return platformIsiOS() ? QStringLiteral(TORVEL_SERVER_URL_IOS_DEFAULT) : QStringLiteral(TORVEL_SERVER_URL_DEFAULT);
}

QString serverUrl(URLType type)
{
    return serverBaseUrl() + serverUrlExtension(type) + u'/';
}

QString recordAddress(URLType type, const QString &id)
{
    return serverUrl(type) + QString::fromLatin1(QUrl::toPercentEncoding(id, QByteArray(), QByteArrayLiteral(".")));
}

QCoro::Task<QJsonValue> httpRequest(QString url, std::optional<JsonParams> params, HttpType type, bool isAuthCall)
{
    const QByteArray body = params ? params->toJson() : QByteArrayLiteral("null");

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
    const bool sendsBody = type == HttpType::post || type == HttpType::patch;
    request.setRawHeader("Content-Type", sendsBody ? "application/json; charset=utf-8" : "application/json");
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);

    // Arguments of a co_await call are named values: g++ 12 destroys some temporaries there twice.
    const QByteArray payload = sendsBody ? body : QByteArray();
    const Answer answer = co_await send(request, type, payload, url);
    if (answer.status < 200 || answer.status > 299)
        throw HttpError(answer.status, decodeText(answer.body, answer.contentType), url);
    co_return decodeAnswer(answer.body, answer.contentType);
}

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
    if (m_anchors)
        configuration.setCaCertificates(*m_anchors);
    return configuration;
}

std::shared_ptr<QNetworkAccessManager> MyHttpOverrides::createHttpClient() const
{
    return std::make_shared<QNetworkAccessManager>();
}

void installTrustAnchor()
{
    resetNetworkAccess();
    if (httpOverrides().hasOwnAnchors())
        QSslConfiguration::setDefaultConfiguration(httpOverrides().sslConfiguration());
}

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
