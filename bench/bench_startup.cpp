// Start-up of the app against a bare Qt Quick window with the Material style: the time from
// starting the process to its first frame on the screen, and the memory (resident set) three
// seconds after the start. Both run in an X server (Xvfb started here when there is no
// display), each with an empty home and no server reachable, alternately, round after round;
// the figures are the medians of the per-round ratios.
//
//   bench_startup [rounds]      compares (default 11 rounds)
//   bench_startup --bare        is the bare window (started by the comparison)
//   bench_startup --form        is a second reference: the bare window showing what the app's
//                               start page shows (a picture, two text fields, a button), built
//                               from Qt's own controls. Against it the figures leave out what
//                               the renderer needs to draw those kinds of things.

#include "bench_timing.h"
#include "first_frame.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

int runBareWindow(int argc, char *argv[], bool form)
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(u"Material"_s);
    QQmlApplicationEngine engine;
    if (form) {
        engine.setInitialProperties({{u"logo"_s, QUrl::fromLocalFile(QStringLiteral(TORVEL_LOGO_PNG))}});
        engine.loadData(R"(
            import QtQuick
            import QtQuick.Controls
            ApplicationWindow {
                required property url logo
                visible: true; width: 1100; height: 760; title: "form"
                Column {
                    anchors.centerIn: parent
                    width: 420
                    spacing: 16
                    Image { anchors.horizontalCenter: parent.horizontalCenter; source: logo; width: 200; height: 200; mipmap: true }
                    TextField { width: parent.width; placeholderText: "Benutzer" }
                    TextField { width: parent.width; placeholderText: "Passwort"; echoMode: TextInput.Password }
                    Button { width: parent.width; text: "Anmelden"; font.bold: true }
                }
            }
        )");
    } else {
        engine.loadData(R"(
            import QtQuick
            import QtQuick.Controls
            ApplicationWindow { visible: true; width: 1100; height: 760; title: "bare" }
        )");
    }
    if (engine.rootObjects().isEmpty())
        return 1;
    reportFirstFrame(qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()));
    return app.exec();
}

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

qint64 residentKb(qint64 pid)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

struct Start {
    double firstFrameMs = 0;
    double residentMb = 0;
};

// Starts `program` with an empty home, waits for its first frame and for three seconds after
// the start, reads its memory and ends it.
std::optional<Start> measure(const QString &program, const QStringList &arguments, const QString &display)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, home.path());
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
    environment.insert(u"DISPLAY"_s, display);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    // No session bus (so no keyring) and no server: both are only asked after the first frame.
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=%1/no-bus"_s.arg(home.path()));
    environment.insert(u"TORVEL_SERVER_URL"_s, u"https://127.0.0.1:9/"_s);
    environment.insert(u"TORVEL_REPORT_FIRST_FRAME"_s, u"1"_s);

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = monotonicNs();
    process.start(program, arguments);
    std::optional<Start> result;
    QByteArray output;
    while (process.waitForReadyRead(10000)) {
        output += process.readAllStandardOutput();
        const qsizetype at = output.indexOf("first-frame ");
        if (at >= 0 && output.indexOf('\n', at) > at) {
            const qint64 frame = output.mid(at + 12, output.indexOf('\n', at) - at - 12).toLongLong();
            result = Start{(frame - started) / 1.0e6, 0};
            break;
        }
    }
    if (result) {
        const qint64 wait = started + 3000000000LL - monotonicNs();
        if (wait > 0)
            QThread::usleep(wait / 1000);
        result->residentMb = residentKb(process.processId()) / 1024.0;
    } else {
        std::fprintf(stderr, "bench_startup: %s showed no frame\n", qPrintable(program));
    }
    process.kill();
    process.waitForFinished();
    return result;
}

// An X server of its own when there is no display.
struct XServer {
    QProcess process;
    QString display;

    bool start()
    {
        display = qEnvironmentVariable("DISPLAY");
        if (!display.isEmpty())
            return true;
        for (int number = 90; number < 120; ++number) {
            if (QFile::exists(u"/tmp/.X%1-lock"_s.arg(number)))
                continue;
            process.start(u"Xvfb"_s, {u":%1"_s.arg(number), u"-screen"_s, u"0"_s, u"1280x800x24"_s, u"-nolisten"_s, u"tcp"_s});
            for (int wait = 0; wait < 100 && !QFile::exists(u"/tmp/.X11-unix/X%1"_s.arg(number)); ++wait)
                QThread::msleep(50);
            display = u":%1"_s.arg(number);
            return QFile::exists(u"/tmp/.X11-unix/X%1"_s.arg(number));
        }
        return false;
    }
    ~XServer()
    {
        process.terminate();
        process.waitForFinished();
    }
};

}  // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && (qstrcmp(argv[1], "--bare") == 0 || qstrcmp(argv[1], "--form") == 0))
        return runBareWindow(argc, argv, qstrcmp(argv[1], "--form") == 0);

    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    const QString self = QCoreApplication::applicationFilePath();
    const QString torvel = QDir(QCoreApplication::applicationDirPath()).filePath(u"../src/torvel"_s);
    XServer server;
    if (!server.start()) {
        std::fprintf(stderr, "bench_startup: no X server\n");
        return 1;
    }

    // One untimed start of each fills the file cache.
    measure(torvel, {}, server.display);
    measure(self, {u"--bare"_s}, server.display);
    measure(self, {u"--form"_s}, server.display);
    QList<double> appTimes, bareTimes, timeRatios, appMemory, bareMemory, memoryRatios, formMemory, formMemoryRatios;
    for (int round = 0; round < rounds; ++round) {
        const std::optional<Start> appStart = measure(torvel, {}, server.display);
        const std::optional<Start> bareStart = measure(self, {u"--bare"_s}, server.display);
        const std::optional<Start> formStart = measure(self, {u"--form"_s}, server.display);
        if (!appStart || !bareStart || !formStart)
            return 1;
        appTimes << appStart->firstFrameMs;
        bareTimes << bareStart->firstFrameMs;
        timeRatios << appStart->firstFrameMs / bareStart->firstFrameMs;
        appMemory << appStart->residentMb;
        bareMemory << bareStart->residentMb;
        memoryRatios << appStart->residentMb / bareStart->residentMb;
        formMemory << formStart->residentMb;
        formMemoryRatios << appStart->residentMb / formStart->residentMb;
    }
    std::printf("start-up, %d rounds (medians)\n", rounds);
    std::printf("  time to first frame: app %.1f ms, bare window %.1f ms, ratio %.2f\n", median(appTimes), median(bareTimes),
                median(timeRatios));
    std::printf("  memory after 3 s:    app %.1f MB, bare window %.1f MB, ratio %.2f\n", median(appMemory), median(bareMemory),
                median(memoryRatios));
    std::printf("                       bare window with the start page's controls %.1f MB, ratio %.2f\n", median(formMemory),
                median(formMemoryRatios));
    return 0;
}
