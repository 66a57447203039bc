#pragma once

#include <QJsonObject>
#include <QString>

namespace torvel {

// A vehicle of the brigade's master data (read only).
struct Engine {
    QString id;
    QString name;           // "bezeichnung": the designation
    QString kind;           // "art"
    QString type;           // "typ"
    QString radioCallName;  // "funkrufname"
    QString licensePlate;   // "kennzeichen"

    static Engine fromJson(const QJsonObject &map);
    // The pick-list text: "HLF 1 (Löschfahrzeug) [AB-C 112]"; "keine Bezeichnung" when all is empty.
    QString title() const;
    bool operator==(const Engine &other) const = default;
};

}  // namespace torvel
