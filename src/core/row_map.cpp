#include "row_map.h"

#include "errors.h"

#include <cmath>
#include <limits>

QVariant RowView::value(const QString &column) const
{
    if (m_map)
        return m_map->value(column);
    const int position = m_columns->value(column, -1);
    return position < 0 ? QVariant() : m_values->at(position);
}

namespace row_read {
namespace {

[[noreturn]] void fail(const QString &column, const char *expected)
{
    throw ConversionError(QStringLiteral("Spalte \"%1\": %2 erwartet").arg(column, QLatin1String(expected)));
}

bool isAbsent(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

std::optional<qint64> integerValue(const QVariant &value, bool digitsAllowed)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return value.toLongLong();
    case QMetaType::ULongLong: {
        const qulonglong number = value.toULongLong();
        if (number > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (std::trunc(number) != number || std::abs(number) > 9.0e15)
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    case QMetaType::QString: {
        if (!digitsAllowed)
            return std::nullopt;
        const QString text = value.toString();
        const qsizetype start = text.startsWith(u'-') ? 1 : 0;
        if (text.size() == start)
            return std::nullopt;
        for (qsizetype i = start; i < text.size(); ++i) {
            if (text.at(i) < u'0' || text.at(i) > u'9')
                return std::nullopt;
        }
        bool ok = false;
        const qint64 number = text.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return number;
    }
    default:
        return std::nullopt;
    }
}

}  // namespace

QString requireText(const RowView &row, const QString &column)
{
    const QVariant value = row.value(column);
    if (value.typeId() != QMetaType::QString || value.isNull())
        fail(column, "Text");
    return value.toString();
}

std::optional<QString> optionalText(const RowView &row, const QString &column)
{
    const QVariant value = row.value(column);
    if (isAbsent(value))
        return std::nullopt;
    if (value.typeId() != QMetaType::QString)
        fail(column, "Text");
    return value.toString();
}

QString textOrEmpty(const RowView &row, const QString &column)
{
    return optionalText(row, column).value_or(QString());
}

qint64 requireInteger(const RowView &row, const QString &column, bool digitsAllowed)
{
    const QVariant value = row.value(column);
    const std::optional<qint64> number = isAbsent(value) ? std::nullopt : integerValue(value, digitsAllowed);
    if (!number)
        fail(column, "Ganzzahl");
    return *number;
}

std::optional<qint64> optionalInteger(const RowView &row, const QString &column)
{
    const QVariant value = row.value(column);
    if (isAbsent(value))
        return std::nullopt;
    return requireInteger(row, column);
}

bool flagOne(const RowView &row, const QString &column)
{
    const QVariant value = row.value(column);
    if (isAbsent(value) || value.typeId() == QMetaType::QString)
        return false;
    return integerValue(value, false) == 1;
}

}  // namespace row_read
