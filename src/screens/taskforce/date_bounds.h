#pragma once

// The date range the staff message log is filtered by, as the date filter sheet hands it back:
// a start and an end, either of which may be missing (std::nullopt here, undefined in QML). Both
// bounds are exclusive: a message exactly at one of them is left out.

#include <QDateTime>
#include <QMetaType>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QDebug;

namespace torvel {

struct DateBounds {
    Q_GADGET
    QML_VALUE_TYPE(dateBounds)
    Q_PROPERTY(QVariant from READ fromValue)
    Q_PROPERTY(QVariant to READ toValue)
public:
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;

    QVariant fromValue() const { return from ? QVariant(*from) : QVariant(); }
    QVariant toValue() const { return to ? QVariant(*to) : QVariant(); }
    // Whether a time lies strictly between the bounds that are set.
    bool holds(const QDateTime &time) const { return (!from || time > *from) && (!to || time < *to); }
    bool operator==(const DateBounds &other) const = default;
};

QDebug operator<<(QDebug debug, const DateBounds &bounds);

}  // namespace torvel

Q_DECLARE_METATYPE(torvel::DateBounds)
