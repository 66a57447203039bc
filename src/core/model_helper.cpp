#include "model_helper.h"

#include "errors.h"

#include <QStringList>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

std::optional<QDateTime> readDate(const QJsonValue &value, const QString &key)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    const QDateTime date = value.isString() ? QDateTime::fromString(value.toString(), Qt::ISODateWithMs) : QDateTime();
    if (!date.isValid())
        throw ConversionError(u"Kein gültiges Datum unter \"%1\""_s.arg(key));
    return date;
}

// The calendar day of the server's usual date texts, "yyyy-MM-dd" alone or followed by the fixed
// "T00:00:00.000Z", read straight from the digits; nothing for any other form. Reading these
// without a full date-time parse keeps large answers fast.
std::optional<QDate> plainDay(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    if (text.size() != 10 && !(text.size() == 24 && QStringView(text).mid(10) == u"T00:00:00.000Z"))
        return std::nullopt;
    if (text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    bool okYear = false, okMonth = false, okDay = false;
    const QDate day(QStringView(text).left(4).toInt(&okYear), QStringView(text).mid(5, 2).toInt(&okMonth),
                    QStringView(text).mid(8, 2).toInt(&okDay));
    if (!okYear || !okMonth || !okDay || !day.isValid())
        return std::nullopt;
    return day;
}

// An int, so that hour * 60 + minute cannot overflow below.
qint64 readNumber(QStringView text, const QString &key)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok)
        throw ConversionError(u"Keine gültige Uhrzeit unter \"%1\""_s.arg(key));
    return number;
}

}  // namespace

std::optional<QDateTime> parseDateTimeString(const QJsonObject &map, const QString &dateKey, const QString &timeKey)
{
    const QJsonValue dateValue = map.value(dateKey);
    const QJsonValue time = map.value(timeKey);
    const QString timeText = time.isString() ? time.toString() : QString();
    const QList<QStringView> parts = QStringView(timeText).split(u':');
    const bool withTime = time.isString() && (parts.size() == 2 || parts.size() == 3);

    // With a time only the calendar day of the date counts.
    std::optional<QDate> day = withTime ? plainDay(dateValue) : std::nullopt;
    if (!day) {
        const std::optional<QDateTime> date = readDate(dateValue, dateKey);
        if (!withTime || !date)
            return date;
        day = date->date();
    }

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
    return QDateTime(day->addDays(days), QTime(int(minuteOfDay / 60), int(minuteOfDay % 60)), Qt::LocalTime);
}

}  // namespace torvel
