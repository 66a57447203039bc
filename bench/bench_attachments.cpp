// Attachments of 1, 20 and 100 MB: the upload (addFileToDatabase) and the download
// (loadSingleRemoteFile) against the development server, with the growth of the process's peak
// resident memory beyond the file itself and the longest gap of a 10 ms timer on the thread that
// runs the event loop during each transfer.
//
// The server runs as a child process (torvel-devserver, built beside the benchmarks), so that
// its memory is not counted. Each size runs in a fresh process of its own (this program with
// "--size <MB>"); the peak (VmHWM) is reset through /proc/self/clear_refs before each transfer,
// so the download's figure does not carry the upload's.

#include "http_helper.h"
#include "record_writer.h"
#include "remote_helper.h"
#include "secure_store.h"
#include "user_helper.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

// A field of /proc/self/status in kB.
qint64 statusKb(const char *field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Sets the peak to the current resident size.
void resetPeak()
{
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct Transfer {
    double seconds = 0;
    double peakGrowthMb = 0;  // VmHWM at the end minus VmRSS at the start
    double longestGapMs = 0;  // of the 10 ms timer
    bool ok = false;
};

template<typename Work>
Transfer measure(Work work)
{
    resetPeak();
    const qint64 startKb = statusKb("VmRSS:");
    QElapsedTimer gap;
    double longest = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, gap.nsecsElapsed() / 1.0e6);
        gap.restart();
    });
    QElapsedTimer clock;
    clock.start();
    gap.start();
    ticker.start();
    Transfer transfer;
    transfer.ok = work();
    ticker.stop();
    longest = std::max(longest, gap.nsecsElapsed() / 1.0e6);
    transfer.seconds = clock.nsecsElapsed() / 1.0e9;
    transfer.peakGrowthMb = (statusKb("VmHWM:") - startKb) / 1024.0;
    transfer.longestGapMs = longest;
    return transfer;
}

// One size: sign in, upload, download, compare; prints one line per transfer.
int runSize(int megabytes)
{
    setSecureStore(std::make_unique<MemoryStore>());
    if (!QCoro::waitFor(authenticateUser(u"einsatzleiter"_s, u"Florian-112"_s, false))) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    // A first small exchange, so that the connection and TLS are set up before measuring.
    QCoro::waitFor(addFileToDatabase(u"op-bench"_s, u"warm"_s, u".bin"_s, QByteArray(16, 'x'), std::nullopt));

    QByteArray bytes(qsizetype(megabytes) * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(megabytes);
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);

    QString id;
    const Transfer upload = measure([&] {
        try {
            const QJsonValue answer = QCoro::waitFor(addFileToDatabase(u"op-bench"_s, u"Video"_s, u".mp4"_s, bytes, std::nullopt));
            id = answer[u"id"_s].toString();
            return !id.isEmpty();
        } catch (const std::exception &) {
            return false;
        }
    });
    bool same = false;
    const Transfer download = measure([&] {
        try {
            const OperationFile file = QCoro::waitFor(loadSingleRemoteFile(id));
            same = file.content == bytes;
            return same;
        } catch (const std::exception &) {
            return false;
        }
    });
    const auto print = [&](const char *what, const Transfer &transfer) {
        std::printf("%6d MB  %-8s  %7.2f s  %9.1f MB  %6.2f x  %8.1f ms  %s\n", megabytes, what, transfer.seconds,
                    transfer.peakGrowthMb, transfer.peakGrowthMb / megabytes, transfer.longestGapMs,
                    transfer.ok ? "ok" : "FAILED");
    };
    print("upload", upload);
    print("download", download);
    std::fflush(stdout);
    return upload.ok && download.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() > 2 && arguments.at(1) == u"--size"_s)
        return runSize(arguments.at(2).toInt());

    QList<int> sizes{1, 20, 100};
    if (arguments.size() > 1) {
        sizes.clear();
        for (const QString &argument : arguments.mid(1))
            sizes << argument.toInt();
    }

    QTemporaryDir dir;
    const QString certificate = dir.filePath(u"server.pem"_s), key = dir.filePath(u"server.key"_s);
    if (QProcess::execute(u"openssl"_s, {u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-days"_s, u"2"_s,
                                         u"-subj"_s, u"/CN=localhost"_s, u"-addext"_s, u"subjectAltName=DNS:localhost"_s,
                                         u"-keyout"_s, key, u"-out"_s, certificate})
        != 0) {
        std::fprintf(stderr, "openssl could not make a certificate\n");
        return 1;
    }
    const QString serverProgram = QCoreApplication::applicationDirPath() + u"/../devserver/torvel-devserver"_s;
    const QString portFile = dir.filePath(u"port"_s);
    QProcess server;
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());  // its log of every request
    server.start(serverProgram, {u"--cert"_s, certificate, u"--key"_s, key, u"--port-file"_s, portFile, u"--db"_s,
                                 dir.filePath(u"server.sqlite"_s)});
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(portFile) && waited.elapsed() < 30000 && server.state() != QProcess::NotRunning)
        QThread::msleep(20);
    QFile port(portFile);
    if (!port.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s did not start\n", qPrintable(serverProgram));
        return 1;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"TORVEL_SERVER_URL"_s, u"https://localhost:%1/"_s.arg(QString::fromLatin1(port.readAll().trimmed())));
    environment.insert(u"TORVEL_CA_FILE"_s, certificate);
    environment.insert(u"QT_LOGGING_RULES"_s, u"*.debug=false"_s);

    std::printf("attachments against torvel-devserver in a child process; memory: growth of this process's peak\n"
                "resident size (VmHWM) over its resident size before the transfer, the file itself already held\n\n");
    std::printf("%9s  %-8s  %9s  %12s  %8s  %11s\n", "size", "transfer", "time", "peak growth", "/ size", "longest gap");
    std::fflush(stdout);
    int failures = 0;
    for (const int size : sizes) {
        QProcess one;
        one.setProcessEnvironment(environment);
        one.setProcessChannelMode(QProcess::ForwardedChannels);
        one.start(QCoreApplication::applicationFilePath(), {u"--size"_s, QString::number(size)});
        one.waitForFinished(-1);
        if (one.exitStatus() != QProcess::NormalExit || one.exitCode() != 0) {
            std::printf("%6d MB  failed (exit %d)\n", size, one.exitCode());
            ++failures;
        }
    }
    server.terminate();
    server.waitForFinished(10000);
    return failures ? 1 : 0;
}
