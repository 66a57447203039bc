#include "debug_helper.h"

#include <QDebug>
#include <QStringList>

namespace {
QStringList &logMessages()
{
    static QStringList lines;
    return lines;
}
}  // namespace

void addLogMessage(const QString &tag, const QString &message)
{
    const QString line = tag + QStringLiteral(": ") + message;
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
