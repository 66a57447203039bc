#pragma once

// Synchronising an operation's local copy and notes with the server, in both directions.
//
// Each side's changes are told apart by what both sides agreed on at the last synchronisation
// (sync_state.h), so nothing written on the device or on the server is lost:
// - Report text: a side that alone changed wins; when both changed (or nothing is known yet and
//   both hold different texts) the text becomes "Lokal: <device>\n\nOnline: <server>". The
//   leader names are the server's.
// - Notes: new ones go to the other side; a change of one side goes to the other; a note gone
//   from one side is removed on the other unless that side changed it since (then it is kept
//   and sent back); when both changed a note, the server's version goes into the local note and
//   the device's comes back as a new note, "<headline> (Konfliktkopie)", on both sides. At equal
//   times the server gets the entries it lacks. Entries are written before their note.
// A note the server refuses, or whose record cannot be read, is left for the next run; the
// others are handled, and the run then fails with the first error.

#include "local_operation_model.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <optional>

namespace torvel {

// The end of a conflict copy's headline.
inline const QString conflictCopySuffix = QStringLiteral(" (Konfliktkopie)");

// What a call does while a run for the same operation is under way.
enum class SyncBusy {
    wait,  // wait for it to end, then run anew (from what both sides hold then)
    skip,  // do nothing and give nothing
};

// The operation as the synchronisation left it (report text and leader names), nothing when
// skipped. Fails with the first error of a request or of the local database, leaving the steps
// done before it in place. At most one run per operation (its server id) at a time.
QCoro::Task<std::optional<LocalOperation>> syncOperationToRemoteServer(LocalOperation operation, SyncBusy busy = SyncBusy::wait);

// The copy a fetch of the operation lists writes over onDevice (the device's copy of the same
// operation, if any): the server's fields, but the device's report text and leader names where
// they changed on the device since both sides last agreed on them (or, before any agreement,
// where the device holds a text the server does not): they have not reached the server yet, and
// the next synchronisation sends or merges them. When the copy takes the server's text and
// names, both sides agree on them from now on.
QCoro::Task<LocalOperation> fetchedCopy(LocalOperation fromServer, std::optional<LocalOperation> onDevice);

// The end of the last run for the server operation that reached its end; nothing before the
// first or without a database. Fails with the database's error.
QCoro::Task<std::optional<QDateTime>> lastSynchronisation(QString operationId);

}  // namespace torvel
