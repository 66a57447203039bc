#pragma once

// Resource-specific behaviour of the operations server: read-only views of a collection,
// the lists embedded in a single operation read, byte content fields, counts kept as text, flags
// kept as numbers, times answered as text and the note entry reached by its note.

#include "list_query.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace devserver {

// A collection that answers a filtered part of another one; its records live once, in the base.
struct CollectionView {
    QString base;
    FieldFilter filter;
};

// The view behind a collection name ("open-operations": operations in state "0" or "1"), if any.
std::optional<CollectionView> viewOf(const QString &collection);

// One list that a single operation read embeds when its flag is "1": the records of the
// collection whose link key equals the operation's id, in the given order.
struct EmbeddedList {
    QString flag;        // query key and answer key, e.g. "$engines"
    QString collection;  // e.g. "operation-engines"
    QString linkKey;     // key holding the operation's id
    QList<SortKey> sort;
};

const QList<EmbeddedList> &embeddedOperationLists();

// Byte content: stored as an array of byte values, answered as {"type": "Buffer", "data": [...]}.
// Only the named fields of a collection are byte fields.
QStringList byteFields(const QString &collection);
bool isByteArray(const QJsonValue &value);
// Every byte field holding an array of byte values becomes a Buffer object.
void answerBytesAsBuffers(const QString &collection, QJsonObject &record);
// A byte field sent as a Buffer object is stored as its plain array.
void storeBuffersAsBytes(const QString &collection, QJsonObject &record);

// Counts the brigade's server keeps as text ("besatzung" of operation-engines): a whole number
// from 0 on stored for them is answered as its decimal digits; any other value as stored.
QStringList countFields(const QString &collection);
void answerCountsAsText(const QString &collection, QJsonObject &record);

// Flags the brigade's server keeps as numbers (those of a registration in operation-personal):
// the texts "1" and "0" sent for them become the numbers 1 and 0; any other value stays as it is.
QStringList flagFields(const QString &collection);
void flagsAsNumbers(const QString &collection, QJsonObject &record);

// Times the brigade's server answers as texts of the milliseconds since 1970 ("created" and
// "updated" of operation-logs), while clients send numbers or such texts. A write stores a text
// of digits as its number (unless the number would not keep every digit), so the records sort and
// filter alike whatever was sent; an answer spells a whole number from 0 to 2^53 as its digits.
// Any other value stays as it is.
QStringList timeFields(const QString &collection);
void timesAsNumbers(const QString &collection, QJsonObject &record);
void answerTimesAsText(const QString &collection, QJsonObject &record);

// A collection whose record a PATCH may also name by the record it belongs to: a note's entry
// (operation-log-entries) by the note's id. The record is then the first one, in the store's
// order, whose link key holds the owner's id.
struct OwnedRecord {
    QString ownerCollection;  // e.g. "operation-logs"
    QString linkKey;          // e.g. "log_id"
};
std::optional<OwnedRecord> patchedThroughOwner(const QString &collection);

// Every change a write (the body of a POST or PATCH) makes before it is stored: byte fields sent
// as Buffer objects, flags sent as texts and times sent as texts.
void shapeWrite(const QString &collection, QJsonObject &record);

// Every change an answer makes to a stored record: byte fields, counts, flags and times (records
// put into the store directly may hold flags as texts).
void shapeAnswer(const QString &collection, QJsonObject &record);

}  // namespace devserver
