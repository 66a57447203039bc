#include "model_helper.h"

#include "errors.h"

#include <QStringList>

namespace {

std::optional<QDateTime> readDate(const QJsonValue &value, const QString &key)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    const QDateTime date = value.isString() ? QDateTime::fromString(value.toString(), Qt::ISODateWithMs) : QDateTime();
    if (!date.isValid())
        throw ConversionError(QStringLiteral("Kein gültiges Datum unter \"%1\"").arg(key));
    return date;
}

// An int, so that hour * 60 + minute cannot overflow below.
qint64 readNumber(const QString &text, const QString &key)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("Keine gültige Uhrzeit unter \"%1\"").arg(key));
    return number;
}

}  // namespace

std::optional<QDateTime> parseDateTimeString(const QJsonObject &map, const QString &dateKey, const QString &timeKey)
{
    const std::optional<QDateTime> date = readDate(map.value(dateKey), dateKey);

    const QJsonValue time = map.value(timeKey);
    if (!time.isString() || !date)
        return date;

    const QStringList parts = time.toString().split(u':');
    if (parts.size() != 2 && parts.size() != 3)
        return date;

    // Hour and minute are counted from midnight in wall-clock minutes, so 25:10 rolls over to
    // 01:10 of the next day and a daylight-saving change on that day does not shift the time.
    const qint64 minutes = readNumber(parts[0], timeKey) * 60 + readNumber(parts[1], timeKey);
    constexpr qint64 minutesPerDay = 24 * 60;
    qint64 days = minutes / minutesPerDay;
    qint64 minuteOfDay = minutes % minutesPerDay;
    if (minuteOfDay < 0) {
        minuteOfDay += minutesPerDay;
        --days;
    }
    return QDateTime(date->date().addDays(days), QTime(int(minuteOfDay / 60), int(minuteOfDay % 60)), Qt::LocalTime);
}
