/*
 * Edits the vehicle, times and crew of one entry of an operation. opened() sets the bounds and
 * starts loadEngines(), which fills the pick list and then, through takeStartingValues(), the
 * form. A change of the values renews the bounds. refusal() checks that the entry is complete and
 * its times are in order, and submit() relies on that check when it builds the record.
 */
#include "engines_edit_page.h"

#include "clock_helper.h"
#include "format_helper.h"
#include "page_action.h"
#include "record_writer.h"
#include "remote_helper.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace torvel {

using namespace Qt::StringLiterals;

const QString EnginesEditPageController::engineKey = u"engine"_s;
const QString EnginesEditPageController::departureKey = u"status3"_s;
const QString EnginesEditPageController::arrivalSetKey = u"arrivalSet"_s;
const QString EnginesEditPageController::arrivalKey = u"status4"_s;
const QString EnginesEditPageController::returningKey = u"status1"_s;
const QString EnginesEditPageController::endKey = u"status2"_s;
const QString EnginesEditPageController::crewKey = u"besatzung"_s;
const QString EnginesEditPageController::refusedText = u"Bitte überprüfen Sie die Zeiten des Fahrzeuges"_s;

namespace {
// Must stay below the key definitions: objects of one source file are initialised in the order
// they are defined, and the list copies the keys.
const QStringList timeKeys{EnginesEditPageController::departureKey, EnginesEditPageController::arrivalKey,
                           EnginesEditPageController::returningKey, EnginesEditPageController::endKey};
}  // namespace

EnginesEditPageController::EnginesEditPageController(QObject *parent)
    : EditorPageController({{engineKey, u"Fahrzeug"_s, FormField::PickList},
                            {departureKey, u"Ausfahrt"_s, FormField::DateTime},
                            {arrivalSetKey, u"Eintreffen setzen:"_s, FormField::Switch},
                            {arrivalKey, u"Eintreffen"_s, FormField::DateTime},
                            {returningKey, u"Rückfahrt"_s, FormField::DateTime},
                            {endKey, u"Einsatzende"_s, FormField::DateTime},
                            {crewKey, u"Besatzung"_s, FormField::Number, u"Bitte geben Sie die Besatzung an"_s}},
                           parent),
      m_builtAt(currentDateTime())
{
    setRecordKind(recordKind<OperationEngine>(u"engine"_s, u"Fahrzeug"_s, URLType::operationEngines));
    connect(this, &FormController::valuesChanged, this, &EnginesEditPageController::refreshBounds);
}

int EnginesEditPageController::crewCount(const QString &text)
{
    const double number = std::trunc(parseLocalNumber(text));
    // The range is checked before the cast, because converting a double beyond int is undefined. A
    // parsed 4.7 is already 4 here, -0.5 has become zero and passes, and -2 gives 0.
    if (number < 0 || number > std::numeric_limits<int>::max())
        return 0;
    return int(number);
}

QString EnginesEditPageController::saveTag() const
{
    return u"operation engines 4"_s;
}

QString EnginesEditPageController::deleteTag() const
{
    // Deleting a vehicle shares its log tag with deleting an attachment.
    return u"operation files 3"_s;
}

QString EnginesEditPageController::invalidFormMessage() const
{
    return refusedText;
}

void EnginesEditPageController::opened(const QVariantMap &)
{
    refreshBounds();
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
    // The vehicles are stored before the starting values are set, because chosen() searches them
    // for the id in the form.
    m_engines = std::move(*loaded);
    QVariantList entries;
    for (const Engine &engine : m_engines)
        entries << QVariantMap{{u"value"_s, engine.id}, {u"title"_s, engine.title()}};
    setOffers(engineKey, entries);
    takeStartingValues();
}

void EnginesEditPageController::takeStartingValues()
{
    const std::optional<OperationEngine> edited = editedRecord<OperationEngine>();
    if (!edited) {
        const QVariant begin = operation().begin.isValid() ? QVariant(operation().begin) : QVariant();
        // All four times start at the begin, or empty when the operation has no valid one. The
        // arrival switch, vehicle and crew are not touched.
        setValues({{departureKey, begin}, {arrivalKey, begin}, {returningKey, begin}, {endKey, begin}});
        return;
    }
    const QDateTime now = currentDateTime();
    // A vehicle without an arrival shows its departure in the arrival field while the switch is
    // off. With a departure at 14:00, switching it on starts the arrival at 14:00, which refusal()
    // accepts as equal times are in order.
    setValues({{crewKey, QString::number(edited->crew)},
               {engineKey, edited->engineId},
               {departureKey, edited->status3 ? QVariant(*edited->status3) : QVariant()},
               {arrivalSetKey, edited->status4.has_value()},
               {arrivalKey, edited->status4   ? QVariant(*edited->status4)
                            : edited->status3 ? QVariant(*edited->status3)
                                              : QVariant()},
               {returningKey, edited->status1.value_or(now)},
               {endKey, edited->status2.value_or(now)}});
}

QString EnginesEditPageController::engineId() const
{
    const std::optional<Engine> engine = chosen();
    return engine ? engine->id : QString();
}

std::optional<Engine> EnginesEditPageController::chosen() const
{
    // An id that the loaded list does not hold counts as no choice, so refusal() turns down a
    // vehicle that is no longer offered.
    const QString id = text(engineKey);
    for (const Engine &engine : m_engines) {
        if (engine.id == id)
            return engine;
    }
    return std::nullopt;
}

std::optional<QDateTime> EnginesEditPageController::earliest() const
{
    return operation().begin.isValid() ? std::optional<QDateTime>(operation().begin) : std::nullopt;
}

std::optional<QDateTime> EnginesEditPageController::latest() const
{
    if (operation().end)
        return operation().end;
    return m_builtAt;
}

// Every change shows the form anew, and an operation without end is bounded by that moment.
void EnginesEditPageController::refreshBounds()
{
    // Set before the loop, because latest() returns this moment for an operation without end.
    m_builtAt = currentDateTime();
    for (const QString &key : timeKeys)
        setBounds(key, earliest(), latest());
}

std::optional<QString> EnginesEditPageController::refusal() const
{
    // Comes first, because the code below dereferences departure, return and end.
    if (text(crewKey).isEmpty() || !chosen() || !departure() || !returning() || !end())
        return refusedText;
    // A missing arrival matters only while the switch is on; otherwise the arrival is left out of
    // the order below as well.
    if (arrivalSet() && !arrival())
        return refusedText;
    QList<QDateTime> order{*departure()};
    if (arrivalSet())
        order << *arrival();
    order << *returning() << *end();
    // Neighbours are compared, and only a step back is refused. 14:00, 14:05, 14:40, 14:40 passes;
    // a departure at 14:00 with an arrival at 13:55 fails at i = 1.
    for (qsizetype i = 1; i < order.size(); ++i) {
        if (order.at(i) < order.at(i - 1))
            return refusedText;
    }
    return std::nullopt;
}

QCoro::Task<QVariant> EnginesEditPageController::submit()
{
    // Needs a chosen vehicle, a departure and an end, which refusal() demands.
    const Engine vehicle = *chosen();
    OperationEngine engine;
    engine.operationId = operation().id;
    engine.engineId = vehicle.id;
    engine.kind = vehicle.kind;
    engine.type = vehicle.type;
    engine.name = vehicle.radioCallName;
    // Measured from departure to end, not to the return: 14:00 to 15:30 gives 5400 seconds to
    // format.
    engine.duration = formatDuration(std::chrono::seconds(departure()->secsTo(*end())));
    engine.crew = crewCount(text(crewKey));
    engine.status3 = departure();
    engine.status2 = end();
    // With the switch off the field may still hold a time, which must not be saved as an arrival.
    engine.status4 = arrivalSet() ? arrival() : std::nullopt;
    engine.status1 = returning();

    const std::optional<QString> id = editedId();
    const JsonParams body = engine.toParams(!id);
    co_await storeRecord(URLType::operationEngines, id, body);
    co_return QVariant();
}

}  // namespace torvel
