#pragma once

// The texts the pages show for dates, times, durations and numbers, and the date and time
// strings the server stores. Every function formats the date-time's own fields as they stand
// (no conversion between time zones), so a date the server sent as UTC midnight keeps its day.

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

namespace torvel {

// "05.03.2024"; with the German day name in front: "Dienstag, 05.03.2024".
QString formatDate(const QDateTime &dateTime, bool withDayName = false);

// The date-time pattern: "dd.MM.yyyy HH:mm 'Uhr'", "dd.MM. HH:mm 'Uhr'", "dd.MM.yyyy HH:mm" or
// "dd.MM. HH:mm" (Qt date-time pattern syntax).
QString standardDateTimeFormat(bool year, bool caption = true);

// The date-time in the pattern standardDateTimeFormat(year, caption): "05.03. 14:07 Uhr".
QString formatDateTime(const QDateTime &dateTime, bool year = false, bool caption = true);

// "14:07 Uhr".
QString formatTime(const QDateTime &dateTime);

// The wall-clock time with a literal ".000Z": "2024-03-05T14:07:09.000Z".
QString formatDatabaseDateTime(const QDateTime &dateTime);

// The date part the server stores: "2024-03-05T00:00:00.000Z".
QString formatDatabaseDate(const QDateTime &dateTime);

// The time part the server stores: "14:07".
QString formatDatabaseTime(const QDateTime &dateTime);

std::optional<QString> databaseDate(const std::optional<QDateTime> &dateTime);
std::optional<QString> databaseTime(const std::optional<QDateTime> &dateTime);

// Whole hours, ":", two-digit minutes: "1:05", "30:00"; a negative duration as "-1:05".
QString formatDuration(std::chrono::seconds duration);

// The decimal digits padded with "0" to the width, the sign in front: "007", "-007", "1234".
QString formatWithLeading(qint64 value, int width);

// Two decimals in the en-US form: "1,234.50".
QString formatNumber(double value);

// Reads a number in the en-US form ("," separators are skipped); unreadable text gives 0.
double parseLocalNumber(const QString &text);

}  // namespace torvel
