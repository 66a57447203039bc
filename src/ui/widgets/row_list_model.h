#pragma once

// The rows of a list page: each row is the list of line texts a MultiLineButton shows plus a
// background colour. Pages fill it with whole pages of rows; appending keeps the scroll position.

#include <QAbstractListModel>
#include <QColor>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

struct Row {
    QStringList lines;
    QColor background = Qt::white;
};

class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("rows are made by page controllers")
public:
    enum Roles { LinesRole = Qt::UserRole + 1, BackgroundRole };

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
