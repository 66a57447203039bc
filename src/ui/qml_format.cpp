/*
 * Passes date and time calls from QML on to the helper functions.
 */
#include "qml_format.h"

#include "clock_helper.h"
#include "format_helper.h"

namespace torvel {

QString QmlFormat::formatDateTime(const QDateTime &dateTime, bool year, bool caption) const
{
    // Qualified, because the plain name would find this member and call itself.
    return torvel::formatDateTime(dateTime, year, caption);
}

QString QmlFormat::formatDate(const QDateTime &dateTime, bool withDayName) const
{
    return torvel::formatDate(dateTime, withDayName);
}

QDateTime QmlFormat::now() const
{
    return currentDateTime();
}

}  // namespace torvel
