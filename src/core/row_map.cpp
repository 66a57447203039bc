/*
 * Reads typed values out of a row by column name, whether the row is a variant map or a database
 * row. RowView finds the raw value; for a database row it numbers its questions and passes them to
 * the ColumnIndex, which remembers earlier answers. The row_read functions then check the kind and
 * convert, return nothing or throw. They fetch a column once per call, because each fetch from a
 * database row advances the question count.
 */
#include "row_map.h"

#include "errors.h"

#include <cmath>
#include <limits>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {
// Static, because value() returns a reference and a missing column needs a target that outlives
// the call.
const QVariant &absent()
{
    static const QVariant invalid;
    return invalid;
}
}  // namespace

int ColumnIndex::position(qsizetype question, const QString &column) const
{
    if (question < m_firstRow.size()) {
        const Question &kept = m_firstRow.at(question);
        // Cheap tests come first: different sizes rule the name out, and equal size with the same
        // data pointer proves it without reading characters.
        const bool same =
            kept.column.size() == column.size() && (kept.column.constData() == column.constData() || kept.column == column);
        return same ? kept.position : m_positions.value(column, -1);
    }
    const int position = m_positions.value(column, -1);
    // Appending only at the exact end keeps list index n equal to question n. An answer of -1 is
    // kept too.
    if (question == m_firstRow.size())
        m_firstRow.append({column, position});
    return position;
}

const QVariant &RowView::value(const QString &column) const
{
    if (m_map) {
        const auto found = m_map->constFind(column);
        return found == m_map->constEnd() ? absent() : *found;
    }
    const int position = m_columns->position(m_questions++, column);
    return position < 0 ? absent() : m_values->at(position);
}

namespace row_read {
namespace {

[[noreturn]] void fail(const QString &column, const char *expected)
{
    throw ConversionError(u"Spalte \"%1\": %2 erwartet"_s.arg(column, QLatin1String(expected)));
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
        // Above 9223372036854775807 the cast would wrap to a negative number.
        if (number > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    case QMetaType::Double: {
        const double number = value.toDouble();
        // Doubles hold whole numbers exactly up to 2^53, about 9.007e15, so the bound stays below
        // that. 3.0 gives 3 and 3.5 gives nothing; NaN fails the first test because it differs
        // from itself, infinity fails the second.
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
        // toLongLong alone would also accept surrounding spaces and a leading "+", so the
        // characters are checked first. It still has to catch overflow, as with twenty nines.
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
    // A bool has its own type id and ends here, so true is not read as 1.
    default:
        return std::nullopt;
    }
}

qint64 integerOf(const QVariant &value, const QString &column, bool digitsAllowed)
{
    const std::optional<qint64> number = isAbsent(value) ? std::nullopt : integerValue(value, digitsAllowed);
    if (!number)
        fail(column, "Ganzzahl");
    return *number;
}

}  // namespace

QString requireText(const RowView &row, const QString &column)
{
    const QVariant &value = row.value(column);
    if (value.typeId() != QMetaType::QString || value.isNull())
        fail(column, "Text");
    return value.toString();
}

std::optional<QString> optionalText(const RowView &row, const QString &column)
{
    const QVariant &value = row.value(column);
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
    return integerOf(row.value(column), column, digitsAllowed);
}

std::optional<qint64> optionalInteger(const RowView &row, const QString &column)
{
    // The column is asked for once (a database row answers its questions in order).
    const QVariant &value = row.value(column);
    if (isAbsent(value))
        return std::nullopt;
    return integerOf(value, column, false);
}

bool flagOne(const RowView &row, const QString &column)
{
    const QVariant &value = row.value(column);
    if (isAbsent(value) || value.typeId() == QMetaType::QString)
        return false;
    // An empty optional compares unequal to 1, so 2, 0.5 or an unsupported kind gives false
    // instead of throwing.
    return integerValue(value, false) == 1;
}

}  // namespace row_read

}  // namespace torvel
