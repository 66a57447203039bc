/*
 * Lists the messages of the staff operation, filters them and opens the sheets and the edit page
 * for them. loadRecords() stores the attachments by message id in m_attachments before the rows
 * are built, as the row markers and tapped() read them there. Type, date range and search text
 * meet in matches(); whoever changes a filter of a loaded list must call refilter() afterwards.
 * The suggestions for the add sheet are loaded separately, once per page.
 */
#include "taskforce_messages_page.h"

#include "app_routing.h"
#include "awaited_result.h"
#include "format_helper.h"
#include "list_buttons.h"
#include "message_type_helper.h"
#include "page_action.h"
#include "remote_helper.h"
#include "ui_port.h"
#include "user_helper.h"

namespace torvel {

using namespace Qt::StringLiterals;

const QUrl TaskforceMessagesPageController::addSheet{u"qrc:/Torvel/screens/taskforce/TaskforceMessageAddSheet.qml"_s};
const QUrl TaskforceMessagesPageController::showSheet{u"qrc:/Torvel/screens/taskforce/TaskforceMessageShowSheet.qml"_s};
const QUrl TaskforceMessagesPageController::dateSheet{u"qrc:/Torvel/screens/taskforce/TaskforceFilterDateSheet.qml"_s};

namespace {

// Takes any record type with a name member, so that subjects and reporters share it.
template<typename Record>
QStringList namesOf(const QList<Record> &records)
{
    QStringList names;
    names.reserve(records.size());
    for (const Record &record : records)
        names << record.name;
    return names;
}

}  // namespace

// Files without a message id are left out, and the others keep their order: a (message 1), b
// (none), c (message 1) give one entry, 1 with a and c. A message without files has no key at all,
// which rowsOf() relies on.
QHash<QString, QList<OperationFile>> filesByMessage(const QList<OperationFile> &files)
{
    QHash<QString, QList<OperationFile>> grouped;
    for (const OperationFile &file : files) {
        if (file.messageId)
            grouped[*file.messageId] << file;
    }
    return grouped;
}

TaskforceMessagesPageController::TaskforceMessagesPageController(QObject *parent)
    : ListPageController({.loadingText = u"Dokumentation laden..."_s,
                          .loadingInPlace = true,
                          .failureTag = u"operation messages 3"_s,
                          .failureToast = u"Fehler beim Laden"_s},
                         parent)
{
    // A page of its own: it takes the bar's commands while it is shown.
    setActive(true);
}

QString TaskforceMessagesPageController::title() const
{
    return operation().title();
}

void TaskforceMessagesPageController::setTypeFilter(int type)
{
    // Choosing the current type again returns here, so it does not clear the search text.
    if (m_type == type)
        return;
    m_type = type;
    emit filtersChanged();
    // The type's messages are shown whatever was typed: the search starts again.
    setSearchText(QString());
    // Comes last, when both the type and the search text have their new values; the date range
    // stays as it was.
    refilter();
}

QVariantList TaskforceMessagesPageController::typeItems() const
{
    // The first entry, -1 with an empty title, stands for no type filter, as matches() tests for
    // it. The values are numbers here, as setTypeFilter() takes an int.
    QVariantList items{QVariantMap{{u"value"_s, -1}, {u"title"_s, QString()}}};
    const QMap<int, QString> &types = messageTypes();
    for (auto it = types.cbegin(); it != types.cend(); ++it)
        items << QVariantMap{{u"value"_s, it.key()}, {u"title"_s, it.value()}};
    return items;
}

// The three early returns cover each case with a missing bound, so both optionals are set when the
// last line dereferences them.
QString TaskforceMessagesPageController::dateButtonText() const
{
    const std::optional<QDateTime> &from = m_bounds.from;
    const std::optional<QDateTime> &to = m_bounds.to;
    if (!from && !to)
        return u"Datum filtern"_s;
    if (!to)
        return u"von "_s + formatDateTime(*from);
    if (!from)
        return u"bis "_s + formatDateTime(*to);
    return formatDateTime(*from, false, false) + u" - "_s + formatDateTime(*to);
}

bool TaskforceMessagesPageController::canEdit() const
{
    return userAccessCheck(u"operations"_s, u"patch"_s);
}

// Announces the new range but does not filter the rows: chooseDates() does that itself, and
// loadRecords() calls this before it hands over fresh rows.
void TaskforceMessagesPageController::setBounds(DateBounds bounds)
{
    m_bounds = std::move(bounds);
    emit filtersChanged();
}

void TaskforceMessagesPageController::opened(const QVariantMap &)
{
    if (m_suggestionsAsked)
        return;
    // Set before the load is launched, so that another opening does not start a second one while
    // the first is still running.
    m_suggestionsAsked = true;
    launch(this, loadSuggestions());
}

QCoro::Task<void> TaskforceMessagesPageController::loadSuggestions()
{
    PageGuard page(this);
    // Both loads run at once; each is only logged when it fails (the add sheet then offers none).
    QCoro::Task<QList<TaskforceMessage>> subjectLoad = loadRemoteTaskforceMessages();
    QCoro::Task<QList<TaskforceReporter>> reporterLoad = loadRemoteTaskforceReporters();
    const std::optional<QList<TaskforceMessage>> subjects = co_await attempt(u"taskforce messages 2"_s, std::move(subjectLoad));
    const std::optional<QList<TaskforceReporter>> reporters =
        co_await attempt(u"taskforce reporters 2"_s, std::move(reporterLoad));
    page.check();
    // A failed load leaves its list as it was, without holding back the other one.
    if (subjects)
        m_subjects = namesOf(*subjects);
    if (reporters)
        m_reporters = namesOf(*reporters);
    emit suggestionsChanged();
}

// The attachment marker is fixed when the row is built, so m_attachments must be up to date before
// this is called.
QList<ListPageController::ListedRecord> TaskforceMessagesPageController::rowsOf(const QList<Message> &messages) const
{
    return listedRecords(
        messages, [this](const Message &message) { return messagesListButton(message, m_attachments.contains(message.id)); });
}

QCoro::Task<QList<ListPageController::ListedRecord>> TaskforceMessagesPageController::loadRecords(int)
{
    PageGuard page(this);
    const QString operationId = operation().serverId();
    // Only the latest load groups the attachments: an overtaken one answers into nothing.
    const int load = ++m_loads;
    // The attachments and the messages load at the same time.
    QCoro::Task<QList<OperationFile>> fileLoad = loadRemoteFiles(operationId, true);
    QCoro::Task<QList<Message>> messageLoad = loadRemoteMessages(operationId, 0, true);
    // settle() keeps a failure in the outcome instead of throwing, so the attachment load is
    // awaited too before the failure is passed on.
    Outcome<QList<Message>> messages = co_await settle(std::move(messageLoad));
    // A failed load of the attachments shows the messages without markers; the loader logged it.
    const std::optional<QList<OperationFile>> files = co_await attempt(QString(), std::move(fileLoad));
    page.check();
    // Thrown before anything is stored: when the messages fail to load, the attachments and
    // filters stay as they were.
    if (messages.failure)
        std::rethrow_exception(messages.failure);
    // If load 1 is still waiting when load 2 starts, m_loads is 2; load 1 then compares 1 with 2
    // and leaves attachments and filters alone, whichever finishes first.
    if (load == m_loads) {
        // (An overtaken load's rows are dropped by the list; its attachments must not stay.)
        m_attachments = files ? filesByMessage(*files) : QHash<QString, QList<OperationFile>>();
        // A fresh list: every filter but the type starts again.
        setBounds(DateBounds());
        setSearchText(QString());
    }
    co_return rowsOf(*messages.value);
}

// A row must pass all three filters, but the search text needs to occur in only one of the four
// text fields, whatever its case: "nord" finds a sender "Abschnitt Nord".
bool TaskforceMessagesPageController::matches(const ListedRecord &record) const
{
    const Message message = record.record.value<Message>();
    const QString text = searchText().toLower();
    if (!text.isEmpty()) {
        const bool found = message.sender.toLower().contains(text) || message.receiver.toLower().contains(text)
                           || message.subject.toLower().contains(text) || message.message.toLower().contains(text);
        if (!found)
            return false;
    }
    if (m_type != -1 && message.type != m_type)
        return false;
    return m_bounds.holds(message.dateTime);
}

QCoro::Task<void> TaskforceMessagesPageController::tapped(ListedRecord record)
{
    const Message message = record.record.value<Message>();
    QVariantList files;
    // value() gives an empty list for an unknown id without adding it. operator[] would insert an
    // empty entry, and contains() in rowsOf() would then mark a message that has no attachments.
    for (const OperationFile &file : m_attachments.value(message.id))
        files << QVariant::fromValue(file);
    QVariantMap arguments{{u"message"_s, record.record}};
    if (!files.isEmpty())
        arguments.insert(u"files"_s, files);
    QUrl sheet = showSheet;
    co_await uiPort().showBottomSheet(std::move(sheet), std::move(arguments));
}

QCoro::Task<void> TaskforceMessagesPageController::chooseDates()
{
    PageGuard page(this);
    QVariantMap arguments;
    // Only bounds that are set are passed on; an open one has no argument.
    if (m_bounds.from)
        arguments.insert(u"from"_s, *m_bounds.from);
    if (m_bounds.to)
        arguments.insert(u"to"_s, *m_bounds.to);
    const std::optional<DateBounds> chosen = co_await sheetResult<DateBounds>(dateSheet, arguments);
    page.check();
    // No result leaves the filters alone. A DateBounds with both sides open is a result, though,
    // and removes the date filter.
    if (!chosen)
        co_return;
    setBounds(*chosen);
    setSearchText(QString());
    refilter();
}

QCoro::Task<void> TaskforceMessagesPageController::addMessage()
{
    PageGuard page(this);
    const QVariantMap arguments{{u"operation"_s, staffOperation()}, {u"subjects"_s, m_subjects}, {u"reporters"_s, m_reporters}};
    const std::optional<Message> added = co_await sheetResult<Message>(addSheet, arguments);
    page.check();
    if (!added)
        co_return;
    uiPort().showSuccess(u"Erfolgreich"_s);
    // The reload goes through loadRecords(), which clears date range and search text, so these
    // cannot hide the new message; the type filter stays and still can.
    co_await reloadList(0);
}

// The operation saved last on this page wins; until there is one, the page's own argument is used.
QVariant TaskforceMessagesPageController::staffOperation() const
{
    return m_saved.isValid() ? m_saved : arguments().value(u"operation"_s);
}

QCoro::Task<void> TaskforceMessagesPageController::editOperation()
{
    PageGuard page(this);
    // The log shows the same title and messages after an edit; it keeps the saved operation, so
    // that the next edit starts from the address saved last.
    const QVariantMap arguments{{u"operation"_s, staffOperation()}};
    const QVariant saved = co_await uiPort().pushRoute(Routes::reportsOperationsEdit, arguments);
    page.check();
    // Anything but an Operation, such as the invalid QVariant of a page left without a result,
    // keeps the operation saved before.
    if (saved.canConvert<Operation>())
        m_saved = saved;
}

}  // namespace torvel
