#pragma once

#include <QJsonObject>
#include <QString>

namespace torvel {

// A document of an operation (read only); the file page shows its location.
struct Document {
    QString id;
    QString name;      // "bezeichnung"
    QString location;  // "dokument"

    // "torvel_messageid" must be a text, absent or null; it is not kept.
    static Document fromJson(const QJsonObject &map);
    bool operator==(const Document &other) const = default;
};

}  // namespace torvel
