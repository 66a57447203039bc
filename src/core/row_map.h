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

namespace torvel {

using RowMap = QList<std::pair<QString, QVariant>>;

// Column positions of a query's result, by name. A reader asks for the columns of every row in
// the same order, so the index keeps the questions of the first row (name and answer, in order)
// and answers the n-th question of a later row by comparing its name with the n-th kept one
// (the same literal is the same characters, found without comparing them); only a question that
// differs is looked up by its name.
class ColumnIndex {
public:
    void insert(const QString &name, int position) { m_positions.insert(name, position); }
    // The position of column, asked as question number `question` (from 0) of a row; -1 when
    // the result has no such column.
    int position(qsizetype question, const QString &column) const;

private:
    struct Question {
        QString column;
        int position;
    };
    QHash<QString, int> m_positions;
    mutable QList<Question> m_firstRow;
};

// A row to read by column name: a variant map (a JSON object read as one), or the values of a
// database row with the positions of its columns. A missing column reads as an invalid QVariant.
// It refers to what it was made from and must not outlive it; a database row is read through one
// RowView per row (it counts the questions asked of its row).
class RowView {
public:
    RowView(const QVariantMap &map) : m_map(&map) {}  // NOLINT: a map is a row
    RowView(const ColumnIndex &columns, const QVariantList &values) : m_columns(&columns), m_values(&values) {}

    // The value, valid as long as the row it was read from.
    const QVariant &value(const QString &column) const;

private:
    const QVariantMap *m_map = nullptr;
    const ColumnIndex *m_columns = nullptr;
    const QVariantList *m_values = nullptr;
    mutable qsizetype m_questions = 0;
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

}  // namespace torvel
