#pragma once

// The message log of one staff operation ("/taskforce/operation/messages"): its messages
// newest first (the newest hundred), each with a paper clip when attachments belong to it.
// The filters: a search text (found in sender, receiver, subject or text, in any case), a
// message type (-1: all) and a date range whose bounds are exclusive. Every load of the
// messages (opening, reload, a message added) empties the search text and the range and keeps
// the type. The attachments are grouped by message afresh with each load.
//
// The title bar: edit (the staff operation's e-mail, only with the right "operations"/"patch"),
// "+" (the add sheet, offered the predefined subjects and reporters loaded at opening) and
// reload. A row opens the show sheet with the message and its attachments.

#include "date_bounds.h"
#include "list_page.h"
#include "message_model.h"
#include "operation_file_model.h"

#include <QHash>
#include <QStringList>
#include <QUrl>

namespace torvel {

class TaskforceMessagesPageController : public torvel::ListPageController {
    Q_OBJECT
    QML_ELEMENT
    // The type the list is narrowed to, -1: all.
    Q_PROPERTY(int typeFilter READ typeFilter WRITE setTypeFilter NOTIFY filtersChanged)
    // The type choice: [{value, title}], first -1 with an empty title, then every type.
    Q_PROPERTY(QVariantList typeItems READ typeItems CONSTANT)
    Q_PROPERTY(QString dateButtonText READ dateButtonText NOTIFY filtersChanged)
    // The edit button is offered.
    Q_PROPERTY(bool canEdit READ canEdit CONSTANT)
    // Anything was loaded: the filter card is shown.
    Q_PROPERTY(bool hasMessages READ hasMessages NOTIFY stateChanged)
public:
    static const QUrl addSheet;
    static const QUrl showSheet;
    static const QUrl dateSheet;

    explicit TaskforceMessagesPageController(QObject *parent = nullptr);

    QString title() const override;

    int typeFilter() const { return m_type; }
    // Narrows the list to the type; the search text is emptied.
    void setTypeFilter(int type);
    QVariantList typeItems() const;
    const DateBounds &dateBounds() const { return m_bounds; }
    QString dateButtonText() const;
    bool canEdit() const;
    bool hasMessages() const { return !loadedRecords().isEmpty(); }
    const QStringList &subjects() const { return m_subjects; }
    const QStringList &reporters() const { return m_reporters; }
    // The attachments of each message, by its id.
    const QHash<QString, QList<OperationFile>> &attachments() const { return m_attachments; }

    // The view's actions.
    Q_INVOKABLE void edit() { launch(this, editOperation()); }
    Q_INVOKABLE void add() { launch(this, addMessage()); }
    Q_INVOKABLE void filterDate() { launch(this, chooseDates()); }
    // The cancel icon of the filter card: the search text is emptied.
    Q_INVOKABLE void clearSearch() { setSearchText(QString()); }

    // The steps behind them and behind opening; awaited directly by tests.
    QCoro::Task<void> editOperation();
    QCoro::Task<void> addMessage();
    QCoro::Task<void> chooseDates();
    QCoro::Task<void> loadSuggestions();

signals:
    void filtersChanged();
    void suggestionsChanged();

protected:
    void opened(const QVariantMap &arguments) override;
    QCoro::Task<QList<ListedRecord>> loadRecords(int skip) override;
    QCoro::Task<void> tapped(ListedRecord record) override;
    bool matches(const ListedRecord &record) const override;

private:
    QList<ListedRecord> rowsOf(const QList<Message> &messages) const;
    void setBounds(DateBounds bounds);
    // The operation as given, or as the staff editor last saved it.
    QVariant staffOperation() const;

    int m_type = -1;
    DateBounds m_bounds;
    QHash<QString, QList<OperationFile>> m_attachments;
    QStringList m_subjects;
    QStringList m_reporters;
    bool m_suggestionsAsked = false;
    int m_loads = 0;   // the loads started; the last one's answer is shown
    QVariant m_saved;  // the operation the staff editor closed with; invalid before
};

// The attachments of each message by its id, in the order given; files of no message are left out.
QHash<QString, QList<OperationFile>> filesByMessage(const QList<OperationFile> &files);

}  // namespace torvel
