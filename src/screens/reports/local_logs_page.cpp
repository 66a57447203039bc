/*
 * Shows an operation's notes as a list and edits one of them, with the device database as source
 * where platformIsMobile() holds and the server elsewhere. While the rows are built, the list
 * keeps the entries of its notes in m_entries; tapArguments hands those of the tapped note to the
 * editor under entriesKey, so the editor opens without loading anything. The editor writes only to
 * the device database, and starts those writes without waiting for them. The list's next load
 * compares each note's change time with the one last agreed with the server and picks its markers
 * from that.
 */
#include "local_logs_page.h"

#include "app_routing.h"
#include "clock_helper.h"
#include "format_helper.h"
#include "launcher.h"
#include "local_database_helper.h"
#include "operation_argument.h"
#include "plattform_helper.h"
#include "remote_logs.h"
#include "sync_helper.h"
#include "sync_state.h"

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

// List and editor must use the same two keys: the list passes the note and its entries under them,
// and the editor looks them up by them.
const QString logKey = u"log"_s;
const QString entriesKey = u"entries"_s;

ListPageOptions notesOptions(bool local)
{
    ListPageOptions options = recordListOptions(u"Notizen laden..."_s, local ? QString() : u"operation logs 1"_s);
    // The local loaders log their own failure; what the user sees is the database.
    if (local)
        options.failureToast = u"Fehler bei der Verbindung zur Datenbank"_s;
    return options;
}

}  // namespace

// Entries that are missing and entries that are an empty list give the same row of two lines.
Row logListButton(const LocalOperationLog &log, const std::optional<QList<LocalOperationLogEntry>> &entries)
{
    Row row;
    row.lines = QStringList{formatDateTime(log.created), log.headline};
    if (entries && !entries->isEmpty())
        row.lines << entries->first().content;
    row.firstSmallLine = 2;
    return row;
}

// A note gets exactly one of the three state markers; the one for a conflict copy is independent
// of them and comes first, so a row has one marker or two.
QList<RowListModel::Marker> logMarkers(const LocalOperationLog &log, std::optional<qint64> agreed)
{
    QList<RowListModel::Marker> markers;
    if (log.headline.endsWith(conflictCopySuffix))
        markers << RowListModel::Marker{Icons::CircleExclamation, QColor(u"#E65100"_s), true, u"Konfliktkopie"_s};
    // The times are compared for equality, in milliseconds, not for which is later. With 5000
    // agreed, a note updated at 5000 is "übermittelt", and one at 5001 or at 4999 is "geändert".
    if (!agreed)
        markers << RowListModel::Marker{Icons::MobileScreen, QColor(), true, u"nur auf diesem Gerät"_s};
    else if (*agreed != log.updated.toMSecsSinceEpoch())
        markers << RowListModel::Marker{Icons::Pen, QColor(), true, u"geändert"_s};
    else
        markers << RowListModel::Marker{Icons::CircleCheck, QColor(u"#2E7D32"_s), true, u"übermittelt"_s};
    return markers;
}

// The platform is asked twice because the base class is constructed before m_local, which
// therefore cannot be used for the options.
LocalLogsPageController::LocalLogsPageController(QObject *parent)
    : RecordListTabController(notesOptions(platformIsMobile()), Routes::reportsOperationsLogsEdit, logKey, parent),
      m_local(platformIsMobile())
{
}

QCoro::Task<QList<ListPageController::ListedRecord>> LocalLogsPageController::loadOperationRecords(QString operationId)
{
    if (m_local)
        return localNotes(std::move(operationId));
    return serverNotes(std::move(operationId));
}

QCoro::Task<QList<ListPageController::ListedRecord>> LocalLogsPageController::localNotes(QString operationId)
{
    const QList<LocalOperationLog> logs = localRecords(co_await loadLocalOperationLogs(operationId));
    // A note whose entries cannot be read gets no key here, while a note without entries has its
    // key with an empty list.
    QHash<QString, QList<LocalOperationLogEntry>> entries;
    for (const LocalOperationLog &log : logs) {
        if (std::optional<QList<LocalOperationLogEntry>> loaded = co_await loadLocalOperationLogEntries(log.id))
            entries.insert(log.id, std::move(*loaded));
    }
    // Copied, not moved: the row builder below still reads the local hash.
    m_entries = entries;
    // What reached the server; unknown (the state cannot be read): no markers.
    QCoro::Task<QHash<QString, qint64>> agreeing = loadAgreedNotes(operationId);
    // A failure of this step costs the markers, not the list: attempt turns it into an empty
    // optional.
    const std::optional<QHash<QString, qint64>> agreed = co_await attempt(QString(), std::move(agreeing));
    co_return listedRecords(logs, [&entries, &agreed](const LocalOperationLog &log) {
        Row row = logListButton(log, entries.contains(log.id) ? std::optional(entries.value(log.id)) : std::nullopt);
        // Two absences mean different things: without the whole hash a row gets no markers, while
        // a hash that lacks this note's id means the note never reached the server and is marked
        // "nur auf diesem Gerät".
        if (agreed)
            row.markers = logMarkers(log, agreed->contains(log.id) ? std::optional(agreed->value(log.id)) : std::nullopt);
        return row;
    });
}

// Takes two loads however many notes there are: all notes, then all entries of the operation,
// which are sorted to their notes by logId.
QCoro::Task<QList<ListPageController::ListedRecord>> LocalLogsPageController::serverNotes(QString operationId)
{
    const QList<LocalOperationLog> logs = co_await loadRemoteLogs(operationId);
    const QList<LocalOperationLogEntry> all = co_await loadRemoteEntries(operationId);
    QHash<QString, QList<LocalOperationLogEntry>> entries;
    // Each note gets its key first, so one without entries ends with an empty list, and the loop
    // below drops an entry whose logId belongs to none of the loaded notes. Entries keep the order
    // they were received in, which decides the one shown in the row.
    for (const LocalOperationLog &log : logs)
        entries.insert(log.id, {});
    for (const LocalOperationLogEntry &entry : all) {
        const auto note = entries.find(entry.logId);
        if (note != entries.end())
            note->append(entry);
    }
    m_entries = entries;
    // Notes are read here, not changed.
    co_return listedRecords(
        logs, [&entries](const LocalOperationLog &log) { return logListButton(log, entries.value(log.id)); }, false);
}

// The entries argument is left out, not sent empty, for a note whose entries could not be read.
QVariantMap LocalLogsPageController::tapArguments(const ListedRecord &record) const
{
    QVariantMap arguments = RecordListTabController::tapArguments(record);
    const QString id = record.record.value<LocalOperationLog>().id;
    if (m_entries.contains(id))
        arguments.insert(entriesKey, QVariant::fromValue(m_entries.value(id)));
    return arguments;
}

bool LocalLogsPageController::command(const QString &command)
{
    if (command != u"reloadPage")
        return RecordListTabController::command(command);
    reload();
    return true;
}

const QString LocalLogEditPageController::headlineKey = u"headline"_s;
const QString LocalLogEditPageController::contentKey = u"content"_s;

LocalLogEditPageController::LocalLogEditPageController(QObject *parent)
    : EditorPageController(
        {{headlineKey, u"Bezeichnung"_s, FormField::Text, u"Bitte geben Sie eine Bezeichnung ein"_s},
         {contentKey, u"Inhalt"_s, FormField::MultiLine, u"Bitte geben Sie einen Inhalt ein"_s, QString(), false, 4}},
        parent)
{
    // Uses the list's logKey, so that editedRecord finds the note the list passed.
    setRecordKind(recordKind<LocalOperationLog>(logKey, u"Notiz"_s, URLType::operationLogs));
}

// The entries are kept beyond filling the form, because submit writes the text back into the first
// of them. For a new note both fields start empty.
void LocalLogEditPageController::opened(const QVariantMap &arguments)
{
    m_entries = listArgument<LocalOperationLogEntry>(arguments, entriesKey);
    const std::optional<LocalOperationLog> log = editedRecord<LocalOperationLog>();
    setValues({{headlineKey, log ? log->headline : QString()},
               {contentKey, m_entries.isEmpty() ? QString() : m_entries.first().content}});
}

QString LocalLogEditPageController::heading() const
{
    return editing() ? u"Notiz bearbeiten"_s : u"Neue Notiz"_s;
}

QCoro::Task<QVariant> LocalLogEditPageController::submit()
{
    const QString operationId = operation().id;
    const QDateTime now = currentDateTime();
    const std::optional<LocalOperationLog> edited = editedRecord<LocalOperationLog>();
    // A note created at 09:00 and saved again at 10:30 keeps its id and its creation, 09:00, and
    // gets 10:30 as its change; if 09:00 was the agreed time, the list now shows "geändert". A new
    // note gets a fresh id and the current time as its creation.
    LocalOperationLog log = edited ? LocalOperationLog(edited->created, text(headlineKey), edited->id, operationId, false, now)
                                   : LocalOperationLog(now, text(headlineKey), createNewId(), operationId);
    // The text goes into the note's first entry; a note that came without one gets one.
    LocalOperationLogEntry entry = m_entries.isEmpty()
                                       ? LocalOperationLogEntry{createNewId(), operationId, log.id, u"content"_s, QString()}
                                       : m_entries.first();
    // An entry that already existed keeps its id, so the save changes it and adds no second one;
    // only its operation, note and text are set anew.
    entry.operationId = operationId;
    // Must come before the write below, which moves log away.
    entry.logId = log.id;
    entry.content = text(contentKey);
    launch(writeLocalOperationLog(std::move(log), {entry}));
    co_return QVariant();
}

// A new note has no edited record, so nothing is marked.
QCoro::Task<void> LocalLogEditPageController::erase()
{
    if (const std::optional<LocalOperationLog> log = editedRecord<LocalOperationLog>())
        launch(markLocalOperationLogDeleted(*log));
    co_return;
}

}  // namespace torvel
