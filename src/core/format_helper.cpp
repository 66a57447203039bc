#include "format_helper.h"

#include <QLocale>

#include <cmath>

namespace torvel {

using namespace Qt::StringLiterals;

// QDateTime::toString(pattern) formats with the C locale: digits stay ASCII whatever the
// user's locale is. Only the day name comes from the German locale.

QString formatDate(const QDateTime &dateTime, bool withDayName)
{
    const QString date = dateTime.toString(u"dd.MM.yyyy"_s);
    if (!withDayName)
        return date;
    return QLocale(QLocale::German).toString(dateTime.date(), u"dddd"_s) + u", "_s + date;
}

QString standardDateTimeFormat(bool year, bool caption)
{
    QString pattern = year ? u"dd.MM.yyyy HH:mm"_s : u"dd.MM. HH:mm"_s;
    if (caption)
        pattern += u" 'Uhr'"_s;
    return pattern;
}

QString formatDateTime(const QDateTime &dateTime, bool year, bool caption)
{
    return dateTime.toString(standardDateTimeFormat(year, caption));
}

QString formatTime(const QDateTime &dateTime)
{
    return dateTime.toString(u"HH:mm 'Uhr'"_s);
}

QString formatDatabaseDateTime(const QDateTime &dateTime)
{
    return dateTime.toString(u"yyyy-MM-dd'T'HH:mm:ss"_s) + u".000Z"_s;
}

QString formatDatabaseDate(const QDateTime &dateTime)
{
    return dateTime.toString(u"yyyy-MM-dd"_s) + u"T00:00:00.000Z"_s;
}

QString formatDatabaseTime(const QDateTime &dateTime)
{
    return dateTime.toString(u"HH:mm"_s);
}

std::optional<QString> databaseDate(const std::optional<QDateTime> &dateTime)
{
    if (!dateTime)
        return std::nullopt;
    return formatDatabaseDate(*dateTime);
}

std::optional<QString> databaseTime(const std::optional<QDateTime> &dateTime)
{
    if (!dateTime)
        return std::nullopt;
    return formatDatabaseTime(*dateTime);
}

QString formatDuration(std::chrono::seconds duration)
{
    // Whole minutes, truncated toward zero; the sign is written once, in front.
    const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(duration).count();
    const qint64 magnitude = minutes < 0 ? -minutes : minutes;
    const QString text = QString::number(magnitude / 60) + u':' + formatWithLeading(magnitude % 60, 2);
    return minutes < 0 ? u'-' + text : text;
}

QString formatWithLeading(qint64 value, int width)
{
    // Working on the text keeps the smallest qint64 intact (its magnitude has no qint64).
    QString digits = QString::number(value);
    const bool negative = value < 0;
    if (negative)
        digits.remove(0, 1);
    digits = digits.rightJustified(width, u'0');
    return negative ? u'-' + digits : digits;
}

QString formatNumber(double value)
{
    const QString text = QLocale(QLocale::English, QLocale::UnitedStates).toString(value, 'f', 2);
    // A tiny negative value or -0.0 rounds to zero and must not show as "-0.00".
    return text == u"-0.00"_s ? u"0.00"_s : text;
}

double parseLocalNumber(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(QString(text).remove(u','), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

}  // namespace torvel
