#pragma once

// The operation view's own sub-pages of the "Stammdaten" tab: the report text, the master data,
// the messages and the alarm loops. Each receives the operation when it is made; the report and
// the master data also take the operation a reload of the ReloadNotifier carries (an editor's
// result passed on by the operation view). Messages and loops are lists the server
// gives out 100 records at a time: the next hundred when the list is scrolled to its end, from
// the start again on the command "reload" while the tab is in front.

#include "list_page.h"
#include "operation_tab.h"

namespace torvel {

// A tab that shows fields of the operation and follows the operation a reload carries.
class OperationFieldsTabController : public torvel::OperationTabController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the report and master-data tabs")
protected:
    explicit OperationFieldsTabController(QObject *parent);
};

// "Einsatzbericht": the report text.
class ReportShowTabController : public torvel::OperationFieldsTabController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString report READ report NOTIFY operationChanged)
public:
    explicit ReportShowTabController(QObject *parent = nullptr) : OperationFieldsTabController(parent) {}
    QString report() const { return operation().report; }
};

// "Stammdaten": the site, keywords and alarm message as captions with their texts.
class DataShowTabController : public torvel::OperationFieldsTabController {
    Q_OBJECT
    QML_ELEMENT
    // [{caption, text}] in the order the page shows them.
    Q_PROPERTY(QVariantList fields READ fieldsForView NOTIFY operationChanged)
public:
    explicit DataShowTabController(QObject *parent = nullptr) : OperationFieldsTabController(parent) {}

    struct Field {
        QString caption;
        QString text;
        bool operator==(const Field &other) const = default;
    };
    QList<Field> fields() const;

private:
    QVariantList fieldsForView() const;
};

// "Meldungen": the operation's messages.
// The records the server gives out at a time for messages and alarm loops.
inline constexpr int pagedTabPageSize = 100;

class MessageListTabController : public torvel::ListPageController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit MessageListTabController(QObject *parent = nullptr);

protected:
    QCoro::Task<QList<ListedRecord>> loadRecords(int skip) override;
};

// "Schleifen": the alarm loops triggered for the operation.
class StripListTabController : public torvel::ListPageController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit StripListTabController(QObject *parent = nullptr);

protected:
    QCoro::Task<QList<ListedRecord>> loadRecords(int skip) override;
};

}  // namespace torvel
