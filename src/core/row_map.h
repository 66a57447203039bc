#pragma once

// The row form of the records kept in the local database: an ordered list of column values for
// writing (the statement's columns follow its order), a row read back by column name, and
// strict readers of such a row. The readers throw ConversionError naming the column when a
// value is missing or of the wrong kind.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <utility>

using RowMap = QList<std::pair<QString, QVariant>>;

// Column positions of a query's result, by name.
using ColumnIndex = QHash<QString, int>;

// A row to read by column name: a variant map (a JSON object read as one), or the values of a
// database row with the positions of its columns. A missing column reads as an invalid QVariant.
// It refers to what it was made from and must not outlive it.
class RowView {
public:
    RowView(const QVariantMap &map) : m_map(&map) {}  // NOLINT: a map is a row
    RowView(const ColumnIndex &columns, const QVariantList &values) : m_columns(&columns), m_values(&values) {}

    QVariant value(const QString &column) const;

private:
    const QVariantMap *m_map = nullptr;
    const ColumnIndex *m_columns = nullptr;
    const QVariantList *m_values = nullptr;
};

namespace row_read {

// A text; anything else (null, missing, a number) fails.
QString requireText(const RowView &row, const QString &column);
// A text, or nothing for null or a missing column; any other kind fails.
std::optional<QString> optionalText(const RowView &row, const QString &column);
// A text, or "" for null or a missing column; any other kind fails.
QString textOrEmpty(const RowView &row, const QString &column);
// An integer (a whole number of any integer kind, or an integral floating value as JSON numbers
// may arrive); texts fail unless digitsAllowed, then a text of decimal digits (optionally with a
// leading "-") is read as the integer it spells.
qint64 requireInteger(const RowView &row, const QString &column, bool digitsAllowed = false);
// An integer as above, or nothing for null or a missing column.
std::optional<qint64> optionalInteger(const RowView &row, const QString &column);
// Yes exactly when the value is present and the integer 1.
bool flagOne(const RowView &row, const QString &column);

}  // namespace row_read
