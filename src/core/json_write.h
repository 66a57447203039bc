#pragma once

// The value forms the records write into their request bodies.

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace torvel {

class JsonParams;

namespace json_write {

// A new record identifier: a random version-4 UUID as 32 lower-case hex digits, no dashes.
QString newRecordId();

// The text, or JSON null when absent.
QJsonValue textOrNull(const std::optional<QString> &text);

// Bytes as a JSON array of byte values 0 to 255.
QJsonValue byteValues(const QByteArray &bytes);

// A date-time the server keeps split: the date as "yyyy-MM-ddT00:00:00.000Z" under dateKey and
// "HH:mm" under timeKey; null under both when absent.
void insertSplitDateTime(JsonParams &params, const QString &dateKey, const QString &timeKey,
                         const std::optional<QDateTime> &dateTime);

}  // namespace json_write

}  // namespace torvel
