#pragma once

// The rows of a list page: each row is the list of line texts a MultiLineButton shows plus what
// the row stands for; the view gives each kind its colours. A row may set from which line on its
// lines are small, and carry at its right a text (a time, a count) and marker icons, each in the
// row's text colour or a colour of its own. Pages fill it with whole pages of
// rows; appending keeps the scroll position.

#include <QAbstractListModel>
#include <QColor>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace torvel {

class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("rows are made by page controllers")
public:
    enum Roles { LinesRole = Qt::UserRole + 1, KindRole, FirstSmallLineRole, TrailingTextRole, MarkersRole };

    // What a row stands for.
    enum Kind {
        Plain,
        DeviceOperation,     // an operation created on this device
        OperationWithNotes,  // an operation with local notes
    };
    Q_ENUM(Kind)

    // An icon at the right of a row.
    struct Marker {
        int icon = 0;       // Icons::Code
        QColor color{};     // invalid: the row's text colour
        bool solid = true;  // false: the regular icon font
        QString name{};     // what a screen reader says of it, after the row's lines; empty: nothing
        bool operator==(const Marker &other) const = default;
    };

    struct Row {
        QStringList lines{};
        Kind kind = Plain;
        int firstSmallLine = -1;  // the first line set small; -1: the list's own setting
        QString trailingText{};   // at the right of the row; empty: none
        QList<Marker> markers{};  // at the right, after the text
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(QList<Row> rows);
    void appendRows(const QList<Row> &rows);
    // Changes one row in place (the list keeps its position).
    void setRow(int index, Row row);
    const QList<Row> &rows() const { return m_rows; }

private:
    QList<Row> m_rows;
};

using Row = RowListModel::Row;

}  // namespace torvel
