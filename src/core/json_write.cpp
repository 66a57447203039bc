/*
 * Builds JSON values for request bodies; an absent text or date-time is written as an explicit
 * null under its key, not left out.
 */
#include "json_write.h"

#include "format_helper.h"
#include "json_params.h"

#include <QJsonArray>
#include <QUuid>

namespace torvel {

namespace json_write {

QString newRecordId()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue();
}

QJsonValue byteValues(const QByteArray &bytes)
{
    QJsonArray values;
    // A plain char may be signed, so byte 0xFF could come out as -1; the step through unsigned
    // char gives 255.
    for (const char byte : bytes)
        values.append(static_cast<int>(static_cast<unsigned char>(byte)));
    return values;
}

void insertSplitDateTime(JsonParams &params, const QString &dateKey, const QString &timeKey,
                         const std::optional<QDateTime> &dateTime)
{
    params.insert(dateKey, textOrNull(databaseDate(dateTime)));
    params.insert(timeKey, textOrNull(databaseTime(dateTime)));
}

}  // namespace json_write

}  // namespace torvel
