/*
 * Appends each log line to one process-wide list, which the reader joins and the clearer replaces
 * with an empty one.
 */
#include "debug_helper.h"

#include <QDebug>
#include <QStringList>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {
QStringList &logMessages()
{
    // Built on first use, so logging also works during static initialisation.
    static QStringList lines;
    return lines;
}
}  // namespace

void addLogMessage(const QString &tag, const QString &message)
{
    const QString line = tag + u": "_s + message;
    qInfo().noquote() << line;
    logMessages().append(line);
}

QString getLogMessages()
{
    return logMessages().join(u'\n');
}

void deleteLogMessages()
{
    logMessages() = QStringList();
}

}  // namespace torvel
