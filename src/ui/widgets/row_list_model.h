#pragma once

// The rows of a list page: each row is the list of line texts a MultiLineButton shows plus what
// the row stands for; the view gives each kind its colours. A row may set from which line on its
// lines are small and carry a marker icon at its right. Pages fill it with whole pages of
// rows; appending keeps the scroll position.

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace torvel {

class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("rows are made by page controllers")
public:
    enum Roles { LinesRole = Qt::UserRole + 1, KindRole, FirstSmallLineRole, MarkerRole };

    // What a row stands for.
    enum Kind {
        Plain,
        DeviceOperation,     // an operation created on this device
        OperationWithNotes,  // an operation with local notes
    };
    Q_ENUM(Kind)

    struct Row {
        QStringList lines;
        Kind kind = Plain;
        int firstSmallLine = -1;  // the first line set small; -1: the list's own setting
        int marker = 0;           // an icon (Icons::Code) at the right of the row; 0: none
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(QList<Row> rows);
    void appendRows(const QList<Row> &rows);
    const QList<Row> &rows() const { return m_rows; }

private:
    QList<Row> m_rows;
};

using Row = RowListModel::Row;

}  // namespace torvel
