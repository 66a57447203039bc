/*
 * Lists an operation's registrations and lets a tap change one of them in the way m_editType
 * names. A tap works on a copy of the record: show() puts the changed copy into its row and save()
 * patches the server, so no reload is needed. The two switches show first and save afterwards, the
 * time sheet the other way round. Rows are built with m_engines, which loadRecords therefore fills
 * before it builds them and show() uses again later.
 */
#include "personal_list_base.h"

#include "awaited_result.h"
#include "format_helper.h"
#include "icons.h"
#include "json_write.h"
#include "list_buttons.h"
#include "page_action.h"
#include "record_writer.h"
#include "remote_helper.h"
#include "time_range.h"
#include "ui_port.h"

#include <QUrl>

#include <algorithm>
#include <chrono>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

const QUrl timeSheet(u"qrc:/Torvel/screens/common/PersonalTimeEditSheet.qml"_s);

std::chrono::seconds between(const QDateTime &start, const QDateTime &end)
{
    // Full dates are compared, so 22:00 to 02:00 on the next day gives 14400 seconds; an end
    // before the start gives a negative value.
    return std::chrono::seconds(start.secsTo(end));
}

QJsonValue dateOrNull(const std::optional<QDateTime> &time)
{
    return json_write::textOrNull(databaseDate(time));
}

QJsonValue timeOrNull(const std::optional<QDateTime> &time)
{
    return json_write::textOrNull(databaseTime(time));
}

}  // namespace

// No pageSize is set, so one load brings the whole list and loadRecords can ignore its skip.
PersonalListBaseController::PersonalListBaseController(PersonalEditType editType, bool onlyFullTime, QObject *parent)
    : ListPageController(
        {.loadingText = u"Personal laden..."_s, .failureTag = u"personal 3"_s, .failureToast = u"Fehler beim Laden"_s}, parent),
      m_editType(editType),
      m_onlyFullTime(onlyFullTime)
{
}

QString PersonalListBaseController::timeText(const OperationPersonal &registration)
{
    // While full time is switched on, endTime equals the start and the real end is kept in
    // fullTimeEndTime. With 08:00 to 12:00 the row thus still shows four hours, not zero.
    const std::optional<QDateTime> end = registration.operationFullTime ? registration.fullTimeEndTime : registration.endTime;
    if (!registration.startTime)
        return QString();
    // Still on duty: there is a start but no end yet, so no duration can be given.
    if (!end)
        return u"seit "_s + formatDateTime(*registration.startTime);
    return formatDateTime(*registration.startTime) + u" -\n"_s + formatDateTime(*end) + u"\nDauer: "_s
           + formatDuration(between(*registration.startTime, *end)) + u"h"_s;
}

Row PersonalListBaseController::rowOf(const OperationPersonal &registration) const
{
    // A registration whose engine is not in m_engines still gets a row; the button is then handed
    // a null engine.
    const auto engine =
        std::find_if(m_engines.begin(), m_engines.end(), [&](const OperationEngine &e) { return e.id == registration.idgeraet; });
    Row row = operationPersonalListButton(registration, &operation(), engine != m_engines.end() ? &*engine : nullptr);
    switch (m_editType) {
    case PersonalEditType::time:
        row.trailingText = timeText(registration);
        break;
    case PersonalEditType::fulltime:
        row.trailingText = timeText(registration);
        if (registration.operationFullTime)
            row.markers << RowListModel::Marker{Icons::Check};
        break;
    case PersonalEditType::certificate:
        if (registration.certificateRequired) {
            // The check means a certificate is required; its colour tells whether one has been
            // issued.
            const QColor color = registration.certificateAt ? QColor::fromRgba(0xFF50A032) : QColor::fromRgbF(0, 0, 0, 0.87f);
            row.markers << RowListModel::Marker{Icons::Check, color};
        }
        break;
    }
    return row;
}

QCoro::Task<QList<ListPageController::ListedRecord>> PersonalListBaseController::loadRecords(int)
{
    // Copied before the first wait, so both requests ask for the same operation even if the page
    // is handed another meanwhile.
    const QString operationId = operation().id;
    const QList<OperationPersonal> registrations = co_await loadOperationPersonal(operationId, false, m_onlyFullTime);
    m_engines = co_await loadRemoteOperationEngines(operationId);
    co_return listedRecords(registrations, [this](const OperationPersonal &registration) { return rowOf(registration); });
}

void PersonalListBaseController::show(const OperationPersonal &registration)
{
    // Searched by id, not by the tapped index, because a reload may have reordered or replaced the
    // rows while a sheet was open. A registration no longer shown is left alone.
    const auto shown = std::find_if(records().begin(), records().end(), [&](const ListedRecord &r) {
        return r.record.value<OperationPersonal>().id == registration.id;
    });
    // The index counts the shown records. The new record keeps the default opens = true, so the
    // row can be tapped again.
    if (shown != records().end())
        replaceRecord(shown - records().begin(), ListedRecord{rowOf(registration), QVariant::fromValue(registration)});
}

QCoro::Task<void> PersonalListBaseController::tapped(ListedRecord record)
{
    OperationPersonal registration = record.record.value<OperationPersonal>();
    switch (m_editType) {
    case PersonalEditType::fulltime:
        co_await switchFullTime(std::move(registration));
        break;
    case PersonalEditType::time:
        co_await editTimes(std::move(registration));
        break;
    case PersonalEditType::certificate:
        co_await switchCertificate(std::move(registration));
        break;
    }
}

QCoro::Task<void> PersonalListBaseController::switchFullTime(OperationPersonal registration)
{
    // Switching back needs the kept real end; a registration that arrived switched on without
    // one is left as it is.
    const bool keptEnd = !registration.operationFullTime || registration.fullTimeEndTime;
    // Both times are needed: the start becomes the new end when switching on, and the body below
    // dereferences the end.
    if (!registration.startTime || !registration.endTime || !keptEnd)
        co_return;
    registration.operationFullTime = !registration.operationFullTime;
    // On moves the real end aside and sets the end to the start; off moves it back. From 08:00 to
    // 12:00, on gives end 08:00 with 12:00 kept, and off gives end 12:00 with nothing kept.
    if (registration.operationFullTime) {
        registration.fullTimeEndTime = registration.endTime;
        registration.endTime = registration.startTime;
    } else {
        registration.endTime = registration.fullTimeEndTime;
        registration.fullTimeEndTime.reset();
    }
    show(registration);
    // Switched on, end and start are equal, so the duration is fixed at zero; switched off, it is
    // worked out from the restored end.
    const QString duration =
        registration.operationFullTime ? u"0:00"_s : formatDuration(between(*registration.startTime, *registration.endTime));
    JsonParams body{
        {u"torvel_operation_fulltime"_s, registration.operationFullTime ? 1 : 0},
        {u"bisdatum"_s, formatDatabaseDate(*registration.endTime)},
        {u"bisuhrzeit"_s, formatDatabaseTime(*registration.endTime)},
        {u"torvel_fulltime_to_date"_s, dateOrNull(registration.fullTimeEndTime)},
        {u"torvel_fulltime_to_time"_s, timeOrNull(registration.fullTimeEndTime)},
        {u"dauer"_s, duration},
    };
    co_await save(registration.id.value_or(QString()), std::move(body));
}

QCoro::Task<void> PersonalListBaseController::editTimes(OperationPersonal registration)
{
    PageGuard page(this);
    const QVariantMap arguments{{u"operation"_s, operationValue()}, {u"registration"_s, QVariant::fromValue(registration)}};
    const std::optional<TimeRange> times = co_await sheetResult<TimeRange>(timeSheet, arguments);
    page.check();
    // Without a result or a valid start nothing is sent and the row stays as it was.
    if (!times || !times->start.isValid())
        co_return;
    const QDateTime start = times->start;
    const std::optional<QDateTime> end = times->end;
    // The end may be missing, for someone still on duty; dauer is then JSON null, as there is
    // nothing to measure.
    JsonParams body{
        {u"vondatum"_s, formatDatabaseDate(start)},
        {u"vonuhrzeit"_s, formatDatabaseTime(start)},
        {u"bisdatum"_s, dateOrNull(end)},
        {u"bisuhrzeit"_s, timeOrNull(end)},
        {u"dauer"_s, end ? QJsonValue(formatDuration(between(start, *end))) : QJsonValue()},
    };
    const bool saved = co_await save(registration.id.value_or(QString()), std::move(body));
    page.check();
    if (!saved)
        co_return;
    // Only now does the copy take the new times, so a failed save leaves the row with the old
    // ones.
    registration.startTime = start;
    registration.endTime = end;
    show(registration);
}

QCoro::Task<void> PersonalListBaseController::switchCertificate(OperationPersonal registration)
{
    // An issued certificate cannot be withdrawn here.
    if (registration.certificateAt)
        co_return;
    registration.certificateRequired = !registration.certificateRequired;
    // Shown at once, before the server answers; rowOf adds or drops the check from the flag just
    // flipped.
    show(registration);
    JsonParams body{{u"torvel_certificate_required"_s, registration.certificateRequired ? 1 : 0}};
    co_await save(registration.id.value_or(QString()), std::move(body));
}

QCoro::Task<bool> PersonalListBaseController::save(QString registrationId, JsonParams body)
{
    QCoro::Task<QJsonValue> patch = patchRecord(URLType::operationPersonal, registrationId, std::move(body));
    // The result is false when the write failed; editTimes reads it to decide whether the row
    // changes.
    const bool saved =
        co_await writeStep(u"Speichern..."_s, u"operation personal save 3"_s, u"Fehler beim Speichern"_s, std::move(patch));
    co_return saved;
}

}  // namespace torvel
