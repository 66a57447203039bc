#pragma once

// The rows of a list page: each row is the list of line texts a MultiLineButton shows plus its
// background and text colours. Pages fill it with whole pages of rows; appending keeps the scroll position.

#include <QAbstractListModel>
#include <QColor>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

struct Row {
    QStringList lines;
    QColor background = Qt::white;
    QColor textColor = QColor(0x42, 0x42, 0x42);  // the theme's body text
};

class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("rows are made by page controllers")
public:
    enum Roles { LinesRole = Qt::UserRole + 1, BackgroundRole, TextColorRole };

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
