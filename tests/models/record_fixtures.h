/*
 * Lets tests handle many record types through one table instead of naming each type. recordKinds()
 * builds the table on first use, with json() parsing the samples, and recordKind() picks one entry
 * by name. A test can pass a sample, or a changed copy of it, to the entry's reader and compare
 * the resulting flat map key by key. Inside the readers, opt(), split() and merged() bring
 * optional values and date-time pairs into that flat form. A broken sample or an unknown name ends
 * the program through qFatal, so callers have no error to check.
 */
#pragma once

// One complete server record of every detail record kind, and a reader that runs the record's
// fromJson and gives its fields by the JSON key they are read from (both keys of a split date
// give the same date-time; an absent optional value is an invalid QVariant).

#include "address_model.h"
#include "document_model.h"
#include "engine_model.h"
#include "material_model.h"
#include "message_model.h"
#include "operation_engine_model.h"
#include "operation_file_model.h"
#include "operation_material_model.h"
#include "operation_organisation_model.h"
#include "operation_personal_model.h"
#include "operation_report_model.h"
#include "organisation_model.h"
#include "strip_model.h"
#include "subcase_model.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QVariantMap>

#include <functional>
#include <optional>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace fixtures {

// The std::function hides the record type, which is why kinds of different types fit in one list.
// The keys returned by read are all present in valid, but not the other way round: some samples
// hold fields that their reader leaves out, so loop over the returned map when comparing.
struct RecordKind {
    QString name;
    QJsonObject valid;
    std::function<QVariantMap(const QJsonObject &)> read;
};

// Keeps "not set" apart from "set but empty": an empty optional gives an invalid QVariant, while
// an optional holding an empty string gives a valid one.
template<typename T>
QVariant opt(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

inline QJsonObject json(const char *text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    // A failed parse leaves a null document, so this one check covers broken JSON as well as a
    // valid array. For an array the message carries no parse error, because parsing itself
    // succeeded.
    if (!document.isObject())
        qFatal("fixture is no JSON object: %s", qPrintable(error.errorString()));
    return document.object();
}

// With datum 2024-03-05 and uhrzeit 14:07 both keys hold the one combined date-time, so a test
// that alters either JSON field can look up the effect under that field's own key. An invalid
// value is stored under both keys too, so the keys are there even when the date is absent.
inline QVariantMap split(const QString &dateKey, const QString &timeKey, const QVariant &value)
{
    return {{dateKey, value}, {timeKey, value}};
}

// If two maps share a key, the later one wins silently, so the keys passed by a reader have to be
// distinct.
inline QVariantMap merged(std::initializer_list<QVariantMap> maps)
{
    QVariantMap result;
    for (const QVariantMap &map : maps)
        result.insert(map);
    return result;
}

// The list is created once, on the first call, and shared by every source file that includes this
// header. References to its entries stay valid until the program shuts down.
inline const QList<RecordKind> &recordKinds()
{
    static const QList<RecordKind> kinds{
        {u"OperationEngine"_s, json(R"({"id": "oe-1", "idparent": "op-1", "idgeraet": "eng-1", "art": "LF", "typ": "HLF 20",
                  "funkrufname": "HLF 1",
                  "status3date": "2024-03-05T00:00:00.000Z", "status3time": "14:07",
                  "status2date": "2024-03-06T00:00:00.000Z", "status2time": "01:30",
                  "status4date": "2024-03-07T00:00:00.000Z", "status4time": "14:15:59",
                  "status1date": "2024-03-08T00:00:00.000Z", "status1time": "23:59",
                  "einsatzdauer": "2:23", "besatzung": "9"})"),
         [](const QJsonObject &map) {
             // The four status pairs lie on four different days, 5 to 8 March, so a date read from
             // the wrong pair shows up in the comparison. Only status4 has a time with seconds,
             // 14:15:59.
             const OperationEngine r = OperationEngine::fromJson(map);
             // The inner braces form one map with the eight plain fields; the four split() calls
             // add two keys each, which makes 16 keys, as many as the sample has.
             return merged({{{"id", r.id},
                             {"idparent", r.operationId},
                             {"idgeraet", r.engineId},
                             {"art", r.kind},
                             {"typ", r.type},
                             {"funkrufname", r.name},
                             {"einsatzdauer", r.duration},
                             {"besatzung", r.crew}},
                            split("status3date", "status3time", opt(r.status3)),
                            split("status2date", "status2time", opt(r.status2)),
                            split("status4date", "status4time", opt(r.status4)),
                            split("status1date", "status1time", opt(r.status1))});
         }},
        {u"Engine"_s, json(R"({"id": "e-1", "bezeichnung": "Hilfeleistungslöschfahrzeug", "art": "LF", "typ": "HLF 20",
                  "funkrufname": "HLF 1", "kennzeichen": "AB-FW 112"})"),
         [](const QJsonObject &map) {
             const Engine r = Engine::fromJson(map);
             // funkrufname fills radioCallName here, whereas in OperationEngine the same key fills
             // name; in this record name comes from bezeichnung.
             return QVariantMap{{"id", r.id},    {"bezeichnung", r.name},          {"art", r.kind},
                                {"typ", r.type}, {"funkrufname", r.radioCallName}, {"kennzeichen", r.licensePlate}};
         }},
        {u"OperationAddress"_s, json(R"({"id": "a-1", "idparent": "op-1", "titel": "Dr.", "anrede": "Frau", "name2": "Anna",
                  "name1": "Berger", "strasse": "Hauptstraße", "hausnummer": "12a", "plz": "12345",
                  "ort": "Musterstadt", "bemerkung": "Halterin", "geschaedigter": "J", "eigentuemer": "",
                  "kostentraeger": "J", "verursacher": null})"),
         [](const QJsonObject &map) {
             const OperationAddress r = OperationAddress::fromJson(map);
             // The last four keys try three forms of input: "J" for geschaedigter and
             // kostentraeger, an empty string for eigentuemer and null for verursacher. In the
             // sample name2 is the first name and name1 the family name.
             return QVariantMap{{"id", r.id},
                                {"idparent", r.operationId},
                                {"titel", r.title},
                                {"anrede", r.salutation},
                                {"name2", r.name2},
                                {"name1", r.name1},
                                {"strasse", r.street},
                                {"hausnummer", r.houseNumber},
                                {"plz", r.postalCode},
                                {"ort", r.city},
                                {"bemerkung", r.remark},
                                {"geschaedigter", r.injuredParty},
                                {"eigentuemer", r.owner},
                                {"kostentraeger", r.costBearer},
                                {"verursacher", r.causer}};
         }},
        {u"OperationOrganisation"_s,
         json(R"({"id": "org-1", "idparent": "op-1", "organisation": "Polizei", "ansprechpartner": "POK Weber",
                  "organisationzusatz": "Revier Mitte"})"),
         [](const QJsonObject &map) {
             const OperationOrganisation r = OperationOrganisation::fromJson(map);
             return QVariantMap{{"id", r.id},
                                {"idparent", r.operationId},
                                {"organisation", r.name},
                                {"ansprechpartner", r.contactPerson},
                                {"organisationzusatz", r.addition}};
         }},
        {u"Organisation"_s, json(R"({"id": "o-1", "menuvalue": "Technisches Hilfswerk"})"),
         [](const QJsonObject &map) {
             const Organisation r = Organisation::fromJson(map);
             return QVariantMap{{"id", r.id}, {"menuvalue", r.name}};
         }},
        {u"MaterialModel"_s, json(R"({"id": "m-1", "idnummer": 4711, "idnummer1": "A-12", "bezeichnung": "Ölbindemittel",
                  "gruppe": "Verbrauch", "beschreibung": "Sack 20 kg", "einheit": "Sack", "kostenproeinheit": 12.5})"),
         [](const QJsonObject &map) {
             const MaterialModel r = MaterialModel::fromJson(map);
             // kostenproeinheit is in the sample but is not returned. idnummer is a JSON number
             // and idnummer1 a string, so the two similar keys are not interchangeable.
             return QVariantMap{
                 {"id", r.id},        {"idnummer", r.idNumber},        {"idnummer1", r.idNumber1}, {"bezeichnung", r.name},
                 {"gruppe", r.group}, {"beschreibung", r.description}, {"einheit", r.unit}};
         }},
        {u"OperationMaterial"_s, json(R"({"id": "om-1", "idparent": "op-1", "idnummer": 4711, "idnummer1": "A-12",
                  "bezeichnung": "Ölbindemittel", "gruppe": "Verbrauch", "beschreibung": "Sack 20 kg",
                  "einheit": "Sack", "gesamtanzahl": "2.5"})"),
         [](const QJsonObject &map) {
             const OperationMaterial r = OperationMaterial::fromJson(map);
             // gesamtanzahl arrives as the string "2.5", which covers a fraction and a number sent
             // as text at once.
             return QVariantMap{{"id", r.id},
                                {"idparent", r.operationId},
                                {"idnummer", r.idNumber},
                                {"idnummer1", r.idNumber1},
                                {"bezeichnung", r.name},
                                {"gruppe", r.group},
                                {"beschreibung", r.description},
                                {"einheit", r.unit},
                                {"gesamtanzahl", r.count}};
         }},
        {u"OperationFile"_s, json(R"({"id": "f-1", "operation_id": "op-1", "document_id": "d-1", "message_id": "msg-1",
                  "title": "Lageplan", "extension": ".pdf", "created": 1700000000123, "updated": "1700000100456",
                  "content": {"data": [37, 80, 68, 70, 0, 255]}})"),
         [](const QJsonObject &map) {
             const OperationFile r = OperationFile::fromJson(map);
             // created is a JSON number and updated a number inside a string, so both notations
             // are read. The content bytes include 0 and 255, which would expose code that stops
             // at a zero byte or treats the data as text.
             return QVariantMap{{"id", r.id},
                                {"operation_id", r.operationId},
                                {"document_id", r.documentId},
                                {"message_id", opt(r.messageId)},
                                {"title", r.title},
                                {"extension", r.extension},
                                {"created", opt(r.created)},
                                {"updated", opt(r.updated)},
                                {"content", opt(r.content)}};
         }},
        {u"Document"_s, json(R"({"id": "d-1", "bezeichnung": "Einsatzbericht", "dokument": "\\\\server\\einsatz\\bericht.pdf",
                  "torvel_messageid": "msg-1"})"),
         [](const QJsonObject &map) {
             const Document r = Document::fromJson(map);
             // The raw literal leaves the backslashes to the JSON parser, which halves them: the
             // path handed to fromJson starts with two, not four. torvel_messageid is in the
             // sample but is not returned.
             return QVariantMap{{"id", r.id}, {"bezeichnung", r.name}, {"dokument", r.location}};
         }},
        {u"Message"_s, json(R"({"id": "msg-1", "idparent": "op-1", "torvel_type": 3, "absender": "ELW 1",
                  "torvel_receiver": "Leitstelle", "torvel_subject": "Lage", "lagemeldung": "Feuer aus",
                  "datum": "2024-03-05T00:00:00.000Z", "uhrzeit": "14:07"})"),
         [](const QJsonObject &map) {
             const Message r = Message::fromJson(map);
             // dateTime is not optional and goes in without opt(), so a missing date does not
             // appear as an invalid QVariant here, unlike the status times of OperationEngine.
             return merged({{{"id", r.id},
                             {"idparent", r.operationId},
                             {"torvel_type", r.type},
                             {"absender", r.sender},
                             {"torvel_receiver", r.receiver},
                             {"torvel_subject", r.subject},
                             {"lagemeldung", r.message}},
                            split("datum", "uhrzeit", r.dateTime)});
         }},
        {u"Strip"_s, json(R"({"id": "s-1", "alarmschleife": "Schleife 12", "beschreibung": "Vollalarm",
                  "datum": "2024-03-05T00:00:00.000Z", "uhrzeit": "13:58"})"),
         [](const QJsonObject &map) {
             const Strip r = Strip::fromJson(map);
             // As in Message, the date-time is not optional and is stored without opt().
             return merged({{{"id", r.id}, {"alarmschleife", r.name}, {"beschreibung", r.description}},
                            split("datum", "uhrzeit", r.dateTime)});
         }},
        {u"OperationReport"_s, json(R"({"id": "r-1", "operation_id": "op-1", "user_sign_id": "u-1", "user_sign_name": "Anna Berger",
                  "admin_sign_id": "u-2", "admin_sign_name": "Bernd Chef", "report": {"data": [37, 80, 68, 70]},
                  "extension": ".pdf", "user_sign_date": "2024-03-05T15:00:00.000Z", "admin_sign_date": null,
                  "user_sign_hash": "abc", "admin_sign_hash": null})"),
         [](const QJsonObject &map) {
             const OperationReport r = OperationReport::fromJson(map);
             // The sign dates and hashes of the sample are not returned, so a comparison over this
             // map says nothing about them. The names and ids of both signers are optional, while
             // report is not.
             return QVariantMap{{"id", r.id},
                                {"operation_id", r.operationId},
                                {"user_sign_id", opt(r.userSignId)},
                                {"user_sign_name", opt(r.userSignName)},
                                {"admin_sign_id", opt(r.adminSignId)},
                                {"admin_sign_name", opt(r.adminSignName)},
                                {"report", r.report},
                                {"extension", r.extension}};
         }},
        {u"Subcase"_s, json(R"({"id": "sc-1", "kuerzel": "B2", "stichwort": "Brand mittel"})"),
         [](const QJsonObject &map) {
             const Subcase r = Subcase::fromJson(map);
             return QVariantMap{{"id", r.id}, {"kuerzel", r.abbreviation}, {"stichwort", r.name}};
         }},
        {u"OperationPersonal"_s, json(R"({"id": "p-1", "idparent": "op-1", "idpersonal": "4711", "idpv": "pv-1", "idgeraet": "oe-1",
                  "name2": "Anna", "name1": "Berger", "funktion": "Führer", "art": "LF", "funkrufname": "HLF 1",
                  "typ": "HLF 20",
                  "vondatum": "2024-03-05T00:00:00.000Z", "vonuhrzeit": "14:00",
                  "bisdatum": "2024-03-06T00:00:00.000Z", "bisuhrzeit": "01:30",
                  "torvel_fulltime_to_date": "2024-03-07T00:00:00.000Z", "torvel_fulltime_to_time": "15:45",
                  "dauer": "11:30", "torvel_certificate_required": 1, "torvel_fulltime": 0,
                  "torvel_operation_fulltime": 1, "torvel_certificate_at": "2024-03-08T09:00:00.000Z"})"),
         [](const QJsonObject &map) {
             // The sample is consistent in itself: from 5 March 14:00 to 6 March 01:30 are 10
             // hours up to midnight plus 1:30, which is the 11:30 in dauer. Keep them in step when
             // changing one. idgeraet is oe-1, the id of the OperationEngine sample, not that of
             // an Engine.
             const OperationPersonal r = OperationPersonal::fromJson(map);
             // This is the one kind whose id goes through opt(), so a record without an id gives
             // an invalid QVariant. The three flags are sent as the numbers 1, 0 and 1 rather than
             // as JSON booleans.
             return merged({{{"id", opt(r.id)},
                             {"idparent", r.idparent},
                             {"idpersonal", r.idpersonal},
                             {"idpv", r.idpv},
                             {"idgeraet", r.idgeraet},
                             {"name2", r.name2},
                             {"name1", r.name1},
                             {"funktion", r.funktion},
                             {"art", r.art},
                             {"funkrufname", r.funkrufname},
                             {"typ", r.typ},
                             {"dauer", opt(r.dauer)},
                             {"torvel_certificate_required", r.certificateRequired},
                             {"torvel_fulltime", r.fullTime},
                             {"torvel_operation_fulltime", r.operationFullTime},
                             {"torvel_certificate_at", opt(r.certificateAt)}},
                            split("vondatum", "vonuhrzeit", opt(r.startTime)),
                            split("bisdatum", "bisuhrzeit", opt(r.endTime)),
                            split("torvel_fulltime_to_date", "torvel_fulltime_to_time", opt(r.fullTimeEndTime))});
         }},
    };
    return kinds;
}

// The name has to match exactly, including case. The returned reference points into the shared
// list, so it need not be copied.
inline const RecordKind &recordKind(const QString &name)
{
    for (const RecordKind &kind : recordKinds()) {
        if (kind.name == name)
            return kind;
    }
    // qFatal does not return, which is why no return statement follows; a misspelt name stops the
    // test program at once.
    qFatal("unknown record kind %s", qPrintable(name));
}

// Builds an expected value in the time zone of the machine, with seconds at zero: local(2024, 3,
// 5, 14, 7) is 5 March 2024, 14:07. Without the last two arguments it is midnight. A date or time
// out of range gives an invalid QDateTime, not an error.
inline QDateTime local(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::LocalTime);
}

}  // namespace fixtures
