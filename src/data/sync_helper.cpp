/*
 * Brings the report text, the leader names and the notes of one operation to the same state on the
 * device and on the server. Each comparison has three sides: the device, the server and what both
 * last agreed on, which tells who changed something since. runSync handles the report first and
 * then each note, and collects failures so that one bad record does not stop the others. An
 * agreement is stored only after the write it describes. syncOperationToRemoteServer lines up runs
 * of the same operation, and fetchedCopy protects unsent edits when an operation is fetched anew.
 */
#include "sync_helper.h"

#include "clock_helper.h"
#include "errors.h"
#include "http_helper.h"
#include "local_database_helper.h"
#include "operations_helper.h"
#include "record_writer.h"
#include "remote_logs.h"
#include "sync_state.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QHash>
#include <QJsonObject>
#include <QPromise>
#include <QSet>

#include <exception>
#include <memory>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

const QString entriesTable = u"operation_log_entries"_s;

// The last run started per server operation, until it ends: its end.
QHash<QString, std::shared_ptr<QPromise<void>>> &runs()
{
    // The map holds the latest run per operation, not all of them: a waiting run replaces the
    // entry of the one it waits for. The shared pointer keeps that earlier promise alive for the
    // waiting run.
    static QHash<QString, std::shared_ptr<QPromise<void>>> running;
    return running;
}

// Keeps the first failure of a run; the run goes on with the other records.
struct Failures {
    std::exception_ptr first;
    void add(std::exception_ptr failure)
    {
        // Later failures are dropped: if three notes fail, runSync rethrows the error of the first
        // one.
        if (!first)
            first = std::move(failure);
    }
};

JsonParams entryBody(const LocalOperationLogEntry &entry)
{
    return JsonParams{{u"id"_s, entry.id},
                      {u"operation_id"_s, entry.operationId},
                      {u"log_id"_s, entry.logId},
                      {u"title"_s, entry.title},
                      {u"content"_s, entry.content}};
}

JsonParams logBody(const LocalOperationLog &log)
{
    JsonParams body;
    for (const auto &[key, value] : log.toMap())
        body.insert(key, QJsonValue::fromVariant(value));
    return body;
}

// Compares the fields entryBody sends, apart from the id by which the two entries were matched. A
// field added there has to be added here as well, or a change to it alone would never be sent.
bool sameContent(const LocalOperationLogEntry &a, const LocalOperationLogEntry &b)
{
    return a.title == b.title && a.content == b.content && a.logId == b.logId && a.operationId == b.operationId;
}

// Milliseconds since the epoch do not depend on the time zone: 11:00 at +01:00 and 10:00 UTC give
// the same number, so the two sides can be compared directly.
qint64 updatedOf(const LocalOperationLog &log)
{
    return log.updated.toMSecsSinceEpoch();
}

QCoro::Task<QList<LocalOperationLogEntry>> localEntries(QString logId)
{
    const std::optional<QList<LocalOperationLogEntry>> entries = co_await loadLocalOperationLogEntries(logId);
    // An empty list is a valid result, a missing one means the read failed. Throwing keeps a note
    // with unreadable entries from being handled as a note without entries.
    if (!entries)
        throw AppError(u"Notizeinträge nicht lesbar: "_s + logId);
    QList<LocalOperationLogEntry> read = *entries;
    co_return read;
}

// Sends the device's entries the server lacks or holds otherwise: a missing one is posted, an
// other one patched at the address of its note (the server finds the entry by the body's id).
QCoro::Task<void> sendEntries(QList<LocalOperationLogEntry> local, QList<LocalOperationLogEntry> server)
{
    QHash<QString, LocalOperationLogEntry> onServer;
    for (const LocalOperationLogEntry &entry : server)
        onServer.insert(entry.id, entry);
    // With A, B and C on the device, and A and a different B on the server, A is skipped, B is
    // patched and C is posted. Entries that only the server holds are left alone. A failing
    // request ends the loop, and the next run compares again and sends what is still missing.
    for (const LocalOperationLogEntry &entry : local) {
        const auto found = onServer.constFind(entry.id);
        const JsonParams body = entryBody(entry);
        if (found == onServer.constEnd())
            co_await postRecord(URLType::operationLogEntries, body);
        else if (!sameContent(*found, entry))
            co_await patchRecord(URLType::operationLogEntries, entry.logId, body);
    }
}

// A note the server does not hold; entries of it the server still holds (a note deleted there
// keeps them) are compared, not posted again.
QCoro::Task<void> postNote(LocalOperationLog note, QList<LocalOperationLogEntry> entries,
                           QList<LocalOperationLogEntry> serverEntries)
{
    // The entries go first and the note last. If a request fails in between, the server still
    // lacks the note, so the next run comes back here and finds the entries already sent among
    // serverEntries.
    co_await sendEntries(std::move(entries), std::move(serverEntries));
    const JsonParams body = logBody(note);
    co_await postRecord(URLType::operationLogs, body);
}

QCoro::Task<void> removeLocalNote(QString noteId, QList<LocalOperationLogEntry> entries)
{
    // The agreed time is forgotten last. If an earlier step fails, it is still there to tell the
    // next run that this note was once shared with the server.
    for (const LocalOperationLogEntry &entry : entries)
        co_await deleteFromDatabase(entry.id, entriesTable);
    co_await deleteLocalOperationLog(noteId);
    co_await forgetAgreedNote(noteId);
}

struct NoteWithEntries {
    LocalOperationLog note;
    QList<LocalOperationLogEntry> entries;
};

// The device's version of a note both sides changed, written on the device as a new note of its
// own (new ids).
QCoro::Task<NoteWithEntries> writeConflictCopy(LocalOperationLog local, QList<LocalOperationLogEntry> entries)
{
    NoteWithEntries copy{local, {}};
    // Under a new id the copy does not overwrite the original. Its updated time stays that of the
    // device's note and is later stored as the copy's agreed time.
    copy.note.id = createNewId();
    copy.note.headline = local.headline + conflictCopySuffix;
    copy.note.deleted = false;
    for (LocalOperationLogEntry entry : entries) {
        // Entries need new ids as well: dropEntriesNotOn deletes by entry id right after this, and
        // with the old ids it would reach the copy's entries too.
        entry.id = createNewId();
        entry.logId = copy.note.id;
        copy.entries << entry;
    }
    co_await writeLocalOperationLog(copy.note, copy.entries);
    co_return copy;
}

// Removes the device's entries of a note that the server's version lacks.
QCoro::Task<void> dropEntriesNotOn(QList<LocalOperationLogEntry> local, QList<LocalOperationLogEntry> server)
{
    // Only for entries that are already kept elsewhere: syncServerNote calls this once the
    // conflict copy is written. With e1 and e2 on the device and e1 on the server, e2 is deleted.
    QSet<QString> onServer;
    for (const LocalOperationLogEntry &entry : server)
        onServer.insert(entry.id);
    for (const LocalOperationLogEntry &entry : local)
        if (!onServer.contains(entry.id))
            co_await deleteFromDatabase(entry.id, entriesTable);
}

// One server note against the device's note of the same id (if any) and what both agreed on.
QCoro::Task<void> syncServerNote(LocalOperationLog server, QList<LocalOperationLogEntry> serverEntries,
                                 std::optional<LocalOperationLog> local, std::optional<qint64> agreed, QString operationId)
{
    const qint64 serverTime = updatedOf(server);
    if (!local) {
        // The note is written before the agreement. If the write fails, no agreed time exists and
        // the next run takes the note for new again.
        co_await writeLocalOperationLog(server, serverEntries);
        co_await storeAgreedNote(server.id, operationId, serverTime);
        co_return;
    }
    const qint64 localTime = updatedOf(*local);
    // With an agreed time, any difference from it counts as a change, even an older time. Without
    // one the newer side is taken as changed, so both can never be. For example, server 2000 and
    // device 3000 with 1000 agreed is a conflict, but without an agreement only the device has
    // changed.
    const bool serverChanged = agreed ? serverTime != *agreed : serverTime > localTime;
    const bool localChanged = agreed ? localTime != *agreed : localTime > serverTime;
    const QList<LocalOperationLogEntry> entries = co_await localEntries(local->id);

    if (local->deleted) {
        if (!serverChanged) {
            // The server's note goes first. If the DELETE fails, the device still holds its note
            // marked as deleted, and the next run tries again.
            co_await removeRecord(URLType::operationLogs, server.id);
            co_await removeLocalNote(local->id, entries);
        } else {
            // Changed on the server since: kept there, and taken back on the device.
            co_await writeLocalOperationLog(server, serverEntries);
            co_await storeAgreedNote(server.id, operationId, serverTime);
        }
        co_return;
    }
    if (serverChanged && localChanged) {
        // The copy is on the device before the note takes the server's version; should its POST
        // fail, the next run sends it as a note new on the device.
        const NoteWithEntries copy = co_await writeConflictCopy(*local, entries);
        co_await dropEntriesNotOn(entries, serverEntries);
        co_await writeLocalOperationLog(server, serverEntries);
        // Stored before the copy is posted. With the old agreed time left in place, a failing POST
        // would make this note look changed on both sides again, and the next run would write a
        // second copy.
        co_await storeAgreedNote(server.id, operationId, serverTime);
        const QList<LocalOperationLogEntry> none;
        co_await postNote(copy.note, copy.entries, none);
        const qint64 copyTime = updatedOf(copy.note);
        co_await storeAgreedNote(copy.note.id, operationId, copyTime);
    } else if (serverChanged) {
        co_await writeLocalOperationLog(server, serverEntries);
        co_await storeAgreedNote(server.id, operationId, serverTime);
    } else if (localChanged) {
        // The note's PATCH comes after its entries and the agreed time after both. If any request
        // fails, the note still counts as changed on the device and is sent again.
        co_await sendEntries(entries, serverEntries);
        const JsonParams body = logBody(*local);
        co_await patchRecord(URLType::operationLogs, local->id, body);
        co_await storeAgreedNote(local->id, operationId, localTime);
    } else {
        // The same version on both sides: the server gets what it lacks.
        co_await sendEntries(entries, serverEntries);
        // Both times are equal here, so either could be stored. For a note that had no agreed time
        // yet, this records the first one.
        co_await storeAgreedNote(server.id, operationId, serverTime);
    }
}

// A device note the server does not hold (any more).
QCoro::Task<void> syncLocalOnlyNote(LocalOperationLog local, QList<LocalOperationLogEntry> serverEntries,
                                    std::optional<qint64> agreed, QString operationId)
{
    // Read before any decision, so unreadable entries stop the note here, before something is
    // deleted or posted.
    const QList<LocalOperationLogEntry> entries = co_await localEntries(local.id);
    if (local.deleted) {
        // Gone on both sides; one that never reached the server stays as it is.
        if (agreed)
            co_await removeLocalNote(local.id, entries);
        co_return;
    }
    // The agreed time separates "deleted on the server" from "never sent". With 1000 agreed, a
    // note updated at 1000 is removed here, while one updated at 1500 is posted again because it
    // was edited since. Without an agreed time the note is new and is posted.
    if (agreed && updatedOf(local) == *agreed) {
        // Deleted on the server and unchanged here since.
        co_await removeLocalNote(local.id, entries);
        co_return;
    }
    co_await postNote(local, entries, serverEntries);
    co_await storeAgreedNote(local.id, operationId, updatedOf(local));
}

// The entries may belong to notes that are missing from the list: syncNotes passes those on to
// syncLocalOnlyNote, so that they are not posted twice.
struct ServerNotes {
    QList<LocalOperationLog> notes;
    QHash<QString, QList<LocalOperationLogEntry>> entries;  // by note id, in the answer's order
    QSet<QString> unreadable;                               // note ids left for the next run
};

QString idOf(const QJsonValue &element, const QString &key)
{
    // A value that is no object turns into an empty one here, so a broken element gives an empty
    // string, as does an id that is not a string.
    const QJsonValue value = element.toObject().value(key);
    return value.isString() ? value.toString() : QString();
}

ServerNotes readServerNotes(const QJsonArray &logs, const QJsonArray &entries, Failures &failures)
{
    ServerNotes read;
    for (const QJsonValue &element : entries) {
        // Caught per element, so one bad entry does not cost the whole answer. Its note is left
        // out of this run, because the incomplete list would make the entry look as if the server
        // lacked it.
        try {
            if (!element.isObject())
                throw ConversionError(u"a note entry of the server is no object"_s);
            const LocalOperationLogEntry entry = LocalOperationLogEntry::fromMap(element.toObject().toVariantMap());
            read.entries[entry.logId] << entry;
        } catch (...) {
            failures.add(std::current_exception());
            const QString logId = idOf(element, u"log_id"_s);
            if (!logId.isEmpty())
                read.unreadable.insert(logId);
        }
    }
    for (const QJsonValue &element : logs) {
        try {
            if (!element.isObject())
                throw ConversionError(u"a note of the server is no object"_s);
            read.notes << LocalOperationLog::fromMap(element.toObject().toVariantMap());
        } catch (...) {
            failures.add(std::current_exception());
            // The id has to be remembered. Otherwise the device's note of the same id would be
            // taken for one deleted on the server, and an unchanged note would be removed from the
            // device.
            const QString id = idOf(element, u"id"_s);
            if (!id.isEmpty())
                read.unreadable.insert(id);
        }
    }
    return read;
}

// failures is a reference held across suspensions. This works because runSync owns the object in
// its own frame and awaits this task to its end.
QCoro::Task<void> syncNotes(QString operationId, Failures &failures)
{
    // Both answers are needed before anything is compared. If either GET fails, the error leaves
    // the function before a note has been touched.
    const QJsonArray logAnswer = co_await loadRemoteLogAnswer(operationId);
    const QJsonArray entryAnswer = co_await loadRemoteEntryAnswer(operationId);
    const ServerNotes server = readServerNotes(logAnswer, entryAnswer, failures);

    const std::optional<QList<LocalOperationLog>> localLogs = co_await loadLocalOperationLogs(operationId, true);
    if (!localLogs)
        co_return;
    const QHash<QString, qint64> agreed = co_await loadAgreedNotes(operationId);
    // Keeps "no agreement" apart from an agreed time of 0. The map is a snapshot from before the
    // loops, which is enough because each note id is handled once per run.
    const auto agreedOf = [&agreed](const QString &id) -> std::optional<qint64> {
        const auto found = agreed.constFind(id);
        if (found == agreed.constEnd())
            return std::nullopt;
        return *found;
    };

    // Starts with the unreadable ids so that both loops pass over them. With a and b on the
    // server, b and c on the device and d unreadable, the first loop handles a and b, the second
    // only c. If an id appears twice, the first one counts.
    QSet<QString> handled = server.unreadable;
    for (const LocalOperationLog &note : server.notes) {
        if (handled.contains(note.id))
            continue;
        handled.insert(note.id);
        std::optional<LocalOperationLog> local;
        for (const LocalOperationLog &candidate : *localLogs) {
            if (candidate.id == note.id) {
                local = candidate;
                break;
            }
        }
        const QList<LocalOperationLogEntry> entries = server.entries.value(note.id);
        const std::optional<qint64> agreedTime = agreedOf(note.id);
        // The try stands inside the loop, so a failing note is recorded and the next one still
        // gets its turn.
        try {
            co_await syncServerNote(note, entries, local, agreedTime, operationId);
        } catch (...) {
            failures.add(std::current_exception());
        }
    }
    for (const LocalOperationLog &local : *localLogs) {
        if (handled.contains(local.id))
            continue;
        handled.insert(local.id);
        const std::optional<qint64> agreedTime = agreedOf(local.id);
        const QList<LocalOperationLogEntry> entries = server.entries.value(local.id);
        try {
            co_await syncLocalOnlyNote(local, entries, agreedTime, operationId);
        } catch (...) {
            failures.add(std::current_exception());
        }
    }
}

// Report text and leader names; gives the operation as it is now on the device (its local copy,
// or as the caller holds it when the database has none).
QCoro::Task<LocalOperation> syncReport(LocalOperation operation, QString operationId, Failures &failures)
{
    const std::optional<ReportOperation> server = co_await loadReportOperation(operationId);
    if (!server)
        co_return operation;
    const OperationSyncState state = co_await loadOperationSyncState(operationId);
    const QString local = operation.report;
    const QString online = server->report;

    const auto takeServerNames = [&operation, &server] {
        operation.leaderFirstName = server->leaderFirstName;
        operation.leaderLastName = server->leaderLastName;
    };
    const auto agreedOn = [&server](const QString &report) {
        return AgreedReport{report, server->leaderFirstName, server->leaderLastName};
    };

    const AgreedReport agreedOnline = agreedOn(online);
    if (local == online) {
        if (operation.leaderFirstName != server->leaderFirstName || operation.leaderLastName != server->leaderLastName) {
            takeServerNames();
            co_await updateLocalOperation(operation);
        }
        // Equal texts can still have a missing or outdated agreement, for instance when the same
        // text was entered on both sides. It is written only if something differs, which saves a
        // database write on most repeated runs.
        if (!state.agreed || state.agreed->report != online || state.agreed->leaderFirstName != server->leaderFirstName
            || state.agreed->leaderLastName != server->leaderLastName)
            co_await storeAgreedReport(operationId, agreedOnline);
        co_return operation;
    }

    enum class Outcome { takeServer, sendDevice, merge };
    Outcome outcome = Outcome::merge;
    // Both flags are false without an agreement. With "A" agreed, device "A" and server "B" takes
    // the server's text, "B" and "A" sends the device's, and "B" and "C" is changed on both sides.
    // Then, and also without an agreement, an empty text gives way to the other one, and two
    // filled texts are merged.
    const bool localChanged = state.agreed && local != state.agreed->report;
    const bool serverChanged = state.agreed && online != state.agreed->report;
    if (state.agreed && serverChanged && !localChanged)
        outcome = Outcome::takeServer;
    else if (state.agreed && localChanged && !serverChanged)
        outcome = Outcome::sendDevice;
    else if (local.isEmpty())
        outcome = Outcome::takeServer;
    else if (online.isEmpty())
        outcome = Outcome::sendDevice;

    switch (outcome) {
    case Outcome::takeServer:
        operation.report = online;
        takeServerNames();
        co_await updateLocalOperation(operation);
        // This must follow the local update. If the agreement were stored and the update then
        // failed, the device's old text would look like a new edit, and the next run would send it
        // over the server's.
        co_await storeAgreedReport(operationId, agreedOnline);
        break;
    case Outcome::sendDevice:
        // The leader is the server's on every outcome.
        if (operation.leaderFirstName != server->leaderFirstName || operation.leaderLastName != server->leaderLastName) {
            takeServerNames();
            co_await updateLocalOperation(operation);
        }
        try {
            const JsonParams body{{u"bemerkung"_s, local}};
            co_await patchRecord(URLType::operations, operationId, body);
            const AgreedReport agreedLocal = agreedOn(local);
            co_await storeAgreedReport(operationId, agreedLocal);
        } catch (...) {
            // Recorded, not thrown. The agreement has not moved, so the next run finds the
            // device's text still unsent and tries again.
            failures.add(std::current_exception());
        }
        break;
    case Outcome::merge: {
        // Nothing is dropped in a conflict: device "Pump ready" and server "Hose out" become
        // "Lokal: Pump ready", an empty line and "Online: Hose out".
        const QString merged = u"Lokal: "_s + local + u"\n\nOnline: "_s + online;
        operation.report = merged;
        takeServerNames();
        co_await updateLocalOperation(operation);
        // The server's text is part of the device's now: should the PATCH fail, the next run
        // sees only the device changed and sends the merged text as it is.
        co_await storeAgreedReport(operationId, agreedOnline);
        try {
            const JsonParams body{{u"bemerkung"_s, merged}};
            co_await patchRecord(URLType::operations, operationId, body);
            const AgreedReport agreedMerged = agreedOn(merged);
            co_await storeAgreedReport(operationId, agreedMerged);
        } catch (...) {
            failures.add(std::current_exception());
        }
        break;
    }
    }
    co_return operation;
}

QCoro::Task<LocalOperation> runSync(LocalOperation operation)
{
    // Two ids are in use: the server id addresses requests and the agreements, while operation.id
    // finds the copy in the local database.
    const QString operationId = operation.serverId();
    // The local copy as it is now: an earlier run, or an edit since the caller read it, may
    // have changed it.
    const std::optional<LocalOperation> stored = co_await loadLocalOperationCopy(operation.id);
    if (stored)
        operation = *stored;
    Failures failures;
    // Caught here so that a failed report does not keep the notes from being synchronised.
    try {
        operation = co_await syncReport(operation, operationId, failures);
    } catch (...) {
        failures.add(std::current_exception());
    }
    co_await syncNotes(operationId, failures);
    // Rethrown before the end time is stored, so a run with a recorded failure does not count as
    // finished, even if its other records went through.
    if (failures.first)
        std::rethrow_exception(failures.first);
    const QDateTime end = currentDateTime();
    co_await storeSyncFinished(operationId, end);
    co_return operation;
}

}  // namespace

QCoro::Task<std::optional<LocalOperation>> syncOperationToRemoteServer(LocalOperation operation, SyncBusy busy)
{
    const QString operationId = operation.serverId();
    const std::shared_ptr<QPromise<void>> previous = runs().value(operationId);
    if (previous && busy == SyncBusy::skip)
        co_return std::nullopt;

    auto done = std::make_shared<QPromise<void>>();
    done->start();
    // There is no co_await between the lookup above and this insert, so no other call on the same
    // thread can get in between. Each run therefore waits for its direct predecessor: with A
    // running, B waits for A, and a third call finds B's promise and waits for B.
    runs().insert(operationId, done);
    const auto finish = [operationId, done] {
        done->finish();
        // A later run may have replaced the entry by now. Removing it regardless would hide that
        // run, and the next call would start beside it.
        if (runs().value(operationId) == done)
            runs().remove(operationId);
    };
    // The promise is only ever finished and never given an exception, so a failure of the earlier
    // run does not reach this one, which starts in either case.
    if (previous) {
        QFuture<void> end = previous->future();
        co_await end;
    }
    try {
        LocalOperation synced = co_await runSync(std::move(operation));
        finish();
        co_return synced;
    } catch (...) {
        // A failed run has to be finished too. Otherwise its entry would stay in the map, later
        // calls with SyncBusy::skip would keep getting nothing and waiting ones would never go on.
        finish();
        throw;
    }
}

QCoro::Task<LocalOperation> fetchedCopy(LocalOperation fromServer, std::optional<LocalOperation> onDevice)
{
    const QString operationId = fromServer.serverId();
    const AgreedReport server{fromServer.report, fromServer.leaderFirstName, fromServer.leaderLastName};
    if (!onDevice || onDevice->isLocal) {
        co_await storeAgreedReport(operationId, server);
        co_return fromServer;
    }
    const OperationSyncState state = co_await loadOperationSyncState(operationId);
    // With "A" agreed, a device text "B" is unsent whatever the server holds. Without an
    // agreement, only a filled text that differs from the server's counts, so an empty report
    // never hides the fetched one.
    const bool reportUnsent = state.agreed ? onDevice->report != state.agreed->report
                                           : !onDevice->report.isEmpty() && onDevice->report != fromServer.report;
    const bool leaderUnsent = state.agreed ? onDevice->leaderFirstName != state.agreed->leaderFirstName
                                                 || onDevice->leaderLastName != state.agreed->leaderLastName
                                           : !onDevice->leaderLastName.isEmpty()
                                                 && (onDevice->leaderFirstName != fromServer.leaderFirstName
                                                     || onDevice->leaderLastName != fromServer.leaderLastName);
    LocalOperation copy = fromServer;
    if (reportUnsent)
        copy.report = onDevice->report;
    // First and last name are taken over as a pair, so the copy never mixes the names of two
    // people.
    if (leaderUnsent) {
        copy.leaderFirstName = onDevice->leaderFirstName;
        copy.leaderLastName = onDevice->leaderLastName;
    }
    // The agreement stays as it was while something is unsent. With "A" agreed, "B" on the device
    // and "C" on the server, storing "C" would make the next run see only the device changed and
    // overwrite "C"; left at "A", both changes are seen and merged.
    if (!reportUnsent && !leaderUnsent)
        co_await storeAgreedReport(operationId, server);
    co_return copy;
}

QCoro::Task<std::optional<QDateTime>> lastSynchronisation(QString operationId)
{
    const OperationSyncState state = co_await loadOperationSyncState(operationId);
    // runSync stores this time at the end of a run without a recorded failure, so a failed run
    // leaves the earlier time in place.
    co_return state.finished;
}

}  // namespace torvel
