#include "engines_edit_page.h"

#include "clock_helper.h"
#include "format_helper.h"
#include "http_helper.h"
#include "page_action.h"
#include "remote_helper.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace torvel {

using namespace Qt::StringLiterals;

const QString EnginesEditPageController::crewKey = u"besatzung"_s;
const QString EnginesEditPageController::refusedText = u"Bitte überprüfen Sie die Zeiten des Fahrzeuges"_s;

EnginesEditPageController::EnginesEditPageController(QObject *parent) : EditorPageController(parent), m_builtAt(currentDateTime())
{
}

int EnginesEditPageController::crewCount(const QString &text)
{
    const double number = std::trunc(parseLocalNumber(text));
    if (number < 0 || number > std::numeric_limits<int>::max())
        return 0;
    return int(number);
}

QString EnginesEditPageController::heading() const
{
    return editing() ? u"Fahrzeug bearbeiten"_s : u"Fahrzeug hinzufügen"_s;
}

QString EnginesEditPageController::saveTag() const
{
    return u"operation engines 4"_s;
}

QString EnginesEditPageController::deleteTag() const
{
    return u"operation files 3"_s;
}

QString EnginesEditPageController::invalidFormMessage() const
{
    return refusedText;
}

void EnginesEditPageController::opened(const QVariantMap &arguments)
{
    const QVariant engine = arguments.value(u"engine"_s);
    if (engine.metaType() == QMetaType::fromType<OperationEngine>()) {
        m_edited = engine.value<OperationEngine>();
        setEditing(true);
    }
    emit boundsChanged();
    changed();
    launch(this, loadEngines());
}

QCoro::Task<void> EnginesEditPageController::loadEngines()
{
    PageGuard page(this);
    const QString unlogged;  // loadRemoteEngines logs its own failure
    std::optional<QList<Engine>> loaded = co_await attempt(unlogged, loadRemoteEngines());
    page.check();
    if (!loaded)
        co_return;
    m_engines = std::move(*loaded);
    emit enginesChanged();
    takeStartingValues();
}

void EnginesEditPageController::takeStartingValues()
{
    if (!m_edited) {
        const std::optional<QDateTime> begin =
            operation().begin.isValid() ? std::optional<QDateTime>(operation().begin) : std::nullopt;
        m_departure = m_arrival = m_returning = m_end = begin;
        changed();
        return;
    }
    const OperationEngine &edited = *m_edited;
    setValue(crewKey, QString::number(edited.crew));
    setEngineId(edited.engineId);
    const QDateTime now = currentDateTime();
    m_departure = edited.status3;
    m_arrivalSet = edited.status4.has_value();
    m_arrival = edited.status4 ? edited.status4 : edited.status3;
    m_returning = edited.status1.value_or(now);
    m_end = edited.status2.value_or(now);
    changed();
}

QVariantList EnginesEditPageController::enginesForView() const
{
    QVariantList entries;
    for (const Engine &engine : m_engines)
        entries << QVariantMap{{u"id"_s, engine.id}, {u"title"_s, engine.title()}};
    return entries;
}

QString EnginesEditPageController::engineId() const
{
    return m_chosen ? m_chosen->id : QString();
}

void EnginesEditPageController::setEngineId(const QString &id)
{
    std::optional<Engine> chosen;
    for (const Engine &engine : m_engines) {
        if (engine.id == id) {
            chosen = engine;
            break;
        }
    }
    if (chosen == m_chosen)
        return;
    m_chosen = std::move(chosen);
    emit engineIdChanged();
    changed();
}

void EnginesEditPageController::setArrivalSet(bool set)
{
    if (m_arrivalSet == set)
        return;
    m_arrivalSet = set;
    changed();
}

QVariant EnginesEditPageController::timeValue(const std::optional<QDateTime> &time)
{
    return time ? QVariant(*time) : QVariant();
}

void EnginesEditPageController::setTime(std::optional<QDateTime> &field, const QVariant &time)
{
    // QML hands over a Date, null or undefined; anything that is no valid date-time unsets.
    const QDateTime dateTime = time.toDateTime();
    const std::optional<QDateTime> value = dateTime.isValid() ? std::optional<QDateTime>(dateTime) : std::nullopt;
    if (value == field)
        return;
    field = value;
    changed();
}

QVariant EnginesEditPageController::earliestValue() const
{
    return operation().begin.isValid() ? QVariant(operation().begin) : QVariant();
}

std::optional<QDateTime> EnginesEditPageController::latest() const
{
    if (operation().end)
        return operation().end;
    return m_builtAt;
}

// Every change shows the page anew, and an operation without end is bounded by that moment.
void EnginesEditPageController::changed()
{
    emit timesChanged();
    const QDateTime now = currentDateTime();
    if (now == m_builtAt)
        return;
    m_builtAt = now;
    if (!operation().end)
        emit boundsChanged();
}

std::optional<QString> EnginesEditPageController::refusal() const
{
    if (text(crewKey).isEmpty() || !m_chosen || !m_departure || !m_returning || !m_end)
        return refusedText;
    if (m_arrivalSet && !m_arrival)
        return refusedText;
    QList<QDateTime> order{*m_departure};
    if (m_arrivalSet)
        order << *m_arrival;
    order << *m_returning << *m_end;
    for (qsizetype i = 1; i < order.size(); ++i) {
        if (order.at(i) < order.at(i - 1))
            return refusedText;
    }
    return std::nullopt;
}

QCoro::Task<QVariant> EnginesEditPageController::submit()
{
    OperationEngine engine;
    engine.operationId = operation().id;
    engine.engineId = m_chosen->id;
    engine.kind = m_chosen->kind;
    engine.type = m_chosen->type;
    engine.name = m_chosen->radioCallName;
    engine.duration = formatDuration(std::chrono::seconds(m_departure->secsTo(*m_end)));
    engine.crew = crewCount(text(crewKey));
    engine.status3 = m_departure;
    engine.status2 = m_end;
    engine.status4 = m_arrivalSet ? m_arrival : std::nullopt;
    engine.status1 = m_returning;

    const bool editing = m_edited.has_value();
    const QString url = serverUrl(URLType::operationEngines) + (editing ? m_edited->id : QString());
    const std::optional<JsonParams> body = engine.toParams(!editing);
    const HttpType type = editing ? HttpType::patch : HttpType::post;
    co_await httpRequest(url, body, type);
    co_return QVariant();
}

QCoro::Task<void> EnginesEditPageController::erase()
{
    const QString url = serverUrl(URLType::operationEngines) + m_edited->id;
    const std::optional<JsonParams> none;
    co_await httpRequest(url, none, HttpType::delete_);
}

}  // namespace torvel
