/*
 * Loads the lists needed to register a person at an operation and decides whether, and with which
 * function, a new registration is made. Most loaders pass their query, log tag and a reader
 * function to the shared load; the vehicle grouping instead awaits two requests in turn and joins
 * their answers. For a new person the registrations of the whole operation are loaded first,
 * decideRegistration judges them, and newRegistration builds the record from the function it
 * chose. The decision functions work on their arguments alone and neither load nor save.
 */
#include "personal_registration.h"

#include "debug_helper.h"
#include "remote_helper.h"
#include "remote_loading.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>

#include <algorithm>

namespace torvel {

using namespace Qt::StringLiterals;

using remote_loading::getAnswer;
using remote_loading::load;
using remote_loading::pagedRecords;

namespace {

// These texts are data as well as wording: they are stored in funktion, sent as a query filter and
// compared exactly. Changing one would stop existing registrations from matching.
const QString leaderFunction = u"Führer"_s;
const QString driverFunction = u"Maschinist"_s;
const QString memberFunction = u"Mannschaft"_s;

QList<Department> departmentsByName(const QJsonValue &answer)
{
    QList<Department> departments = pagedRecords<Department>(answer);
    // QString compares by character code, so a name starting with "Ö" comes after one starting
    // with "Z". The stable sort leaves equal names in the order of the answer.
    std::stable_sort(departments.begin(), departments.end(),
                     [](const Department &a, const Department &b) { return a.name < b.name; });
    return departments;
}

QList<OperationPersonal> registrationsInOrder(const QJsonValue &answer)
{
    QList<OperationPersonal> registrations = pagedRecords<OperationPersonal>(answer);
    // The order is the model's own operator<; registrations equal under it stay as the server sent
    // them.
    std::stable_sort(registrations.begin(), registrations.end());
    return registrations;
}

// "der Bereitschaft", "der FEZ" or "dem Fahrzeug <name>".
QString placeOf(const OperationPersonal &registration)
{
    if (registration.funkrufname == standbyVehicle)
        return u"der "_s + standbyVehicle;
    if (registration.funkrufname == centreVehicle)
        return u"der FEZ"_s;
    return u"dem Fahrzeug "_s + registration.funkrufname;
}

// Serves both the head count and the check whether a leader or driver is already there.
bool holdsFunction(const QList<OperationPersonal> &crew, const QString &function)
{
    return std::any_of(crew.begin(), crew.end(), [&](const OperationPersonal &p) { return p.funktion == function; });
}

// One leader and one driver count once each, every crew member counts; other functions do not.
int crewCount(const QList<OperationPersonal> &crew)
{
    // Two "Führer", one "Maschinist" and three "Mannschaft" count as 1 + 1 + 3 = 5.
    const auto members =
        std::count_if(crew.begin(), crew.end(), [](const OperationPersonal &p) { return p.funktion == memberFunction; });
    return int(holdsFunction(crew, leaderFunction)) + int(holdsFunction(crew, driverFunction)) + int(members);
}

QList<EnginePersonal> groupByVehicle(const QJsonValue &answer, const QList<OperationEngine> &engines)
{
    // Keyed by radio call name: the vehicles' natural order, and a vehicle of the same name joins
    // the group of the first one.
    QMap<QString, std::pair<OperationEngine, QList<OperationPersonal>>> groups;
    for (const OperationPersonal &registration :
         pageRecords<OperationPersonal>(answer, &OperationPersonal::fromJson, PageReading::strict)) {
        // The vehicle is found by its id, but the group below is keyed by its name.
        const auto engine =
            std::find_if(engines.begin(), engines.end(), [&](const OperationEngine &e) { return e.id == registration.idgeraet; });
        if (engine == engines.end())
            continue;
        auto group = groups.find(engine->name);
        if (group == groups.end())
            group = groups.insert(engine->name, {*engine, {}});
        // A QMap iterator points at the mapped value, so second is the registration list of the
        // pair, not the value of the map.
        group->second << registration;
    }
    QList<EnginePersonal> pairs;
    // Iterating a QMap gives its values in ascending key order. They are bound by reference, so
    // each list is sorted in place.
    for (auto &[engine, registrations] : groups) {
        std::stable_sort(registrations.begin(), registrations.end());
        for (const OperationPersonal &registration : registrations)
            pairs << EnginePersonal{registration, engine};
    }
    return pairs;
}

// Every registration under "data"; an answer without that list fails.
QList<OperationPersonal> listedRegistrations(const QJsonValue &answer)
{
    const QJsonValue data = answer.toObject().value(u"data"_s);
    // A missing list must not pass for an operation without registrations: chkForDouble would find
    // nothing and the same person could be registered twice.
    if (!data.isArray())
        throw ConversionError(u"Die Antwort enthält keine Liste unter \"data\""_s);
    return recordsWithId<OperationPersonal>(data.toArray(), &OperationPersonal::fromJson);
}

// Tells whether grouping is worthwhile. A missing "total" does not count as zero, and an empty
// "data" array with no total passes on and simply gives no groups.
bool holdsNoRecords(const QJsonValue &answer)
{
    if (!answer.isObject())
        return true;
    const QJsonObject page = answer.toObject();
    const QJsonValue total = page.value(u"total"_s);
    return (total.isDouble() && total.toDouble() == 0) || !page.value(u"data"_s).isArray();
}

}  // namespace

QList<Personal> personsByName(const QJsonValue &answer)
{
    // An entry without a person becomes an empty optional, which the loop below drops, instead of
    // reaching the conversion. The whole entry is converted, not just its "personal" part.
    const auto read = [](const QJsonObject &entry) {
        const QJsonValue person = entry.value(u"personal"_s);
        return person.isUndefined() || person.isNull() ? std::optional<Personal>() : std::optional(Personal::fromJson(entry));
    };
    QList<Personal> persons;
    for (const std::optional<Personal> &person : pageRecords<std::optional<Personal>>(answer, read, PageReading::strict)) {
        if (person)
            persons << *person;
    }
    // The two names are compared as one string: "Berg" "Uwe" comes before "Bergmann" "Anna"
    // because "U" has a lower character code than "m".
    std::stable_sort(persons.begin(), persons.end(),
                     [](const Personal &a, const Personal &b) { return a.name1 + a.name2 < b.name1 + b.name2; });
    return persons;
}

// A page that holds any entry lists the key's holders; its first entry is read when it is an
// object, further ones are ignored.
KeyHolder firstHolder(const QJsonValue &answer)
{
    const QJsonObject page = answer.toObject();
    const QJsonValue total = page.value(u"total"_s);
    const QJsonValue data = page.value(u"data"_s);
    // Nobody holds the number: the default KeyHolder has listed false and no person.
    if (!answer.isObject() || (total.isDouble() && total.toDouble() == 0) || !data.isArray())
        return {};
    const QJsonArray holders = data.toArray();
    // Reached when the page has a list and its total is not zero, so the number counts as listed
    // even though no person can be read.
    if (holders.isEmpty() || !holders.first().isObject())
        return {.listed = true};
    return {.listed = true, .person = Personal::fromJson(holders.first().toObject())};
}

QCoro::Task<QList<Department>> loadRemoteDepartments()
{
    return load(URLType::departments, JsonParams(), u"departments 1"_s, &departmentsByName);
}

QCoro::Task<QList<Personal>> loadDepartmentPersonal(QString department)
{
    JsonParams query{{u"abteilung"_s, department}};
    return load(URLType::personalDepartments, std::move(query), u"personal 2"_s, &personsByName);
}

QCoro::Task<QList<OperationPersonal>> loadVehicleRegistrations(QString operationId, QString engineId)
{
    JsonParams query{{u"idparent"_s, operationId}, {u"idgeraet"_s, engineId}};
    return load(URLType::operationPersonal, std::move(query), u"operation personal 3"_s, &registrationsInOrder);
}

QCoro::Task<KeyHolder> loadKeyHolder(QString keyNumber)
{
    JsonParams query{{u"schluesselnummer"_s, keyNumber}};
    return load(URLType::personalKeys, std::move(query), u"personal keys 1"_s, &firstHolder);
}

QCoro::Task<QList<EnginePersonal>> loadAndSortEnginePersonal(QString operationId, bool onlyLeaders)
{
    JsonParams query{{u"idparent"_s, operationId}};
    if (onlyLeaders)
        query.insert(u"funktion"_s, leaderFunction);
    const QJsonValue answer = co_await getAnswer(URLType::operationPersonal, std::move(query));
    // Leaving here spares the request for the vehicles when there is nothing to group.
    if (holdsNoRecords(answer))
        co_return QList<EnginePersonal>();
    // On failure attempt gives an empty optional, which ends in an empty list; the registrations
    // already read are then dropped.
    std::optional<QList<OperationEngine>> engines =
        co_await attempt(u"operation personal 1"_s, loadRemoteOperationEngines(operationId));
    if (!engines)
        co_return QList<EnginePersonal>();
    // The strict reading in groupByVehicle can throw. The error is logged inside the handler,
    // where current_exception still refers to it, and control then falls through to the empty
    // list.
    try {
        QList<EnginePersonal> pairs = groupByVehicle(answer, *engines);
        co_return pairs;
    } catch (...) {
        addLogMessage(u"operation personal 1"_s, errorText(std::current_exception()));
    }
    co_return QList<EnginePersonal>();
}

QCoro::Task<QList<OperationPersonal>> loadRegistrationsForCheck(QString operationId)
{
    JsonParams query{{u"idparent"_s, operationId}};
    return load(URLType::operationPersonal, std::move(query), u"personal save 1"_s, &listedRegistrations);
}

std::optional<OperationPersonal> chkForDouble(const QList<OperationPersonal> &registrations, const Personal &person)
{
    // The match is on idpersonal, not on the person's id. The first hit wins, and its vehicle is
    // the one named in the alert.
    for (const OperationPersonal &registration : registrations) {
        if (registration.idpersonal == person.idpersonal)
            return registration;
    }
    return std::nullopt;
}

RegistrationDecision decideRegistration(const QList<OperationPersonal> &registrations, const Personal &person,
                                        const OperationEngine &engine, FunctionCase choice)
{
    // This needs the registrations of the whole operation: a list for one vehicle would miss a
    // person already registered on another.
    if (const std::optional<OperationPersonal> double_ = chkForDouble(registrations, person)) {
        return {RegistrationDecision::refuse,
                person.name() + u" ist bereits in diesem Einsatz "_s + placeOf(*double_) + u" zugeordnet"_s, QString()};
    }
    // From here on only the chosen vehicle counts, matched by id.
    QList<OperationPersonal> crew;
    std::copy_if(registrations.begin(), registrations.end(), std::back_inserter(crew),
                 [&](const OperationPersonal &p) { return p.idgeraet == engine.id; });
    // The standby group has no separate functions: its name is stored as the function and the
    // choice is ignored.
    if (engine.name == standbyVehicle)
        return {RegistrationDecision::save, QString(), standbyVehicle};
    // Only the leader is told apart here; a choice of driver is stored as "FEZ-Personal" just like
    // a member.
    if (engine.name == centreVehicle)
        return {RegistrationDecision::save, QString(), choice == FunctionCase::leader ? leaderFunction : u"FEZ-Personal"_s};
    if (choice == FunctionCase::member) {
        // With engine.crew at 9, a count of 8 saves at once and a count of 9 asks. The function is
        // passed along in both cases, so a "Ja" can save it.
        if (crewCount(crew) < engine.crew)
            return {RegistrationDecision::save, QString(), memberFunction};
        return {RegistrationDecision::ask, u"Das Fahrzeug ist bereits voll besetzt, möchten Sie die Person trotzdem erfassen?"_s,
                memberFunction};
    }
    // Only leader and driver get this far. Their check looks at the function, not the head count:
    // six members on a vehicle for six do not stop a first leader from being saved without a
    // question.
    const QString function = choice == FunctionCase::leader ? leaderFunction : driverFunction;
    if (holdsFunction(crew, function)) {
        return {RegistrationDecision::ask,
                u"Die gewählte Funktion "_s + function + u" ist bereits vorhanden, möchten Sie sie trotzdem erfassen?"_s,
                function};
    }
    return {RegistrationDecision::save, QString(), function};
}

OperationPersonal newRegistration(const Personal &person, const OperationEngine &engine, const QString &operationId,
                                  const QString &function, bool certificateRequired)
{
    // Fields not assigned below keep the defaults of OperationPersonal.
    OperationPersonal registration;
    registration.idparent = operationId;
    // Two keys of the person are stored: idpersonal is the one chkForDouble compares later, while
    // idpv takes the person's id.
    registration.idpersonal = person.idpersonal;
    registration.idpv = person.id;
    registration.idgeraet = engine.id;
    registration.name2 = person.name2;
    registration.name1 = person.name1;
    registration.funktion = function;
    // The vehicle's kind, type and name are copied beside its id, so placeOf can name the vehicle
    // from the registration alone.
    registration.art = engine.kind;
    registration.typ = engine.type;
    registration.funkrufname = engine.name;
    registration.certificateRequired = certificateRequired;
    registration.fullTime = person.fullTime;
    return registration;
}

}  // namespace torvel
