#pragma once

#include <QJsonObject>
#include <QString>

namespace torvel {

// An entry of the catalogue of organisations, offered as a name when a supporting
// organisation is entered (read only).
struct Organisation {
    QString id;
    QString name;  // "menuvalue"

    static Organisation fromJson(const QJsonObject &map);
    bool operator==(const Organisation &other) const = default;
};

}  // namespace torvel
