#pragma once

// The in-memory diagnostic log the debug page shows: lines "tag: message", oldest first,
// without limit, lost when the application ends. Used from the GUI thread.

#include <QString>

namespace torvel {

// Writes "tag: message" to the developer log (qInfo) and appends it to the log.
void addLogMessage(const QString &tag, const QString &message);

// All lines, oldest first, joined by "\n"; the empty text when the log is empty.
QString getLogMessages();

void deleteLogMessages();

}  // namespace torvel
