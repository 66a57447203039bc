#pragma once

// Operations as the server stores them, for seeding the development server in tests.

#include <QDate>
#include <QJsonObject>
#include <QString>

inline QJsonObject serverOperation(const QString &id, const QString &status, int number, const QDate &begin = QDate(2024, 3, 5),
                                   bool taskForce = false)
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("torvel_status"), status},
        {QStringLiteral("torvel_taskforce"), taskForce ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("leiststelleeinsatznummerjahr"), begin.year()},
        {QStringLiteral("leiststelleeinsatznummer"), number},
        {QStringLiteral("ebeginndate"), begin.toString(Qt::ISODate) + QStringLiteral("T00:00:00.000Z")},
        {QStringLiteral("ebeginntime"), QStringLiteral("14:07")},
        {QStringLiteral("aaoalarmstichwort"), QStringLiteral("Brand Wohnung")},
        {QStringLiteral("aaoalarmkuerzel"), QStringLiteral("B2")},
        {QStringLiteral("eostrasse"), QStringLiteral("Hauptstraße")},
        {QStringLiteral("eohausnummer"), QStringLiteral("12")},
        {QStringLiteral("eoplz"), QStringLiteral("21335")},
        {QStringLiteral("eoort"), QStringLiteral("Lüneburg")},
        {QStringLiteral("objektname"), QStringLiteral("Wohnhaus")},
        {QStringLiteral("einsatzart"), QStringLiteral("Hauptbericht")},
        {QStringLiteral("einsatztyp"), QStringLiteral("Einsatz")},
    };
}
