#pragma once

#include "json_params.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

namespace torvel {

// One registration: a person came to an operation on one of its vehicles in one function.
// Natural order: leader, driver, crew, others; then last and first name.
struct OperationPersonal {
    std::optional<QString> id;
    QString idparent;                          // the operation
    QString idpersonal;                        // personnel key; equal keys are the same person
    QString idpv;                              // the person's record
    QString idgeraet;                          // the operation's vehicle record (OperationEngine::id)
    QString name2;                             // first name
    QString name1;                             // last name
    QString funktion;                          // "Führer", "Maschinist", "Mannschaft", "FEZ-Personal", "Bereitschaft"
    QString art;                               // vehicle kind at registration
    QString funkrufname;                       // vehicle radio call name at registration
    QString typ;                               // vehicle type at registration
    std::optional<QDateTime> startTime;        // "vondatum", "vonuhrzeit"
    std::optional<QDateTime> endTime;          // "bisdatum", "bisuhrzeit"
    std::optional<QDateTime> fullTimeEndTime;  // "torvel_fulltime_to_date", "torvel_fulltime_to_time"
    std::optional<QString> dauer;              // hours:minutes
    bool certificateRequired = false;          // "torvel_certificate_required"
    bool fullTime = false;                     // "torvel_fulltime"
    bool operationFullTime = false;            // "torvel_operation_fulltime"
    std::optional<QDateTime> certificateAt;    // "torvel_certificate_at", ISO-8601

    // The flags are yes for the number 1 and the text "1" (the creating body sends the full-time
    // flags as texts). Throws ConversionError naming the key.
    static OperationPersonal fromJson(const QJsonObject &map);
    // The body that creates a registration, always with a new identifier.
    JsonParams toParams() const;

    // 0 for "Führer", 1 for "Maschinist", 2 for "Mannschaft", 3 otherwise.
    int sortIndicator() const;
    QString compareName() const;  // "name1 name2"
    QString personName() const;   // "name2 name1"
    // Lower sortIndicator first, then compareName by UTF-16 code units: negative, zero, positive.
    int compareTo(const OperationPersonal &other) const;
    bool operator<(const OperationPersonal &other) const { return compareTo(other) < 0; }
    bool operator==(const OperationPersonal &other) const = default;
};

// What the person does on the vehicle, as chosen in the function sheet.
enum class FunctionCase { leader, driver, member };
// What a tap on a row of the personnel list edits.
enum class PersonalEditType { time, certificate, fulltime };

QString toString(FunctionCase value);      // "FunctionCase.leader", ...
QString toString(PersonalEditType value);  // "PersonalEditType.time", ...

}  // namespace torvel

Q_DECLARE_METATYPE(torvel::OperationPersonal)
