#pragma once

// A span of time that a sheet or a page hands back to its opener: the personnel time sheet's
// start and end, the finish page's begin and end. Whoever makes one sets the start; an open
// range (a person still on duty) has no end, which is std::nullopt here and undefined in QML.
// It passes through QML as it is (a value of type timeRange with `start`, a Date, and `end`);
// the opener reads it with sheetResult<TimeRange> or routeResult<TimeRange> (awaited_result.h).

#include <QDateTime>
#include <QMetaType>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QDebug;

namespace torvel {

struct TimeRange {
    Q_GADGET
    QML_VALUE_TYPE(timeRange)
    Q_PROPERTY(QDateTime start MEMBER start)
    Q_PROPERTY(QVariant end READ endValue)
public:
    QDateTime start;
    std::optional<QDateTime> end;  // a valid time, or nothing while the range is open

    // The end as QML reads it: invalid (undefined) while the range is open.
    QVariant endValue() const { return end ? QVariant(*end) : QVariant(); }
    bool operator==(const TimeRange &other) const = default;
};

QDebug operator<<(QDebug debug, const TimeRange &range);

}  // namespace torvel

Q_DECLARE_METATYPE(torvel::TimeRange)
