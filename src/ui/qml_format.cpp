#include "qml_format.h"

#include "format_helper.h"

QString QmlFormat::formatDateTime(const QDateTime &dateTime, bool year, bool caption) const
{
    return ::formatDateTime(dateTime, year, caption);
}

QString QmlFormat::formatDate(const QDateTime &dateTime, bool withDayName) const
{
    return ::formatDate(dateTime, withDayName);
}
