#pragma once

// The requests with which the editors of an operation's detail records (parties,
// organisations, materials) write them: one collection of the server per kind of record.

#include "http_helper.h"
#include "json_params.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace torvel {

// An added record (no editedId) is POSTed to the collection; an edited one is PATCHed on its
// address, the collection followed by editedId. The body is sent as given.
QCoro::Task<void> saveDetailRecord(URLType type, std::optional<QString> editedId, JsonParams body);

// DELETE on the record's address.
QCoro::Task<void> deleteDetailRecord(URLType type, QString id);

}  // namespace torvel
