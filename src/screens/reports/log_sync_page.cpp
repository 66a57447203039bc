/*
 * Lets the user pick a server operation and merges the device operation into it. In this page
 * operation() is the device operation, and the tapped row holds the server's. After the
 * confirmation merge moves the notes, adds the carried note, synchronises, and only then removes
 * the device operation; this order keeps it available for another try when the synchronisation
 * fails. The steps before that can be repeated, because moved notes keep their ids and the carried
 * note's id is derived, not random.
 */
#include "log_sync_page.h"

#include "clock_helper.h"
#include "format_helper.h"
#include "launcher.h"
#include "local_database_helper.h"
#include "operations_helper.h"
#include "operations_list_base.h"
#include "page_action.h"
#include "sync_helper.h"
#include "ui_port.h"

#include <QUuid>

#include <algorithm>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

const QString syncFailed = u"Fehler beim Synchronisieren"_s;

// The carried note's ids follow from the device operation's, so a second try finds it.
QString carriedId(const QString &localId, const QString &part)
{
    // Must not change: with another namespace the same device operation would give other ids, and
    // a repeated merge would no longer recognise the note it wrote before.
    static const QUuid space(u"6f1c1b52-8f0e-4d55-9a36-5a2b1f3f2c11"_s);
    // A version 5 UUID is computed from the namespace and the name alone. For the local id "A" the
    // names are "A/note" and "A/entry", so note and entry get different ids, the same ones on each
    // try.
    return QUuid::createUuidV5(space, localId + u'/' + part).toString(QUuid::WithoutBraces);
}

ListPageOptions mergeOptions()
{
    return {.loadingText = u"Einsätze laden..."_s, .failureTag = u"operations 3"_s, .failureToast = u"Fehler beim Laden"_s};
}

// Every note with its entries under the server operation.
QCoro::Task<void> moveNotes(QList<LocalOperationLog> notes, QString serverId)
{
    for (LocalOperationLog note : notes) {
        const std::optional<QList<LocalOperationLogEntry>> loaded = co_await loadLocalOperationLogEntries(note.id);
        QList<LocalOperationLogEntry> entries = loaded.value_or(QList<LocalOperationLogEntry>());
        for (LocalOperationLogEntry &entry : entries)
            entry.operationId = serverId;
        // Only the operation changes; note and entries keep their own ids and are written back
        // under them.
        note.operationId = serverId;
        co_await writeLocalOperationLog(note, entries);
    }
}

}  // namespace

LogSyncPageController::LogSyncPageController(QObject *parent) : ListPageController(mergeOptions(), parent) {}

QString LogSyncPageController::title() const
{
    return u"Online Einsatz zuordnen: "_s + operation().title() + u" - Dokumentation"_s;
}

// The keyword line is always there; address, begin and report add a line only when they have a
// value.
QString LogSyncPageController::carriedText(const LocalOperation &local)
{
    QStringList lines{u"Stichwort: "_s + local.subcase};
    // The parts the operation has; no line without any.
    const auto joined = [](QStringList parts, QStringView separator) {
        // Blank parts are dropped so that no separator is left over; the remaining parts are
        // joined untrimmed.
        parts.removeIf([](const QString &part) { return part.trimmed().isEmpty(); });
        return parts.join(separator);
    };
    // Street "Hauptstr.", number "5", no zip and city "Ulm" give "Hauptstr. 5" and "Ulm", joined
    // to "Hauptstr. 5, Ulm". If all four are blank the result is empty and the address line is
    // left out.
    const QString address =
        joined({joined({local.street, local.streetNumber}, u" "), joined({local.zip, local.city}, u" ")}, u", ");
    if (!address.isEmpty())
        lines << u"Adresse: "_s + address;
    if (local.begin.isValid())
        lines << u"Beginn: "_s + formatDateTime(local.begin, true);
    if (!local.report.isEmpty())
        lines << u"Bericht: "_s + local.report;
    return lines.join(u'\n');
}

// The creation is the time of the merge, not the operation's begin. The id depends on the device
// operation alone, not on the chosen server operation.
LocalOperationLog LogSyncPageController::carriedNote(const LocalOperation &local, const QString &serverId)
{
    return LocalOperationLog(currentDateTime(), u"Lokaler Einsatz: "_s + local.subcase, carriedId(local.id, u"note"_s), serverId);
}

QCoro::Task<QList<ListPageController::ListedRecord>> LogSyncPageController::loadRecords(int)
{
    LoadOperationsOptions options;
    // Operations in the state personalClosed can be chosen as well as open ones.
    options.status = {OperationState::open, OperationState::personalClosed};
    const QList<Operation> operations = co_await loadOperations(options);
    co_return listedRecords(operations, [](const Operation &operation) {
        Row row;
        row.lines = OperationsListBaseController::operationListLines(operation);
        return row;
    });
}

QCoro::Task<void> LogSyncPageController::tapped(ListedRecord record)
{
    PageGuard page(this);
    const Operation server = record.record.value<Operation>();
    const QString message = u"Sind Sie sicher, dass Sie diesen lokalen Einsatz "_s + operation().subcase
                            + u" mit dem gewählten Online Einsatz "_s + server.title()
                            + u" verschmelzen möchten? Der lokale Einsatz wird dabei gelöscht."_s;
    const bool confirmed = co_await uiPort().confirm(u"Einsatz syncronisieren"_s, message, u"Nein"_s, u"Ja"_s);
    // The page may have gone while the question was open, so this comes before merge uses its
    // members.
    page.check();
    if (confirmed)
        co_await merge(server);
}

QCoro::Task<void> LogSyncPageController::merge(Operation server)
{
    PageGuard page(this);
    OverlayGuard overlay(u"Synchronisieren..."_s);
    // Copied before the first wait: the database steps and the synchronisation below work on this
    // copy and on the server parameter, not on the page.
    const LocalOperation local = operation();
    const std::optional<QList<LocalOperationLog>> notes = co_await loadLocalOperationLogs(local.id);
    // Stops before anything was changed: going on without the notes would end in deleting the
    // operation they belong to.
    if (!notes) {
        overlay.dismiss();
        uiPort().showError(syncFailed);
        co_return;
    }
    QCoro::Task<void> moving = moveNotes(*notes, server.id);
    // The notes must be under the server operation before it is synchronised, so that they are
    // sent with it.
    co_await std::move(moving);

    // The device operation's own data, written once however often the merge is tried.
    const LocalOperationLog carried = carriedNote(local, server.id);
    const std::optional<QList<LocalOperationLog>> loaded = co_await loadLocalOperationLogs(server.id, true);
    const QList<LocalOperationLog> present = loaded.value_or(QList<LocalOperationLog>());
    // Compared by id only, since the creation time differs from try to try. A carried note that is
    // found stays untouched, so a change made to it between two tries is kept.
    const bool written = std::any_of(present.cbegin(), present.cend(),
                                     [&carried](const LocalOperationLog &note) { return note.id == carried.id; });
    if (!written) {
        // Named before the co_await: a temporary in an awaited call is not safe with this compiler.
        const LocalOperationLogEntry text{carriedId(local.id, u"entry"_s), server.id, carried.id, u"content"_s,
                                          carriedText(local)};
        const QList<LocalOperationLogEntry> entries{text};
        co_await writeLocalOperationLog(carried, entries);
    }

    QCoro::Task<std::optional<LocalOperation>> syncing = syncOperationToRemoteServer(server.createLocalOperation());
    // The outer optional is empty when the synchronisation failed. Only that one is tested below;
    // an empty inner one counts as reached its end.
    const std::optional<std::optional<LocalOperation>> synced = co_await attempt(u"sync 1"_s, std::move(syncing));
    // The synchronisation can outlast the page, so this comes before anything is reported, deleted
    // or popped.
    page.check();
    overlay.dismiss();
    if (!synced) {
        // The device operation stays, its notes now under the server operation: the next
        // synchronisation of that operation sends them, a second merge completes.
        uiPort().showError(syncFailed);
        co_return;
    }
    uiPort().showSuccess(u"Erfolgreich synchronisiert"_s);
    // Reached only after a successful synchronisation; the removal is started without waiting, and
    // the pages close meanwhile.
    launch(deleteLocalOperation(local.id));
    uiPort().popPageAndBelow();
}

}  // namespace torvel
