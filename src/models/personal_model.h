#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

namespace torvel {

// A brigade member as the personnel directory lists it ("personal-departments",
// "personal-keys"). Read only.
struct Personal {
    QString id;             // the person's record
    QString idpersonal;     // personnel key; equal keys are the same person
    QString name2;          // first name
    QString name1;          // last name
    bool fullTime = false;  // "ignorewebaccess": a full-time member, yes exactly for the number 1

    // Reads the map nested under "personal" when there is one. Throws ConversionError naming the key.
    static Personal fromJson(const QJsonObject &map);
    QString name() const;  // "name2 name1"
    bool operator==(const Personal &other) const = default;
};

// One department of the directory: its name is also the filter of its persons.
struct Department {
    QString id;
    QString name;  // "menuvalue"

    static Department fromJson(const QJsonObject &map);
    bool operator==(const Department &other) const = default;
};

}  // namespace torvel

Q_DECLARE_METATYPE(torvel::Personal)
