#pragma once

// Reading the server's date-times back into the application's local date-times.

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace torvel {

// Reads a date-time that the server keeps either as one ISO-8601 text under dateKey or split
// into a date text under dateKey and a time text ("HH:mm" or "HH:mm:ss") under timeKey.
// Without a usable time the parsed date is returned as it stands (UTC for a "Z" suffix, local
// without zone). With one, the result is the local date-time of the date's own year, month and
// day at that hour and minute; seconds are ignored and hours or minutes beyond their range
// roll over into the next day or hour. Without a date the result is nullopt.
// Throws ConversionError when the date is no text or unreadable, or hour or minute is no number.
std::optional<QDateTime> parseDateTimeString(const QJsonObject &map, const QString &dateKey, const QString &timeKey);

}  // namespace torvel
