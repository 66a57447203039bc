/*
 * Answers HTTPS requests on the loopback address with JSON records from a local store. The front
 * end turns each request into a RecordedRequest, which is logged in memory before handle() picks
 * an answer: a custom route first, then sign-in or assets, then the record collections behind a
 * token check. Reads pass through hooks and shaping on a copy, so what a hook adds reaches the
 * answer but not the store. The constructor opens the store and loads the users; only when both
 * succeed can listen() start the front end, and a failure shows in errorString(). All parts share
 * one Private object, which the front end must not outlive.
 */
#include "dev_server.h"

#include "auth.h"
#include "demo_data.h"
#include "list_query.h"
#include "record_store.h"
#include "resource_rules.h"
#include "tls_listener.h"

#include <QAbstractHttpServer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QMimeDatabase>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

// The category starts at info level, so the debug line written for each request stays silent until
// logging rules enable it.
Q_LOGGING_CATEGORY(lcRequests, "torvel.devserver.requests", QtInfoMsg)

namespace devserver {

namespace {

const QString kAuthentication = QStringLiteral("authentication");
const QString kAssets = QStringLiteral("assets");
const QByteArray kJsonContentType = QByteArrayLiteral("application/json; charset=utf-8");

// QJsonDocument holds only an object or an array, so a scalar needs the detour below: true becomes
// "[true]", six bytes, and the middle four are "true".
QByteArray toJsonBytes(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // A scalar: written as the only element of an array, then unwrapped.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

// A status without a case of its own, such as the 500 used for store failures, gets the general
// name.
QString errorName(int status)
{
    switch (status) {
    case 400:
        return QStringLiteral("BadRequest");
    case 401:
        return QStringLiteral("NotAuthenticated");
    case 403:
        return QStringLiteral("Forbidden");
    case 404:
        return QStringLiteral("NotFound");
    case 405:
        return QStringLiteral("MethodNotAllowed");
    case 409:
        return QStringLiteral("Conflict");
    default:
        return QStringLiteral("GeneralError");
    }
}

// The body repeats the status as a number, so a 404 carries name "NotFound" and code 404 beside
// the message.
Response error(int status, const QString &message)
{
    return Response::json(status, QJsonObject{{"name", errorName(status)}, {"message", message}, {"code", status}});
}

// Inner slashes stay: "//operations/42/" becomes "operations/42". A path of slashes alone becomes
// empty.
QString stripSlashes(QString path)
{
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    while (path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// Upper-cases the enum key, so Get becomes "GET", the form that the comparisons in this file and
// the route keys expect. A value without a single key gives a null pointer, hence the fallback.
QString methodName(QHttpServerRequest::Method method)
{
    const char *key = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
    return key ? QString::fromLatin1(key).toUpper() : QStringLiteral("UNKNOWN");
}

// A request body that must be a JSON object.
std::optional<QJsonObject> bodyObject(const QByteArray &body)
{
    // An empty body is a parse error too, so it ends as "no object" just like an array or broken
    // JSON.
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// "id" is kept even when it was not asked for, and a requested field that the record lacks is left
// out rather than set to null.
QJsonObject selectFields(const QJsonObject &record, const QStringList &fields)
{
    QJsonObject selected;
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (it.key() == u"id" || fields.contains(it.key()))
            selected.insert(it.key(), it.value());
    }
    return selected;
}

}  // namespace

// Gives the first match when a header is repeated. A missing header and an empty one both give an
// empty result; hasHeader() tells them apart.
QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    return std::any_of(headers.begin(), headers.end(),
                       [&name](const auto &header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}

Response Response::bytes(int status, QByteArray body, QByteArray contentType)
{
    Response response;
    response.status = status;
    response.contentType = std::move(contentType);
    response.body = std::move(body);
    return response;
}

Response Response::json(int status, const QJsonValue &value)
{
    Response response;
    response.status = status;
    response.contentType = kJsonContentType;
    response.body = toJsonBytes(value);
    return response;
}

namespace {

// Hands every request to the server and writes its answer (or none, for a stalled one).
class HttpFrontend : public QAbstractHttpServer {
public:
    using RequestHandler = std::function<Response(const RecordedRequest &)>;

    explicit HttpFrontend(RequestHandler handler) : m_handler(std::move(handler)) {}

    // Listens with TLS on loopback; the port, 0 on failure.
    quint16 listenTls(const QSslConfiguration &configuration, quint16 port, QString *error)
    {
        auto *listener = new TlsListener(configuration, this);
        // The error text has to be read before the listener is deleted. On this path m_listener
        // stays null and nothing is bound.
        if (!listener->listen(QHostAddress::LocalHost, port)) {
            *error = QStringLiteral("cannot listen on port %1 of the loopback address: %2").arg(port).arg(listener->errorString());
            delete listener;
            return 0;
        }
        bind(listener);
        m_listener = listener;
        return listener->serverPort();
    }

protected:
    // Runs the handler synchronously and returns true on each path, which tells the base class
    // that the request is taken care of, even when nothing is written. The recorded path is
    // percent-decoded, while the query stays encoded for decodeQuery() to split later.
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        RecordedRequest recorded;
        recorded.method = methodName(request.method());
        recorded.path = request.url().path();
        if (recorded.path.startsWith(u'/'))
            recorded.path.remove(0, 1);
        recorded.rawQuery = request.url().query(QUrl::FullyEncoded).toUtf8();
        // QUrl may rewrite a query, so the listener's raw request target is preferred. For
        // "/operations?a=%5B1" the mark is at 11: the part before it is decoded and compared with
        // the URL's path, and "a=%5B1" is taken. If the paths differ, the target is not this
        // request's and QUrl's version stays.
        if (const auto target = m_listener ? m_listener->takeRequestTarget(socket) : std::nullopt) {
            // The query as the client wrote it, once the target is known to be this request's.
            const qsizetype mark = target->indexOf('?');
            if (QUrl::fromPercentEncoding(target->left(mark < 0 ? target->size() : mark)) == request.url().path())
                recorded.rawQuery = mark < 0 ? QByteArray() : target->mid(mark + 1);
        }
        recorded.headers = request.headers();
        recorded.body = request.body();

        const Response response = m_handler(recorded);
        qCDebug(lcRequests).noquote() << recorded.method << recorded.path
                                      << (response.stall ? QStringLiteral("(no answer)") : QString::number(response.status));
        // Returning true without writing leaves the client waiting on an open connection.
        if (response.stall)
            return true;
        if (response.delayMs > 0) {
            // Answered later on the same connection; not at all when it closed meanwhile.
            auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
            // The socket is the timer's context object, so destroying it cancels the call. The
            // shared pointer keeps the move-only responder alive in the lambda until then.
            QTimer::singleShot(response.delayMs, socket, [responder, response] { write(*responder, response); });
            return true;
        }
        QHttpServerResponder responder = makeResponder(request, socket);
        write(responder, response);
        return true;
    }

    // The base class requires this override for requests that nobody handled. It answers in the
    // same JSON error form as handle() does for an unknown path.
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        const Response response = error(404, QStringLiteral("Page not found"));
        makeResponder(request, socket).write(response.body, response.contentType, QHttpServerResponder::StatusCode::NotFound);
    }

private:
    // Static, so the delayed answer needs no pointer to the front end. An empty content type
    // selects the overload with a header list, and none is then named in the answer.
    static void write(QHttpServerResponder &responder, const Response &response)
    {
        const auto status = static_cast<QHttpServerResponder::StatusCode>(response.status);
        if (response.contentType.isEmpty())
            responder.write(response.body, QHttpServerResponder::HeaderList{}, status);
        else
            responder.write(response.body, response.contentType, status);
    }

    RequestHandler m_handler;
    // Set only after a successful listen. The listener is owned through its QObject parent, not
    // through this pointer.
    TlsListener *m_listener = nullptr;
};

}  // namespace

struct DevServer::Private {
    DevServerOptions options;
    // Used only when no database file is configured. Its destructor deletes the folder, so it is
    // declared before the store: members are destroyed in reverse order, and the store goes while
    // its file still exists.
    std::unique_ptr<QTemporaryDir> temporaryDir;
    RecordStore store;
    UserDirectory users;
    std::unique_ptr<TokenSigner> signer;
    bool ready = false;  // database and users read
    QString errorString;
    std::unique_ptr<HttpFrontend> http;
    // Written only by a successful listen() and not reset by stopListening(), so isListening() has
    // to tell whether it is in use.
    quint16 port = 0;
    // In seconds. The constructor replaces this value with the one from the options, and a later
    // change affects only tokens issued after it.
    int tokenLifetime = 3600;
    // Grows with every request, including refused and stalled ones, until clearRequests() empties
    // it.
    QList<RecordedRequest> requests;
    QHash<QString, Handler> routes;  // key: method + " " + path without outer slashes
    QHash<QString, QList<ReadHook>> readHooks;

    // Registration and lookup both build their key here, so "get" with "/operations/" and a
    // request for GET operations meet at "GET operations". The whole path counts: a route for a
    // collection does not cover its records.
    static QString routeKey(const QString &method, const QString &path) { return method.toUpper() + u' ' + stripSlashes(path); }

    Response handle(const RecordedRequest &request);
    Response signIn(const RecordedRequest &request);
    Response asset(const QString &name) const;
    Response collectionRequest(const RecordedRequest &request, const QString &collection, const QString &id);
    Response viewRequest(const RecordedRequest &request, const QString &name, const CollectionView &view, const QString &id);
    Response listRecords(const RecordedRequest &request, const QString &collection, const QList<FieldFilter> &viewFilters = {});
    Response readRecord(const RecordedRequest &request, const QString &collection, QJsonObject record) const;
    // The record a PATCH reaches through the id of the record it belongs to (a note's entry by the
    // note's id), and its own id; nothing when the collection has no owner or none matches.
    std::optional<QJsonObject> ownedRecord(const QString &collection, const QString &ownerId, const QJsonObject &patch,
                                           QString *id) const;
    bool authenticated(const RecordedRequest &request) const;
    void runReadHooks(const QString &collection, QJsonObject &record, const QUrlQuery &query) const;
    void embedOperationLists(QJsonObject &operation, const QUrlQuery &query) const;
};

// The order of the checks decides the answer. Routes come first and without a token check, so they
// can replace any built-in answer. Sign-in and assets need no token either. An unknown collection
// is a 404 even for a client that is not signed in; only known ones reach the 401.
Response DevServer::Private::handle(const RecordedRequest &request)
{
    if (const auto route = routes.constFind(routeKey(request.method, request.path)); route != routes.cend()) {
        const Handler handler = *route;  // a copy: the handler may change the routes
        return handler(request);
    }

    const QString path = stripSlashes(request.path);
    // "operations/42" splits at 10 into "operations" and "42". Without a slash the rest is empty,
    // which later means the collection as a whole. "operations/42/x" leaves "42/x", which is
    // refused below because of its slash.
    const qsizetype slash = path.indexOf(u'/');
    const QString collection = slash < 0 ? path : path.left(slash);
    const QString rest = slash < 0 ? QString() : path.mid(slash + 1);

    if (collection == kAuthentication) {
        if (!rest.isEmpty())
            return error(404, QStringLiteral("Page not found"));
        if (request.method != u"POST")
            return error(405, QStringLiteral("Method %1 is not allowed on authentication").arg(request.method));
        return signIn(request);
    }
    if (collection == kAssets) {
        if (request.method != u"GET")
            return error(405, QStringLiteral("Method %1 is not allowed on assets").arg(request.method));
        return asset(rest);
    }
    if (!collections().contains(collection) || rest.contains(u'/'))
        return error(404, QStringLiteral("Page not found"));
    if (!authenticated(request))
        return error(401, QStringLiteral("Not authenticated: a valid access token is required"));
    return collectionRequest(request, collection, rest);
}

// Malformed input is a 400, while well-formed credentials that do not verify are a 401 that does
// not say which part was wrong.
Response DevServer::Private::signIn(const RecordedRequest &request)
{
    const auto body = bodyObject(request.body);
    if (!body)
        return error(400, QStringLiteral("The body must be a JSON object"));
    if (body->value("strategy").toString() != u"ldap")
        return error(400, QStringLiteral("Invalid authentication strategy"));
    const QJsonValue username = body->value("username");
    const QJsonValue password = body->value("password");
    if (!username.isString() || !password.isString())
        return error(400, QStringLiteral("username and password are required"));

    const auto user = users.verify(username.toString(), password.toString());
    if (!user)
        return error(401, QStringLiteral("Invalid login"));

    // The user's id becomes the token's subject, which authenticated() looks up again on later
    // requests. The payload repeats the signer's own times, so the answer and the token agree.
    const TokenSigner::Issued token = signer->issue(user->id, tokenLifetime);
    const QJsonObject payload{{"iat", token.issuedAt}, {"exp", token.expiresAt}, {"sub", user->id}};
    return Response::json(201, QJsonObject{{"accessToken", token.token},
                                           {"authentication", QJsonObject{{"strategy", "ldap"}, {"payload", payload}}},
                                           {"user", user->toJson()}});
}

// The scheme is matched without regard to case: of "Bearer abc" the first seven characters match
// and "abc" is verified. A bare "Bearer" fails because trimming has removed the space the scheme
// includes. A valid token is not enough by itself: its subject must still be in the user
// directory.
bool DevServer::Private::authenticated(const RecordedRequest &request) const
{
    const QByteArray authorization = request.header("Authorization").trimmed();
    static const QByteArray scheme = QByteArrayLiteral("bearer ");
    if (!authorization.left(scheme.size()).toLower().startsWith(scheme))
        return false;
    const auto subject = signer->verify(authorization.mid(scheme.size()).trimmed());
    return subject && users.findById(*subject).has_value();
}

// Serves one file by its plain name. Each failure gives the same 404, so the answer does not
// reveal whether a name was refused, absent or unreadable.
Response DevServer::Private::asset(const QString &name) const
{
    const bool plainName = !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"." && name != u".."
                           && !name.contains(QChar(0));
    if (options.assetsDir.isEmpty() || !plainName)
        return error(404, QStringLiteral("No such asset"));
    // Both sides of the comparison below are canonical. A folder that is itself reached through a
    // link therefore still matches, while a link inside it that points elsewhere resolves to
    // another directory and is refused.
    const QDir folder(options.assetsDir);
    const QFileInfo info(folder.filePath(name));
    // The file must lie directly inside the folder, also after resolving links.
    if (!info.isFile() || QFileInfo(info.canonicalFilePath()).dir() != QDir(folder.canonicalPath()))
        return error(404, QStringLiteral("No such asset"));
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return error(404, QStringLiteral("No such asset"));
    Response response;
    response.status = 200;
    response.contentType = QMimeDatabase().mimeTypeForFile(info).name().toUtf8();
    response.body = file.readAll();
    return response;
}

// Hooks run in the order they were added, each seeing the changes of those before it. The loop
// goes over a copy of the list, so a hook that registers another does not disturb it.
void DevServer::Private::runReadHooks(const QString &collection, QJsonObject &record, const QUrlQuery &query) const
{
    for (const ReadHook &hook : readHooks.value(collection))
        hook(record, query);
}

// For each list flag set to "1": the operation's records of that list as a complete page.
void DevServer::Private::embedOperationLists(QJsonObject &operation, const QUrlQuery &query) const
{
    const QString id = RecordStore::idOf(operation).value_or(QString());
    for (const EmbeddedList &list : embeddedOperationLists()) {
        if (query.queryItemValue(list.flag) != u"1")
            continue;
        // No limit is set, so the embedded page is the full list: three records give total 3,
        // limit 3 and skip 0.
        ListQuery listQuery;
        listQuery.filters << FieldFilter{FieldFilter::Op::Equal, list.linkKey, {id}};
        listQuery.sort = list.sort;
        const auto page = store.list(list.collection, listQuery);
        // A list that cannot be read is left out of the operation; the request itself still
        // succeeds.
        if (!page)
            continue;
        QJsonArray data;
        for (QJsonObject record : page->records) {
            // The hooks get an empty query, so flags meant for the outer operation do not act on
            // the embedded records.
            runReadHooks(list.collection, record, QUrlQuery());
            shapeAnswer(list.collection, record);
            data.append(record);
        }
        operation.insert(list.flag, QJsonObject{{"total", data.size()}, {"limit", data.size()}, {"skip", 0}, {"data", data}});
    }
}

// The record is taken by value and may be changed freely. Hooks run before the shaping, so what
// they add is shaped too.
Response DevServer::Private::readRecord(const RecordedRequest &request, const QString &collection, QJsonObject record) const
{
    runReadHooks(collection, record, toUrlQuery(decodeQuery(request.rawQuery)));
    shapeAnswer(collection, record);
    return Response::json(200, record);
}

Response DevServer::Private::viewRequest(const RecordedRequest &request, const QString &name, const CollectionView &view,
                                         const QString &id)
{
    if (request.method != u"GET")
        return error(
            405,
            QStringLiteral("Method %1 is not allowed on %2: it is a read-only view of %3").arg(request.method, name, view.base));
    if (id.isEmpty())
        return listRecords(request, view.base, {view.filter});
    // The record is searched with the view's filter instead of fetched by id. One that exists in
    // the base collection but falls outside the view is therefore a 404 here.
    ListQuery one;
    one.filters << FieldFilter{FieldFilter::Op::Equal, QStringLiteral("id"), {id}} << view.filter;
    one.limit = 1;
    const auto page = store.list(view.base, one);
    if (!page)
        return error(500, QStringLiteral("The record could not be read"));
    if (page->records.isEmpty())
        return error(404, QStringLiteral("No record found for id '%1' in %2").arg(id, name));
    return readRecord(request, view.base, page->records.first());
}

// Serves both forms of a path: an empty id means the collection (GET, POST), any other a single
// record (GET, PATCH, DELETE). Views branch off first, since they have no records of their own.
// Methods are refused before the body or the store is looked at.
Response DevServer::Private::collectionRequest(const RecordedRequest &request, const QString &collection, const QString &id)
{
    if (const auto view = viewOf(collection))
        return viewRequest(request, collection, *view, id);

    const QString &method = request.method;
    if (id.isEmpty()) {
        if (method == u"GET")
            return listRecords(request, collection);
        if (method != u"POST")
            return error(405, QStringLiteral("Method %1 is not allowed on a collection").arg(method));
        auto record = bodyObject(request.body);
        if (!record)
            return error(400, QStringLiteral("The body must be a JSON object"));
        // Shaping comes before the id is examined, so the checks below see the record exactly as
        // it will be stored.
        shapeWrite(collection, *record);
        // An id is generated only when the key is absent. A key that is present but unusable is
        // not replaced and leads to the 400 below.
        if (!record->contains(u"id"))
            record->insert("id", QUuid::createUuid().toString(QUuid::WithoutBraces));
        const auto newId = RecordStore::idOf(*record);
        if (!newId)
            return error(400, QStringLiteral("\"id\" must be a non-empty string or a number"));
        // put() also replaces existing records, as PATCH relies on, so without this check a POST
        // could overwrite one.
        if (store.contains(collection, *newId))
            return error(409, QStringLiteral("A record with id '%1' exists already").arg(*newId));
        if (!store.put(collection, *newId, *record))
            return error(500, QStringLiteral("The record could not be stored"));
        // Done after storing, so changes made for the answer do not reach the store.
        shapeAnswer(collection, *record);
        return Response::json(201, *record);
    }

    if (method == u"POST")
        return error(405, QStringLiteral("Method POST is not allowed on a record"));
    if (method != u"GET" && method != u"PATCH" && method != u"DELETE")
        return error(405, QStringLiteral("Method %1 is not allowed on a record").arg(method));

    // The body is read before the record is looked up because ownedRecord() needs it. A broken
    // body is thus a 400 even when the id does not exist.
    std::optional<QJsonObject> patch;
    if (method == u"PATCH" && !(patch = bodyObject(request.body)))
        return error(400, QStringLiteral("The body must be a JSON object"));

    // The key to write back to. It differs from the id in the path only when ownedRecord() finds
    // the record through its owner; storing under the path's id would then create a second record
    // under the owner's id.
    QString storedId = id;
    auto record = store.get(collection, id);
    if (!record && method == u"PATCH")
        record = ownedRecord(collection, id, *patch, &storedId);
    if (!record)
        return error(404, QStringLiteral("No record found for id '%1'").arg(id));

    if (method == u"GET")
        return readRecord(request, collection, *record);
    // Answers with the record as it was before deletion. Only its own id works here, as the owner
    // lookup is limited to PATCH.
    if (method == u"DELETE") {
        if (!store.remove(collection, id))
            return error(500, QStringLiteral("The record could not be deleted"));
        shapeAnswer(collection, *record);
        return Response::json(200, *record);
    }
    // PATCH: the body's keys replace the record's; the identifier stays.
    shapeWrite(collection, *patch);
    // The merge covers the top level only: {"a":{"x":1,"y":2}} patched with {"a":{"x":3}} ends as
    // {"a":{"x":3}}. A null is stored as a value and does not remove the key. The id is skipped so
    // that the record keeps matching the key it is stored under.
    for (auto it = patch->begin(); it != patch->end(); ++it) {
        if (it.key() != u"id")
            record->insert(it.key(), it.value());
    }
    if (!store.put(collection, storedId, *record))
        return error(500, QStringLiteral("The record could not be stored"));
    shapeAnswer(collection, *record);
    return Response::json(200, *record);
}

// Say entries e1 and e2 belong to note n1. A PATCH on n1 whose body names e2 reaches e2. If the
// body names no entry, or one that is missing or belongs to another note, the first entry of n1 is
// taken. The output id is written only when a record is returned.
std::optional<QJsonObject> DevServer::Private::ownedRecord(const QString &collection, const QString &ownerId,
                                                           const QJsonObject &patch, QString *id) const
{
    const auto owned = patchedThroughOwner(collection);
    if (!owned || !store.contains(owned->ownerCollection, ownerId))
        return std::nullopt;
    // The record the body names, when it belongs to that owner; else the owner's first.
    if (const auto named = RecordStore::idOf(patch)) {
        const auto record = store.get(collection, *named);
        // The link read as an identifier is read (a text, or a whole number).
        if (record && RecordStore::idOf(QJsonObject{{QStringLiteral("id"), record->value(owned->linkKey)}}) == ownerId) {
            *id = *named;
            return record;
        }
    }
    ListQuery first;
    // No sort is given, so "first" means first in the store's own order.
    first.filters << FieldFilter{FieldFilter::Op::Equal, owned->linkKey, {ownerId}};
    first.limit = 1;
    const auto page = store.list(collection, first);
    if (!page || page->records.isEmpty())
        return std::nullopt;
    const auto recordId = RecordStore::idOf(page->records.first());
    if (!recordId)
        return std::nullopt;
    *id = *recordId;
    return page->records.first();
}

// Parse errors in the query are the client's (400), store failures the server's (500). View
// filters are joined to the client's own, so a client can narrow a view but not widen it.
Response DevServer::Private::listRecords(const RecordedRequest &request, const QString &collection,
                                         const QList<FieldFilter> &viewFilters)
{
    const QList<QueryPair> pairs = decodeQuery(request.rawQuery);
    QString reason;
    auto query = ListQuery::parse(pairs, &reason);
    if (!query)
        return error(400, reason);
    query->filters = viewFilters + query->filters;
    // A plain array has no place for a total or limit, so a cut at 100 would go unnoticed; such
    // collections are limited only on request. For the others the default also guarantees that the
    // limit read for the answer below is set.
    const bool plain = answersPlainArray(collection);
    if (!plain && !query->limit)
        query->limit = 100;

    const auto page = store.list(collection, *query);
    if (!page)
        return error(500, QStringLiteral("The records could not be read"));

    const QUrlQuery urlQuery = toUrlQuery(pairs);
    QJsonArray data;
    // Fields are selected last, so hooks and shaping still see the whole record. A list embedded
    // by a flag therefore survives a selection only when it is selected as well.
    for (QJsonObject record : page->records) {
        runReadHooks(collection, record, urlQuery);
        shapeAnswer(collection, record);
        data.append(query->select.isEmpty() ? record : selectFields(record, query->select));
    }
    if (plain)
        return Response::json(200, data);
    return Response::json(200,
                          QJsonObject{{"total", page->total}, {"limit", *query->limit}, {"skip", query->skip}, {"data", data}});
}

// Does not throw on failure: it returns early with the error text set and ready still false, and
// listen() then refuses to start.
DevServer::DevServer(DevServerOptions options, QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{
    d->options = std::move(options);
    d->tokenLifetime = d->options.tokenLifetimeSeconds;
    d->signer = std::make_unique<TokenSigner>(d->options.signingKey.isEmpty() ? randomSigningKey() : d->options.signingKey);

    QString databaseFile = d->options.databaseFile;
    if (databaseFile.isEmpty()) {
        d->temporaryDir = std::make_unique<QTemporaryDir>();
        if (!d->temporaryDir->isValid()) {
            d->errorString = QStringLiteral("cannot create a temporary folder for the database");
            return;
        }
        databaseFile = d->temporaryDir->filePath(QStringLiteral("devserver.sqlite"));
    }
    if (!d->store.open(databaseFile, &d->errorString))
        return;
    if (!d->users.load(d->options.usersFile, &d->errorString))
        return;
    d->ready = true;
    // Registered before any caller can add a hook, so it runs first for operations and later hooks
    // see the embedded lists. The raw pointer is valid for as long as the hook exists, because the
    // hook is stored in the object it points to.
    d->readHooks[QStringLiteral("operations")]
        << [p = d.get()](QJsonObject &record, const QUrlQuery &query) { p->embedOperationLists(record, query); };
    // Runs at each construction with the demo option set, also on a database file that already
    // holds records. An invalid demo time means the current time.
    if (d->options.demo)
        d->store.inTransaction(
            [this] { seedDemo(*this, d->options.demoTime.isValid() ? d->options.demoTime : QDateTime::currentDateTime()); });
}

// Left to the default order, the routes and read hooks would be destroyed before the front end,
// since they are declared after it.
DevServer::~DevServer()
{
    // The front end goes first: no request may reach a half-destroyed server.
    d->http.reset();
}

// Returns the port in use, or 0 with the reason in errorString(). Port 0 lets the system choose a
// free one. An earlier listener is closed first, which frees its port for reuse, so a failed call
// also ends the listening that went before.
quint16 DevServer::listen(quint16 port)
{
    // Leaves before the error is cleared, so the constructor's reason stays readable.
    if (!d->ready)
        return 0;
    stopListening();
    d->errorString.clear();  // an earlier failure to listen does not stand in the way of another try
    if (d->options.certificate.isNull() || d->options.privateKey.isNull()) {
        d->errorString = QStringLiteral("a certificate and its private key are required");
        return 0;
    }
    d->http = std::make_unique<HttpFrontend>([this](const RecordedRequest &request) {
        d->requests << request;  // recorded before anything can answer it
        return d->handle(request);
    });
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(d->options.certificate);
    tls.setPrivateKey(d->options.privateKey);
    // Clients are not asked for a certificate; they identify themselves by token.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    const quint16 listening = d->http->listenTls(tls, port, &d->errorString);
    // isListening() tests only the pointer, so the front end must not be kept after a failure.
    if (listening == 0) {
        d->http.reset();
        return 0;
    }
    d->port = listening;
    return d->port;
}

// Records, routes, hooks and recorded requests stay, and a later listen() continues with them.
// Harmless when nothing is listening.
void DevServer::stopListening()
{
    // The listener and its connections are children of the front end: they close with it.
    d->http.reset();
}

bool DevServer::isListening() const
{
    return d->http != nullptr;
}

quint16 DevServer::port() const
{
    return d->port;
}

// Uses the name localhost rather than the numeric address, so a client that checks host names
// compares the certificate with that name. The final slash lets relative paths be appended or
// resolved.
QString DevServer::baseUrl() const
{
    return QStringLiteral("https://localhost:%1/").arg(d->port);
}

QString DevServer::errorString() const
{
    return d->errorString;
}

QList<RecordedRequest> DevServer::requests() const
{
    return d->requests;
}

std::optional<RecordedRequest> DevServer::lastRequest() const
{
    if (d->requests.isEmpty())
        return std::nullopt;
    return d->requests.last();
}

void DevServer::clearRequests()
{
    d->requests.clear();
}

void DevServer::setTokenLifetime(int seconds)
{
    d->tokenLifetime = seconds;
}

// Writes the record as given, without the shaping a POST applies, and replaces one with the same
// id instead of reporting a conflict. A record without a usable id is skipped with a warning.
void DevServer::putRecord(const QString &collection, const QJsonObject &record)
{
    const auto id = RecordStore::idOf(record);
    if (!id) {
        qWarning("putRecord: the record for %s has no usable \"id\"", qPrintable(collection));
        return;
    }
    d->store.put(collection, *id, record);
}

// Gives the stored form, without read hooks or answer shaping, so it can differ from what a GET
// returns.
std::optional<QJsonObject> DevServer::record(const QString &collection, const QString &id) const
{
    return d->store.get(collection, id);
}

// The name goes straight to the store, so views are not resolved here. A read failure gives an
// empty list, just like an empty collection.
QList<QJsonObject> DevServer::records(const QString &collection) const
{
    const auto page = d->store.list(collection, ListQuery{});
    return page ? page->records : QList<QJsonObject>{};
}

void DevServer::removeRecords(const QString &collection)
{
    // The loop runs over a list fetched beforehand, so removing records does not affect the
    // iteration.
    for (const QJsonObject &record : records(collection)) {
        if (const auto id = RecordStore::idOf(record))
            d->store.remove(collection, *id);
    }
}

// A second handler for the same method and path replaces the first. An empty handler removes the
// entry, which brings the built-in answer back.
void DevServer::setRoute(const QString &method, const QString &path, Handler handler)
{
    if (handler)
        d->routes.insert(Private::routeKey(method, path), std::move(handler));
    else
        d->routes.remove(Private::routeKey(method, path));
}

void DevServer::addReadHook(const QString &collection, ReadHook hook)
{
    d->readHooks[collection] << std::move(hook);
}

// handle() checks this list before anything else about a collection, so a name missing here is a
// 404. That goes for views as well, because viewOf() is asked only afterwards.
QStringList DevServer::collections()
{
    static const QStringList names{
        QStringLiteral("open-operations"),
        QStringLiteral("operations"),
        QStringLiteral("operation-logs"),
        QStringLiteral("operation-log-entries"),
        QStringLiteral("operation-files"),
        QStringLiteral("operation-documents"),
        QStringLiteral("operation-reports"),
        QStringLiteral("departments"),
        QStringLiteral("organisations"),
        QStringLiteral("engines"),
        QStringLiteral("materials"),
        QStringLiteral("subcases"),
        QStringLiteral("operation-engines"),
        QStringLiteral("operation-personal"),
        QStringLiteral("operation-messages"),
        QStringLiteral("operation-strips"),
        QStringLiteral("operation-addresses"),
        QStringLiteral("operation-externals"),
        QStringLiteral("operation-materials"),
        QStringLiteral("personal"),
        QStringLiteral("personal-departments"),
        QStringLiteral("personal-keys"),
        QStringLiteral("taskforce-messages"),
        QStringLiteral("taskforce-reporters"),
    };
    return names;
}

// Decides the form of list answers only: a bare array here, an object with total, limit, skip and
// data otherwise. Lists embedded in an operation have the object form in either case.
bool DevServer::answersPlainArray(const QString &collection)
{
    static const QStringList plain{QStringLiteral("operation-files"), QStringLiteral("subcases"),
                                   QStringLiteral("operation-reports"), QStringLiteral("operation-logs"),
                                   QStringLiteral("operation-log-entries")};
    return plain.contains(collection);
}

}  // namespace devserver
