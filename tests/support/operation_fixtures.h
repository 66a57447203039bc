/*
 * Builds the JSON of an operation and of the alarm loops and registrations that belong to it. The
 * link is by value: idparent of a loop or registration must equal the id given to
 * serverOperation(). What the parameters don't set is fixed, so tests can expect exact texts; the
 * dates of loops and registrations are fixed too and don't follow the operation's begin.
 */
#pragma once

// Operations, their alarm loops and registrations as the server stores them, for seeding the
// development server in tests.

#include <QDate>
#include <QJsonObject>
#include <QString>

namespace torvel {

using namespace Qt::StringLiterals;

// The begin date fills two fields: the default gives the year 2024 and the date
// 2024-03-05T00:00:00.000Z. The time of day stays 14:07 in a field of its own.
inline QJsonObject serverOperation(const QString &id, const QString &status, int number, const QDate &begin = QDate(2024, 3, 5),
                                   bool taskForce = false)
{
    return QJsonObject{
        {u"id"_s, id},
        {u"torvel_status"_s, status},
        {u"torvel_taskforce"_s, taskForce ? u"1"_s : u"0"_s},
        {u"leiststelleeinsatznummerjahr"_s, begin.year()},
        {u"leiststelleeinsatznummer"_s, number},
        {u"ebeginndate"_s, begin.toString(Qt::ISODate) + u"T00:00:00.000Z"_s},
        {u"ebeginntime"_s, u"14:07"_s},
        {u"aaoalarmstichwort"_s, u"Brand Wohnung"_s},
        {u"aaoalarmkuerzel"_s, u"B2"_s},
        {u"eostrasse"_s, u"Hauptstraße"_s},
        {u"eohausnummer"_s, u"12"_s},
        {u"eoplz"_s, u"21335"_s},
        {u"eoort"_s, u"Lüneburg"_s},
        {u"objektname"_s, u"Wohnhaus"_s},
        {u"einsatzart"_s, u"Hauptbericht"_s},
        {u"einsatztyp"_s, u"Einsatz"_s},
    };
}

// An alarm loop triggered for the operation on 14 December 2026 at 09:29.
inline QJsonObject serverLoop(const QString &operationId, const QString &name, const QString &description)
{
    // The id comes from the name alone: name A gives s-A, whichever operation the loop belongs to.
    return QJsonObject{{u"id"_s, u"s-"_s + name},
                       {u"idparent"_s, operationId},
                       {u"alarmschleife"_s, name},
                       {u"beschreibung"_s, description},
                       {u"datum"_s, u"2026-12-14T00:00:00.000Z"_s},
                       {u"uhrzeit"_s, u"09:29"_s}};
}

// Jan Meyer <id> registered on "LF 10" of the operation on 15 December 2026 from 18:00 to 20:30,
// asking for an employer certificate or not.
inline QJsonObject serverRegistration(const QString &operationId, const QString &id, bool certificate)
{
    // The person's keys and surname derive from id, so distinct ids give distinct people: id 7
    // yields k-7, pv-7 and Meyer 7. The vehicle key stays fz-1. The certificate flag is a number,
    // while the task force flag of an operation is a string.
    return QJsonObject{{u"id"_s, id},
                       {u"idparent"_s, operationId},
                       {u"idpersonal"_s, u"k-"_s + id},
                       {u"idpv"_s, u"pv-"_s + id},
                       {u"idgeraet"_s, u"fz-1"_s},
                       {u"name2"_s, u"Jan"_s},
                       {u"name1"_s, u"Meyer "_s + id},
                       {u"funktion"_s, u"Mannschaft"_s},
                       {u"art"_s, u"LF"_s},
                       {u"funkrufname"_s, u"LF 10"_s},
                       {u"typ"_s, u"LF 10"_s},
                       {u"vondatum"_s, u"2026-12-15T00:00:00.000Z"_s},
                       {u"vonuhrzeit"_s, u"18:00"_s},
                       {u"bisdatum"_s, u"2026-12-15T00:00:00.000Z"_s},
                       {u"bisuhrzeit"_s, u"20:30"_s},
                       {u"torvel_certificate_required"_s, certificate ? 1 : 0}};
}

}  // namespace torvel
