/*
 * Turns a record kind and an id into one awaited request, handing no reply back to the caller.
 */
#include "detail_record_requests.h"

namespace torvel {

QCoro::Task<void> saveDetailRecord(URLType type, std::optional<QString> editedId, JsonParams body)
{
    const QString url = serverUrl(type) + editedId.value_or(QString());
    // The presence of editedId picks the method, not its content: even an empty id that is set
    // means PATCH.
    const HttpType method = editedId ? HttpType::patch : HttpType::post;
    const std::optional<JsonParams> params = std::move(body);
    co_await httpRequest(url, params, method);
}

QCoro::Task<void> deleteDetailRecord(URLType type, QString id)
{
    const QString url = serverUrl(type) + id;
    const std::optional<JsonParams> none;
    co_await httpRequest(url, none, HttpType::delete_);
}

}  // namespace torvel
