#pragma once

// The date and time texts of format_helper for QML, so views show exactly what C++ code makes.
// QML passes JavaScript dates; they arrive as local date-times.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace torvel {

class QmlFormat : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Format)
    QML_SINGLETON

public:
    using QObject::QObject;

    // "05.03. 14:07 Uhr"; with year "05.03.2024 14:07 Uhr"; without caption no " Uhr".
    Q_INVOKABLE QString formatDateTime(const QDateTime &dateTime, bool year = false, bool caption = true) const;
    // The app's clock (clock_helper), which tests can set.
    Q_INVOKABLE QDateTime now() const;
    // "05.03.2024"; with the day name "Dienstag, 05.03.2024".
    Q_INVOKABLE QString formatDate(const QDateTime &dateTime, bool withDayName = false) const;
};

}  // namespace torvel
