#pragma once

#include <QJsonObject>
#include <QString>

namespace torvel {

// A predefined subject of a staff message, offered when one is recorded (read only).
struct TaskforceMessage {
    QString id;
    QString name;  // "menuvalue": the text offered

    // Throws ConversionError naming the key when "id" or "menuvalue" is missing or no text.
    static TaskforceMessage fromJson(const QJsonObject &map);
    bool operator==(const TaskforceMessage &other) const = default;
};

}  // namespace torvel
