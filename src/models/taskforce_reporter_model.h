#pragma once

#include <QJsonObject>
#include <QString>

namespace torvel {

// A predefined sender or receiver of a staff message, offered when one is recorded (read only).
struct TaskforceReporter {
    QString id;
    QString name;  // "menuvalue": the text offered

    // Throws ConversionError naming the key when "id" or "menuvalue" is missing or no text.
    static TaskforceReporter fromJson(const QJsonObject &map);
    bool operator==(const TaskforceReporter &other) const = default;
};

}  // namespace torvel
