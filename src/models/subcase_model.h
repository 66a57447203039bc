#pragma once

#include <QJsonObject>
#include <QString>

namespace torvel {

// An operation keyword of the master data (read only).
struct Subcase {
    QString id;
    QString abbreviation;  // "kuerzel": short code of the alarm keyword
    QString name;          // "stichwort"

    static Subcase fromJson(const QJsonObject &map);
    bool operator==(const Subcase &other) const = default;
};

}  // namespace torvel
