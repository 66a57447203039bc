// A damaged local database file: the bytes are the file, opened as the app opens its database
// (the schema created or upgraded where the file allows), then read by every local loader.

#include "fuzz_support.h"

#include "await.h"
#include "local_database_helper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

// The application and a data folder of its own for the whole run; the file is made anew for
// every input.
QString databaseFile()
{
    static int argc = 1;
    static char name[] = "fuzz_local_database";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static QTemporaryDir home;
    static const QString file = [] {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        const QString path = localDatabaseFilePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        return path;
    }();
    return file;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QString::fromLatin1(suffix));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the database file");
}

// Every loader once; a few of the operations found lead on to their logs and entries.
QCoro::Task<void> readEverything()
{
    const std::optional<QList<LocalOperation>> operations = co_await loadLocalOperations();
    QStringList operationIds{u"op-1"_s};
    if (operations) {
        for (const LocalOperation &operation : operations->mid(0, 3))
            operationIds << operation.id;
    }
    QStringList logIds{u"log-1"_s};
    for (const QString &id : operationIds) {
        const std::optional<QList<LocalOperationLog>> logs = co_await loadLocalOperationLogs(id, true);
        if (logs) {
            for (const LocalOperationLog &log : logs->mid(0, 3))
                logIds << log.id;
        }
    }
    for (const QString &id : logIds)
        co_await loadLocalOperationLogEntries(id);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::prepare();
    const QString path = databaseFile();
    writeFile(path, fuzz::bytesOf(data, size));
    await(initLocalDatabase());
    await(readEverything());
    resetLocalDatabase();
    fuzz::forgetInput();
    return 0;
}
