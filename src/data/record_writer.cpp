/*
 * Builds an address and, where one is needed, a body for a write, and awaits one HTTP request for
 * it. Calls on a single record go through recordUrl first, so a blank id ends them before
 * httpRequest is reached. storeRecord only chooses between the POST and the PATCH function, while
 * addFileToDatabase makes its own request because the answer to it carries the file's content.
 */
#include "record_writer.h"

#include "clock_helper.h"
#include "debug_helper.h"
#include "errors.h"
#include "local_database_helper.h"
#include "operation_file_model.h"

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

// The address of one record; refuses an empty id.
QString recordUrl(URLType collection, const QString &id, const QString &method)
{
    // trimmed() serves the check only: an id made of blanks is refused like an empty one, while an
    // accepted id goes on exactly as given.
    if (id.trimmed().isEmpty()) {
        const QString text = method + u" "_s + serverUrlExtension(collection) + u" ohne Datensatz-ID abgelehnt"_s;
        addLogMessage(u"record write"_s, text);
        throw AppError(text);
    }
    return recordAddress(collection, id);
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
    const QString url = recordUrl(collection, id, u"DELETE"_s);
    const std::optional<JsonParams> none;
    co_await httpRequest(url, none, HttpType::delete_);
}

QCoro::Task<QJsonValue> addFileToDatabase(QString operationId, QString title, QString extension, QByteArray bytes,
                                          std::optional<QString> messageId)
{
    OperationFile file;
    file.id = createNewId();
    file.operationId = operationId;
    file.messageId = messageId;
    file.title = title;
    file.extension = extension;
    file.created = currentDateTime();
    // Copied instead of reading the clock again, so that both times of a new file are equal.
    file.updated = file.created;
    file.content = std::move(bytes);
    // The server answers with the stored record, the content included: checked on the way in,
    // but not kept (the caller has the bytes).
    const std::optional<JsonParams> body = file.toMap();
    const BytesAnswer answer =
        co_await httpRequestWithBytes(serverUrl(URLType::operationFiles), u"content"_s, false, body, HttpType::post);
    co_return answer.value;
}

QCoro::Task<QJsonValue> storeRecord(URLType collection, std::optional<QString> editedId, JsonParams body)
{
    // Only a missing editedId means a new record. An id that is present but empty goes on to
    // patchRecord and is refused there, so it cannot create a second record through a POST.
    if (!editedId) {
        const QJsonValue created = co_await postRecord(collection, std::move(body));
        co_return created;
    }
    const QJsonValue changed = co_await patchRecord(collection, *editedId, std::move(body));
    co_return changed;
}

}  // namespace torvel
