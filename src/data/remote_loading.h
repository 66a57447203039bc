#pragma once

// The steps every server loader of this layer is made of, for the loaders' own sources only:
// one GET of a collection with its query, the answer turned into the result by a reader, and
// a failure of either logged under the loader's tag and passed on.

#include "http_helper.h"
#include "json_params.h"
#include "launcher.h"
#include "paged_records.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace torvel::remote_loading {

// One GET of the collection with the query; the answer as it came.
inline QCoro::Task<QJsonValue> getAnswer(URLType type, JsonParams query)
{
    const QString url = serverUrl(type);
    const std::optional<JsonParams> params = std::move(query);
    const QJsonValue answer = co_await httpRequest(url, params);
    co_return answer;
}

// The same, read by read.
template<typename Result>
QCoro::Task<Result> readAnswer(URLType type, JsonParams query, Result (*read)(const QJsonValue &))
{
    const QJsonValue answer = co_await getAnswer(type, std::move(query));
    Result result = read(answer);
    co_return result;
}

// The same, a failure logged under tag and passed on.
template<typename Result>
QCoro::Task<Result> load(URLType type, JsonParams query, QString tag, Result (*read)(const QJsonValue &))
{
    return logFailure(std::move(tag), readAnswer(type, std::move(query), read));
}

// The records of a paged answer, read strictly: null is empty, anything else than an object fails.
template<typename T>
QList<T> pagedRecords(const QJsonValue &answer)
{
    return pageRecords<T>(answer, &T::fromJson, PageReading::strict);
}

}  // namespace torvel::remote_loading
