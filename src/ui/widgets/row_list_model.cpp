/*
 * Holds the rows of a list in m_rows and hands each field to QML as a role of its own. roleNames()
 * gives the names that delegates use and data() the matching values, so a new role needs an entry
 * in both. Each change is announced to attached views: setRows() by a reset, appendRows() by an
 * insertion, setRow() by dataChanged.
 */
#include "row_list_model.h"

#include <QVariantMap>

namespace torvel {

int RowListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant RowListModel::data(const QModelIndex &index, int role) const
{
    // Also rejects a row past the end, which at() does not allow.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case LinesRole:
        return row.lines;
    case KindRole:
        return int(row.kind);  // QML compares it with RowListModel.Kind values
    case FirstSmallLineRole:
        return row.firstSmallLine;
    case TrailingTextRole:
        return row.trailingText;
    // An invalid colour goes out as an empty QVariant, so QML can tell it from a chosen one.
    case MarkersRole: {
        QVariantList markers;
        for (const Marker &marker : row.markers)
            markers << QVariantMap{{QStringLiteral("icon"), marker.icon},
                                   {QStringLiteral("color"), marker.color.isValid() ? QVariant(marker.color) : QVariant()},
                                   {QStringLiteral("solid"), marker.solid},
                                   {QStringLiteral("name"), marker.name}};
        return markers;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> RowListModel::roleNames() const
{
    return {{LinesRole, "lines"},
            {KindRole, "kind"},
            {FirstSmallLineRole, "firstSmallLine"},
            {TrailingTextRole, "trailingText"},
            {MarkersRole, "markers"}};
}

void RowListModel::setRows(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void RowListModel::appendRows(const QList<Row> &rows)
{
    if (rows.isEmpty())
        return;
    const int first = static_cast<int>(m_rows.size());
    // The last index is inclusive: 20 rows appended to 50 span 50 to 69.
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
}

void RowListModel::setRow(int index, Row row)
{
    if (index < 0 || index >= m_rows.size())
        return;
    m_rows[index] = std::move(row);
    emit dataChanged(this->index(index), this->index(index));
}

}  // namespace torvel
