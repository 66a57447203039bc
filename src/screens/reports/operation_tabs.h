#pragma once

// The operation view's own sub-pages of the "Stammdaten" tab: the report text, the master data,
// the messages and the alarm loops. Each receives the operation when it is made; a reload of the
// ReloadNotifier that carries an operation replaces it.

#include "launcher.h"
#include "local_operation_model.h"
#include "row_list_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace torvel {

class OperationTabController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the operation view's sub-pages")
    Q_PROPERTY(QVariant operation READ operationValue WRITE setOperation NOTIFY operationChanged)
    // The tab is in front: only then it takes commands and reloads.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    explicit OperationTabController(QObject *parent = nullptr);

    const LocalOperation &operation() const { return m_operation; }
    QVariant operationValue() const { return QVariant::fromValue(m_operation); }
    // Takes a LocalOperation; anything else is ignored.
    void setOperation(const QVariant &operation);

    bool active() const { return m_active; }
    void setActive(bool active);

signals:
    void operationChanged();
    void activeChanged();

private:
    LocalOperation m_operation;
    bool m_active = false;
};

// "Einsatzbericht": the report text.
class ReportShowTabController : public torvel::OperationTabController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString report READ report NOTIFY operationChanged)
public:
    using OperationTabController::OperationTabController;
    QString report() const { return operation().report; }
};

// "Stammdaten": the site, keywords and alarm message as captions with their texts.
class DataShowTabController : public torvel::OperationTabController {
    Q_OBJECT
    QML_ELEMENT
    // [{caption, text}] in the order the page shows them.
    Q_PROPERTY(QVariantList fields READ fieldsForView NOTIFY operationChanged)
public:
    using OperationTabController::OperationTabController;

    struct Field {
        QString caption;
        QString text;
        bool operator==(const Field &other) const = default;
    };
    QList<Field> fields() const;

private:
    QVariantList fieldsForView() const;
};

// A list the server gives out 100 records at a time: loaded when the tab opens, the next
// hundred when the list is scrolled to its end, from the start again on the command "reload"
// of the ImageNotifier while the tab is in front.
class PagedListTabController : public torvel::OperationTabController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the paged sub-pages")
    Q_PROPERTY(torvel::RowListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool allLoaded READ allLoaded NOTIFY allLoadedChanged)
public:
    static constexpr int pageSize = 100;

    RowListModel *rows() { return &m_rows; }
    bool allLoaded() const { return m_allLoaded; }

    Q_INVOKABLE void start() { launch(this, reloadList(0)); }
    // The list was scrolled to its end.
    Q_INVOKABLE void endReached();

    // Loads pageSize records from skip on: from 0 they replace the list, else they are appended.
    QCoro::Task<void> reloadList(int skip);

signals:
    void allLoadedChanged();

protected:
    PagedListTabController(QString loadingText, QString failureTag, QObject *parent);
    // The rows of the records from skip on; fails when they cannot be loaded.
    virtual QCoro::Task<QList<Row>> loadRows(QString operationId, int skip) = 0;

private:
    void takeCommand();
    void setAllLoaded(bool allLoaded);

    const QString m_loadingText;
    const QString m_failureTag;
    RowListModel m_rows;
    int m_nextOffset = 0;
    bool m_allLoaded = false;
    bool m_loading = false;
};

// A list of one kind of record of the operation: loaded when the tab opens, again when the
// ReloadNotifier asks for a reload while the tab is in front (or once it comes to the front), and
// after the editor a tapped row opened has closed.
class RecordListTabController : public torvel::OperationTabController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the record list sub-pages")
    Q_PROPERTY(torvel::RowListModel *rows READ rows CONSTANT)
public:
    // A record's row, the record handed to its editor and whether tapping the row opens it.
    struct ListedRecord {
        Row row;
        QVariant record;
        bool opens = true;
    };

    RowListModel *rows() { return &m_rows; }
    const QList<ListedRecord> &records() const { return m_records; }

    Q_INVOKABLE void start() { launch(this, reloadList()); }
    Q_INVOKABLE void open(int index) { launch(this, openRecord(index)); }

    // Replaces the list with the server's; a failure keeps the list as it was.
    QCoro::Task<void> reloadList();
    // Pushes the editor with {"operation", recordKey: the record}, then reloads.
    QCoro::Task<void> openRecord(int index);

protected:
    // loadingText: the overlay while loading ("Adressen laden..."); failureTag: the log tag of a
    // failed load; editRoute and recordKey: the editor a row opens and the key of its record.
    RecordListTabController(QString loadingText, QString failureTag, QString editRoute, QString recordKey, QObject *parent);
    // The operation's records in the order shown; fails when they cannot be loaded.
    virtual QCoro::Task<QList<ListedRecord>> loadRecords(QString operationId) = 0;

private:
    void reloadWhenAsked();

    const QString m_loadingText;
    const QString m_failureTag;
    const QString m_editRoute;
    const QString m_recordKey;
    RowListModel m_rows;
    QList<ListedRecord> m_records;
};

// "Meldungen": the operation's messages.
class MessageListTabController : public torvel::PagedListTabController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit MessageListTabController(QObject *parent = nullptr);

protected:
    QCoro::Task<QList<Row>> loadRows(QString operationId, int skip) override;
};

// "Schleifen": the alarm loops triggered for the operation.
class StripListTabController : public torvel::PagedListTabController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit StripListTabController(QObject *parent = nullptr);

protected:
    QCoro::Task<QList<Row>> loadRows(QString operationId, int skip) override;
};

}  // namespace torvel
