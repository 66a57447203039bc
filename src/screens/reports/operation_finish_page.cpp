/*
 * Proposes begin, end and standby end from the operation and its vehicles, keeps them consistent
 * while the user edits, and writes them to the server on saving. opened() fills the form before it
 * subscribes to valuesChanged, so the proposals do not pass through followChanges(). From then on
 * a new begin or end moves the bounds and may make checkEngineTime() replace the standby end.
 * submit() needs the conditions of refusal() to hold, because it dereferences the standby vehicle,
 * the begin and the standby end without a test.
 */
#include "operation_finish_page.h"

#include "operation_argument.h"

#include "clock_helper.h"
#include "format_helper.h"
#include "launcher.h"
#include "local_database_helper.h"
#include "personal_registration.h"
#include "record_writer.h"
#include "time_range.h"

#include <chrono>

namespace torvel {

using namespace Qt::StringLiterals;

const QString OperationFinishPageController::beginKey = u"begin"_s;
const QString OperationFinishPageController::endKey = u"end"_s;
const QString OperationFinishPageController::standbyKey = u"standbyEnd"_s;

namespace {

// In minutes, while addSecs() takes seconds, so both uses multiply by 60.
constexpr qint64 standbyMinutes = 30;

// The difference keeps its sign: 10:00 to 11:30 gives 5400 seconds, an end before the start a
// negative number.
QString durationBetween(const QDateTime &start, const QDateTime &end)
{
    return formatDuration(std::chrono::seconds(start.secsTo(end)));
}

QVariant timeValue(const std::optional<QDateTime> &time)
{
    return time ? QVariant(*time) : QVariant();
}

// The parameters are taken by value because they live in the coroutine's frame; a reference could
// dangle once it suspends.
QCoro::Task<void> patch(URLType collection, QString id, JsonParams body)
{
    co_await patchRecord(collection, std::move(id), std::move(body));
}

}  // namespace

OperationFinishPageController::OperationFinishPageController(QObject *parent)
    : EditorPageController({{beginKey, u"Einsatzbeginn"_s, FormField::DateTime},
                            {endKey, u"Einsatzende"_s, FormField::DateTime},
                            {standbyKey, u"Bereitschaft"_s, FormField::DateTime}},
                           parent)
{
    // A start while the second is still running begins it again.
    m_computingTimer.setSingleShot(true);
    m_computingTimer.setInterval(std::chrono::seconds(1));
    connect(&m_computingTimer, &QTimer::timeout, this, &OperationFinishPageController::computed);
}

void OperationFinishPageController::opened(const QVariantMap &arguments)
{
    // propose() walks through these vehicles, so they have to be there first.
    m_engines = enginesArgument(arguments);
    propose();
    connect(this, &FormController::valuesChanged, this, &OperationFinishPageController::followChanges);
}

// The proposals, once: the operation's begin; the end from the operation or the vehicles'
// status-2 times (the first vehicle seeds it, a later time of another vehicle than the standby
// replaces it); the standby end half an hour after the begin while the standby was never
// edited, else its status-2 time, and never after the end.
void OperationFinishPageController::propose()
{
    const LocalOperation &shown = operation();
    const QDateTime begin = shown.begin;
    std::optional<QDateTime> end;
    std::optional<QDateTime> standbyEnd;
    for (const OperationEngine &engine : m_engines) {
        if (engine.name == standbyVehicle) {
            m_standby = engine;
            // Equal status 2 and status 3 times mark a standby that was never edited; a begin of
            // 14:00 then proposes 14:30.
            standbyEnd = engine.status3 == engine.status2 ? std::optional(begin.addSecs(standbyMinutes * 60)) : engine.status2;
        }
        // For an operation without an end, vehicles with status 2 at 15:00, 14:30 and 16:00 leave
        // 15:00, 15:00 and 16:00 in turn. A vehicle without status 2 leaves the end empty, and the
        // next one seeds it.
        if (shown.end)
            end = shown.end;
        else if (!end)
            end = engine.status2;
        else if (engine.status2 && *engine.status2 > *end && engine.name != standbyVehicle)
            end = engine.status2;
    }
    // The end is also the upper bound of the standby field, so a later proposal would lie outside
    // it: 14:30 with an end at 14:10 becomes 14:10.
    if (end && standbyEnd && *end < *standbyEnd)
        standbyEnd = end;

    const QDateTime now = currentDateTime();
    setBounds(beginKey, std::nullopt, now);
    // An invalid begin counts as absent: it sets no lower bound and leaves its field empty.
    setBounds(endKey, begin.isValid() ? std::optional(begin) : std::nullopt, now);
    setBounds(standbyKey, begin.isValid() ? std::optional(begin) : std::nullopt, end);
    m_seenBegin = begin.isValid() ? std::optional(begin) : std::nullopt;
    m_seenEnd = end;
    setValues({{beginKey, timeValue(m_seenBegin)}, {endKey, timeValue(end)}, {standbyKey, timeValue(standbyEnd)}});
}

void OperationFinishPageController::followChanges()
{
    const std::optional<QDateTime> begin = dateTime(beginKey);
    const std::optional<QDateTime> end = dateTime(endKey);
    // A change of the standby end alone stops here, so what the user typed there is not proposed
    // over.
    if (begin == m_seenBegin && end == m_seenEnd)
        return;
    // Stored before the calls below, so that a change signalled by one of them finds nothing new
    // and does not start another round.
    m_seenBegin = begin;
    m_seenEnd = end;
    // The clock is read anew, so the latest permitted end moves on while the page stays open.
    setBounds(endKey, begin, currentDateTime());
    setBounds(standbyKey, begin, end);
    checkEngineTime();
}

// A standby end before a new begin is proposed anew: half an hour after the begin, never after
// the end.
void OperationFinishPageController::checkEngineTime()
{
    const std::optional<QDateTime> begin = dateTime(beginKey);
    const std::optional<QDateTime> standbyEnd = dateTime(standbyKey);
    if (!begin || !standbyEnd || *standbyEnd >= *begin)
        return;
    QDateTime proposed = begin->addSecs(standbyMinutes * 60);
    const std::optional<QDateTime> end = dateTime(endKey);
    // With a standby end of 14:30, moving the begin from 14:00 to 15:00 proposes 15:30, or 15:20
    // when the operation ends at 15:20.
    if (end && *end < proposed)
        proposed = *end;
    // The new value is set at once; the timer only holds the computing state for its second.
    setComputing(true);
    m_computingTimer.start();
    setValue(standbyKey, proposed);
}

void OperationFinishPageController::computed()
{
    // Needed when the phase is ended by a direct call, as the timer would otherwise fire once
    // more.
    m_computingTimer.stop();
    setComputing(false);
}

void OperationFinishPageController::setComputing(bool computing)
{
    if (m_computing == computing)
        return;
    m_computing = computing;
    emit computingChanged();
}

// Without a standby vehicle, a standby end or a begin, or for an operation made on this device,
// "Speichern" does nothing.
std::optional<QString> OperationFinishPageController::refusal() const
{
    // An optional that holds a null string is still set and therefore refuses; only nullopt lets
    // the save go on.
    if (!m_standby || !dateTime(standbyKey) || !dateTime(beginKey) || operation().isLocal)
        return QString();
    return std::nullopt;
}

QCoro::Task<QVariant> OperationFinishPageController::submit()
{
    // The form is read before the first co_await, so the requests below agree on the times even if
    // a field changes meanwhile.
    const QDateTime begin = *dateTime(beginKey);
    const std::optional<QDateTime> end = dateTime(endKey);
    const QDateTime standbyEnd = *dateTime(standbyKey);
    LocalOperation finished = operation();
    // The old times are kept before they are overwritten, because the loop over the registrations
    // recognises the operation's former times by them.
    const QDateTime previousBegin = finished.begin;
    const std::optional<QDateTime> previousEnd = finished.end;
    const QString operationId = finished.serverId();
    OperationEngine standby = *m_standby;

    standby.status3 = begin;
    finished.begin = begin;
    finished.end = end;
    // The local copy follows; its outcome does not concern the save.
    launch(updateLocalOperation(finished));

    JsonParams standbyBody{{u"status3date"_s, formatDatabaseDate(begin)},
                           {u"status3time"_s, formatDatabaseTime(begin)},
                           {u"status2date"_s, formatDatabaseDate(standbyEnd)},
                           {u"status2time"_s, formatDatabaseTime(standbyEnd)},
                           {u"einsatzdauer"_s, durationBetween(begin, standbyEnd)}};
    // The requests run one after another; an exception ends the save there, with the earlier
    // records already written.
    co_await patch(URLType::operationEngines, standby.id, std::move(standbyBody));
    if (end) {
        JsonParams operationBody{{u"ebeginndate"_s, formatDatabaseDate(begin)},
                                 {u"ebeginntime"_s, formatDatabaseTime(begin)},
                                 {u"eendedate"_s, formatDatabaseDate(*end)},
                                 {u"eendetime"_s, formatDatabaseTime(*end)},
                                 {u"edauer"_s, durationBetween(begin, *end)}};
        co_await patch(URLType::operations, operationId, std::move(operationBody));
    }

    const QList<EnginePersonal> pairs = co_await loadAndSortEnginePersonal(operationId);
    for (const auto &[registration, engine] : pairs) {
        // An absent previous end must not match an absent end of a registration, hence the test of
        // previousEnd; such a registration is completed as one with a missing time.
        const bool operationTimes = registration.startTime == previousBegin && previousEnd && registration.endTime == previousEnd;
        if (registration.startTime && registration.endTime && !operationTimes)
            continue;
        // Say the operation was 14:00 to 16:00, the new begin is 14:10 and the vehicle has status
        // 2 at 15:40. A registration from 14:00 to 16:00 becomes 14:10 to 15:40, and one from
        // 14:20 without an end becomes 14:20 to 15:40.
        const std::optional<QDateTime> start = operationTimes ? begin : registration.startTime.value_or(begin);
        const std::optional<QDateTime> stop = operationTimes         ? engine.status2
                                              : registration.endTime ? registration.endTime
                                                                     : engine.status2;
        // The stop is missing when neither the registration has an end nor its vehicle a status 2;
        // nothing is written then.
        if (!start || !stop)
            continue;
        JsonParams body{{u"vondatum"_s, formatDatabaseDate(*start)},
                        {u"vonuhrzeit"_s, formatDatabaseTime(*start)},
                        {u"bisdatum"_s, formatDatabaseDate(*stop)},
                        {u"bisuhrzeit"_s, formatDatabaseTime(*stop)},
                        {u"dauer"_s, durationBetween(*start, *stop)}};
        co_await patch(URLType::operationPersonal, registration.id.value_or(QString()), std::move(body));
    }
    const TimeRange times{begin, end};
    co_return QVariant::fromValue(times);
}

}  // namespace torvel
