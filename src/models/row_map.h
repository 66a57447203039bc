#pragma once

// The row form of the records kept in the local database: an ordered list of column values for
// writing (the statement's columns follow its order), and strict readers of a row read back.
// The readers throw ConversionError naming the column when a value is missing or of the wrong
// kind.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <utility>

using RowMap = QList<std::pair<QString, QVariant>>;

namespace row_read {

// A text; anything else (null, missing, a number) fails.
QString requireText(const QVariantMap &row, const QString &column);
// A text, or nothing for null or a missing column; any other kind fails.
std::optional<QString> optionalText(const QVariantMap &row, const QString &column);
// A text, or "" for null or a missing column; any other kind fails.
QString textOrEmpty(const QVariantMap &row, const QString &column);
// An integer (a whole number of any integer kind, or an integral floating value as JSON numbers
// may arrive); texts fail unless digitsAllowed, then a text of decimal digits (optionally with a
// leading "-") is read as the integer it spells.
qint64 requireInteger(const QVariantMap &row, const QString &column, bool digitsAllowed = false);
// An integer as above, or nothing for null or a missing column.
std::optional<qint64> optionalInteger(const QVariantMap &row, const QString &column);
// Yes exactly when the value is present and the integer 1.
bool flagOne(const QVariantMap &row, const QString &column);

}  // namespace row_read
