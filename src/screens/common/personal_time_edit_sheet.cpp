/*
 * Turns a registration's start and end into form values, fits them to their limits and hands the
 * edited times back as a TimeRange. received() fills the form, then rebuild() works out the limits
 * and moves the values inside them. A turn of the switch runs rebuild() again through
 * valuesChanged, and m_endSet tells that change from others. On saving, limitsOnSave() compares
 * start and end afresh, and work() builds the result.
 */
#include "personal_time_edit_sheet.h"

#include "clock_helper.h"
#include "time_range.h"

#include <algorithm>

namespace torvel {

using namespace Qt::StringLiterals;

const QString PersonalTimeEditSheetController::startKey = u"start"_s;
const QString PersonalTimeEditSheetController::endSetKey = u"endSet"_s;
const QString PersonalTimeEditSheetController::endKey = u"end"_s;

namespace {

// A missing limit leaves that side open. The minimum is tested first, so with crossed limits of
// 10:00 and 09:00 a value of 08:00 becomes 10:00.
QDateTime clamped(const QDateTime &value, const std::optional<QDateTime> &minimum, const std::optional<QDateTime> &maximum)
{
    if (minimum && value < *minimum)
        return *minimum;
    if (maximum && value > *maximum)
        return *maximum;
    return value;
}

}  // namespace

PersonalTimeEditSheetController::PersonalTimeEditSheetController(QObject *parent)
    : SheetController({{startKey, u"Einsatzbeginn"_s, FormField::DateTime},
                       {endSetKey, u"Einsatzende setzen:"_s, FormField::Switch},
                       {endKey, u"Einsatzende"_s, FormField::DateTime}},
                      parent)
{
    // Turning the switch shows the sheet anew, with limits from the values as they are then.
    connect(this, &FormController::valuesChanged, this, [this] {
        if (endSet() != m_endSet)
            rebuild();
    });
}

void PersonalTimeEditSheetController::received(const QVariantMap &arguments)
{
    const OperationPersonal registration = arguments.value(u"registration"_s).value<OperationPersonal>();
    // Set before setValues(), so that a valuesChanged raised there finds the switch unchanged and
    // rebuild() runs just once, below.
    m_endSet = registration.endTime.has_value();
    setValues({{startKey, registration.startTime ? QVariant(*registration.startTime) : QVariant()},
               {endSetKey, m_endSet},
               {endKey, registration.endTime ? QVariant(*registration.endTime) : QVariant()}});
    rebuild();
}

bool PersonalTimeEditSheetController::endSet() const
{
    return values().value(endSetKey).toBool();
}

void PersonalTimeEditSheetController::rebuild()
{
    // Stored first, so that a valuesChanged raised by setValues() at the end does not start
    // rebuild() again.
    m_endSet = endSet();
    const LocalOperation &operation = this->operation();
    const QDateTime now = currentDateTime();
    const std::optional<QDateTime> start = dateTime(startKey);
    const std::optional<QDateTime> end = dateTime(endKey);

    const std::optional<QDateTime> startLatest = end ? end : operation.end ? operation.end : now;
    const QDateTime shownStart = clamped(start.value_or(operation.begin), operation.begin, startLatest);
    setBounds(startKey, operation.begin, startLatest);
    QVariantMap shown{{startKey, shownStart}};
    if (m_endSet) {
        const QDateTime endEarliest = start.value_or(operation.begin);
        const QDateTime endLatest = operation.end.value_or(now);
        setBounds(endKey, endEarliest, endLatest);
        // Without an end value the field proposes now, moved into the limits: at 15:00, for an
        // operation that ended at 12:00, it shows 12:00.
        shown.insert(endKey, clamped(end.value_or(now), endEarliest, endLatest));
    }
    // Merged into the present values, so the switch and, while it is off, an earlier end are kept.
    QVariantMap all = values();
    all.insert(shown);
    setValues(all);
}

bool PersonalTimeEditSheetController::counts(const QString &key) const
{
    return key != endKey || endSet();
}

QVariantMap PersonalTimeEditSheetController::limitsOnSave(const QString &key) const
{
    // The shown limits date from the last rebuild; on saving, start and end are compared as
    // they are now, so an end before the start is refused and a later end frees the start.
    QVariantMap limits = SheetController::limitsOnSave(key);
    const std::optional<QDateTime> start = dateTime(startKey);
    const std::optional<QDateTime> end = dateTime(endKey);
    if (key == endKey && start)
        limits.insert(u"minimum"_s, std::max(*start, limits.value(u"minimum"_s).toDateTime()));
    // Replaces the maximum rather than narrowing it: an end moved from 12:00 to 13:00 lets the
    // start go up to 13:00.
    if (key == startKey && endSet() && end)
        limits.insert(u"maximum"_s, *end);
    return limits;
}

QCoro::Task<std::optional<QVariant>> PersonalTimeEditSheetController::work()
{
    TimeRange times{dateTime(startKey).value_or(operation().begin), std::nullopt};
    // The switch decides, not the value: an end still held while it is off stays out of the
    // result.
    if (endSet())
        times.end = dateTime(endKey).value_or(currentDateTime());
    co_return QVariant::fromValue(times);
}

}  // namespace torvel
