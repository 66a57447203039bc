#pragma once

// The one way a record is written to the server: POST into a collection, PATCH and DELETE on a
// record's address (the collection followed by the record's id). A PATCH or DELETE without an
// id would address the whole collection ("operations/"): it is refused before any request is
// sent, the refusal is added to the diagnostic log under "record write" and the call fails with
// an AppError.

#include "http_helper.h"
#include "json_params.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace torvel {

// POST of a new record; gives the server's answer.
QCoro::Task<QJsonValue> postRecord(URLType collection, JsonParams body);

// PATCH of the record's fields in body; gives the server's answer.
QCoro::Task<QJsonValue> patchRecord(URLType collection, QString id, JsonParams body);

// DELETE of the record.
QCoro::Task<void> removeRecord(URLType collection, QString id);

// A new attachment of the operation, POSTed to "operation-files": a new id, created and updated
// now, the extension as given; messageId links it to a staff message. Gives the server's answer
// without its "content" (the bytes are written from the bytes and the answer read off the
// user-interface thread, whatever their size).
QCoro::Task<QJsonValue> addFileToDatabase(QString operationId, QString title, QString extension, QByteArray bytes,
                                          std::optional<QString> messageId = std::nullopt);

// An added record (no editedId) is POSTed, an edited one PATCHed.
QCoro::Task<QJsonValue> storeRecord(URLType collection, std::optional<QString> editedId, JsonParams body);

}  // namespace torvel
