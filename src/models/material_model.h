#pragma once

#include <QJsonObject>
#include <QString>

namespace torvel {

// A material of the master data (read only).
struct MaterialModel {
    QString id;
    QString idNumber;     // "idnummer", any value as text ("null" when absent)
    QString idNumber1;    // "idnummer1", likewise
    QString name;         // "bezeichnung"
    QString group;        // "gruppe"
    QString description;  // "beschreibung"
    QString unit;         // "einheit"

    // "kostenproeinheit" must be a decimal number (or absent or null) but is not kept.
    static MaterialModel fromJson(const QJsonObject &map);
    bool operator==(const MaterialModel &other) const = default;
};

}  // namespace torvel
