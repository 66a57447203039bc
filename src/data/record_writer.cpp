/*
 * Creates, changes and deletes single records on the server by sending POST, PATCH or DELETE to a
 * collection's address. storeRecord chooses between creating and changing; every change or
 * deletion gets its address from recordUrl, which insists on an id.
 */
#include "record_writer.h"

#include "debug_helper.h"
#include "errors.h"

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

// The address of one record; refuses an empty id.
QString recordUrl(URLType collection, const QString &id, const QString &method)
{
    const QString url = serverUrl(collection);
    // Without an id the address would be that of the whole collection. Blanks alone count as
    // empty, but an accepted id is appended untrimmed.
    if (id.trimmed().isEmpty()) {
        const QString text = method + u" "_s + serverUrlExtension(collection) + u" ohne Datensatz-ID abgelehnt"_s;
        addLogMessage(u"record write"_s, text);
        throw AppError(text);
    }
    return url + id;
}

}  // namespace

QCoro::Task<QJsonValue> postRecord(URLType collection, JsonParams body)
{
    const std::optional<JsonParams> params = std::move(body);
    const QJsonValue answer = co_await httpRequest(serverUrl(collection), params, HttpType::post);
    co_return answer;
}

QCoro::Task<QJsonValue> patchRecord(URLType collection, QString id, JsonParams body)
{
    const QString url = recordUrl(collection, id, u"PATCH"_s);
    const std::optional<JsonParams> params = std::move(body);
    const QJsonValue answer = co_await httpRequest(url, params, HttpType::patch);
    co_return answer;
}

QCoro::Task<void> removeRecord(URLType collection, QString id)
{
    // Built before the request, so a refused id throws and nothing is sent.
    const QString url = recordUrl(collection, id, u"DELETE"_s);
    const std::optional<JsonParams> none;
    co_await httpRequest(url, none, HttpType::delete_);
}

QCoro::Task<QJsonValue> storeRecord(URLType collection, std::optional<QString> editedId, JsonParams body)
{
    // Only a missing id creates a record. An id that is present but empty goes to patchRecord and
    // is refused there, rather than creating a new record by mistake.
    if (!editedId) {
        const QJsonValue created = co_await postRecord(collection, std::move(body));
        co_return created;
    }
    const QJsonValue changed = co_await patchRecord(collection, *editedId, std::move(body));
    co_return changed;
}

}  // namespace torvel
