// torvel-devserver: the development operations server as a program of its own.

#include "auth.h"
#include "dev_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// This type is the one the language guarantees a signal handler may write while the main program
// reads it. The handler only sets it, and the timer at the end of main reads it.
volatile std::sig_atomic_t stopRequested = 0;

// Only raises the flag, since quitting the event loop from a handler could run Qt code in the
// middle of an interrupted allocation or lock.
void requestStop(int)
{
    stopRequested = 1;
}

// Returns the exit status, so a failing check in main can report and leave in one return
// statement.
int fail(const QString &message)
{
    QTextStream(stderr) << "torvel-devserver: " << message << Qt::endl;
    return 1;
}

#ifdef Q_OS_UNIX
// SIGUSR1 stops serving, SIGUSR2 serves again. The handler only writes the signal's number into
// a socket pair; the event loop reads it there and does the work.
int signalPipe[2] = {-1, -1};

// Runs in signal context, so it keeps to write(), which is allowed there. The signal number fits
// into one byte, and the reader compares that byte with SIGUSR1 and SIGUSR2.
void forwardSignal(int signal)
{
    // The handler may interrupt code between a failed call and its look at errno, so the value is
    // put back before returning.
    const int savedErrno = errno;
    const char number = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &number, 1);  // full pipe: already pending
    errno = savedErrno;
}

// Installs the handlers of SIGUSR1 and SIGUSR2 and switches the server's listening on them, on
// the port it listened on first. False when the socket pair or the handlers cannot be set up.
bool serveOnSignals(devserver::DevServer &server, QObject *context)
{
    // Must succeed before the handlers are installed, because forwardSignal writes to
    // signalPipe[0] at once. SOCK_CLOEXEC keeps a program started from this process from
    // inheriting the two ends.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return false;
    ::fcntl(signalPipe[0], F_SETFL, ::fcntl(signalPipe[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(signalPipe[1], F_SETFL, ::fcntl(signalPipe[1], F_GETFL) | O_NONBLOCK);
    // The context owns the notifier. The notifier works only while the event loop runs, so signals
    // that arrive earlier wait as bytes in the socket pair.
    auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, context);
    // The server is captured by reference and must therefore outlive the event loop that calls
    // this.
    QObject::connect(notifier, &QSocketNotifier::activated, context, [&server] {
        char numbers[16];
        ssize_t count = 0;
        // Reads until nothing is left. The end is non-blocking, so the last read fails instead of
        // freezing the event loop.
        while ((count = ::read(signalPipe[1], numbers, sizeof numbers)) > 0) {
            // One read may bring several signals, which are handled in the order they were
            // written: SIGUSR1 followed by SIGUSR2 stops the server and then starts it again.
            for (ssize_t i = 0; i < count; ++i) {
                // Taken before stopListening() for the messages. The SIGUSR2 branch hands the same
                // value to listen(), so it relies on port() still reporting the earlier port while
                // the server is stopped.
                const quint16 port = server.port();
                QTextStream err(stderr);
                if (numbers[i] == SIGUSR1) {
                    if (!server.isListening()) {
                        err << "torvel-devserver: not serving (port " << port << ")" << Qt::endl;
                        continue;
                    }
                    server.stopListening();
                    err << "torvel-devserver: stopped serving on port " << port << Qt::endl;
                } else if (numbers[i] == SIGUSR2) {
                    if (server.isListening()) {
                        err << "torvel-devserver: serving on port " << port << " already" << Qt::endl;
                        continue;
                    }
                    // A result of 0 means failure. The program keeps running in that case, so a
                    // later SIGUSR2 gets another attempt.
                    if (server.listen(port) == 0)
                        err << "torvel-devserver: " << server.errorString() << " (SIGUSR2 tries again)" << Qt::endl;
                    else
                        err << "torvel-devserver: serving again on port " << port << Qt::endl;
                }
            }
        }
    });
    struct sigaction action {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by these signals are resumed where possible instead of failing with
    // EINTR in unrelated code.
    action.sa_flags = SA_RESTART;
    // The second handler is tried only after the first one succeeded, so errno still describes the
    // failing call when main builds its message.
    return ::sigaction(SIGUSR1, &action, nullptr) == 0 && ::sigaction(SIGUSR2, &action, nullptr) == 0;
}
#endif

// Reads one line from stdin, without echo when it is a terminal.
QString readPassword()
{
#ifdef Q_OS_UNIX
    termios saved{};
    // Both checks must hold: only then does saved contain real settings that can be put back.
    // Piped input skips the prompt and the terminal changes.
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        // The prompt goes to stderr because stdout carries the JSON entry that --hash-password
        // prints.
        QTextStream(stderr) << "Password: " << Qt::flush;
        termios silent = saved;
        // Only echo is switched off; the other terminal modes stay, so line editing such as
        // backspace keeps working.
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
#endif
    QTextStream in(stdin);
    // The line end is not part of the result.
    const QString password = in.readLine();
#ifdef Q_OS_UNIX
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The Enter key was not echoed either, so the cursor is moved to a new line here.
        QTextStream(stderr) << "\n" << Qt::flush;
    }
#endif
    return password;
}

// Tells an unreadable file (nothing) from an empty one (an empty array).
std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

}  // namespace

// Options are checked before the server is built, and the port file and the ready line come only
// after listening and signal handling work. A caller waiting for either can rely on both being in
// place.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("torvel-devserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Development operations server over HTTPS on the loopback address.\n"
                       "The token signing key is read from TORVEL_DEVSERVER_SIGNING_KEY when set, else made at random."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: a free one)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption portFileOption(
        QStringLiteral("port-file"), QStringLiteral("Write the port to this file once listening."), QStringLiteral("FILE"));
    const QCommandLineOption certOption(QStringLiteral("cert"), QStringLiteral("Server certificate (PEM)."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption keyOption(QStringLiteral("key"), QStringLiteral("Private key of the certificate (PEM)."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption dbOption(QStringLiteral("db"), QStringLiteral("SQLite database file (default: a temporary one)."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption usersOption(
        QStringLiteral("users"), QStringLiteral("Users file (JSON; default: the built-in demo users)."), QStringLiteral("FILE"));
    const QCommandLineOption assetsOption(QStringLiteral("assets"), QStringLiteral("Folder served under assets/."),
                                          QStringLiteral("DIR"));
    const QCommandLineOption lifetimeOption(QStringLiteral("token-lifetime"),
                                            QStringLiteral("Lifetime of access tokens in seconds (default 3600)."),
                                            QStringLiteral("SECONDS"), QStringLiteral("3600"));
    const QCommandLineOption demoOption(QStringLiteral("demo"), QStringLiteral("Seed the demo brigade's data."));
    const QCommandLineOption hashOption(
        QStringLiteral("hash-password"),
        QStringLiteral("Read a password from stdin and print salt, hash and iterations for a users file."));
    parser.addOptions({portOption, portFileOption, certOption, keyOption, dbOption, usersOption, assetsOption, lifetimeOption,
                       demoOption, hashOption});
    parser.process(app);

    // Handled before the checks below, so hashing a password needs neither a certificate nor a
    // key.
    if (parser.isSet(hashOption)) {
        const QJsonObject entry = devserver::hashPassword(readPassword());
        QTextStream(stdout) << QJsonDocument(entry).toJson(QJsonDocument::Indented) << Qt::flush;
        return 0;
    }

    bool ok = false;
    // Negative numbers and other text make ok false. The upper bound matters because of the cast
    // to quint16 further down: 65536 would wrap to 0 and ask for a free port.
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535)
        return fail(QStringLiteral("--port needs a number from 0 to 65535"));
    const int lifetime = parser.value(lifetimeOption).toInt(&ok);
    if (!ok)
        return fail(QStringLiteral("--token-lifetime needs a number of seconds"));
    if (!parser.isSet(certOption) || !parser.isSet(keyOption))
        return fail(QStringLiteral("--cert and --key are required"));

    const auto certificatePem = readFile(parser.value(certOption));
    // A missing file and a file without a PEM certificate both end as a null certificate and share
    // one message.
    const QSslCertificate certificate = certificatePem ? QSslCertificate(*certificatePem, QSsl::Pem) : QSslCertificate();
    if (certificate.isNull())
        return fail(QStringLiteral("cannot read a PEM certificate from %1").arg(parser.value(certOption)));
    const auto keyPem = readFile(parser.value(keyOption));
    // QSslKey has to be told the algorithm, so the same bytes are tried as RSA first and then as
    // EC.
    QSslKey key = keyPem ? QSslKey(*keyPem, QSsl::Rsa, QSsl::Pem) : QSslKey();
    if (key.isNull() && keyPem)
        key = QSslKey(*keyPem, QSsl::Ec, QSsl::Pem);
    if (key.isNull())
        return fail(QStringLiteral("cannot read a PEM private key from %1").arg(parser.value(keyOption)));

    devserver::DevServerOptions options;
    options.certificate = certificate;
    options.privateKey = key;
    options.databaseFile = parser.value(dbOption);
    options.usersFile = parser.value(usersOption);
    options.assetsDir = parser.value(assetsOption);
    options.tokenLifetimeSeconds = lifetime;
    options.signingKey = qgetenv("TORVEL_DEVSERVER_SIGNING_KEY");
    options.demo = parser.isSet(demoOption);

    // Set before the server exists, so its request messages are enabled from the start.
    QLoggingCategory::setFilterRules(QStringLiteral("torvel.devserver.requests.debug=true"));
    devserver::DevServer server(options);
    // The port really in use. With --port 0 it differs from the requested one, which is why the
    // port file gets this value.
    const quint16 listening = server.listen(quint16(port));
    if (listening == 0)
        return fail(server.errorString());

#ifdef Q_OS_UNIX
    // Before the port file and the line that tell a caller the server runs, so that a signal sent after it
    // never ends the program.
    if (!serveOnSignals(server, &app))
        return fail(QStringLiteral("cannot take SIGUSR1 and SIGUSR2: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
#endif
    if (parser.isSet(portFileOption)) {
        // QSaveFile writes to a temporary file and renames it on commit, so a process polling for
        // the port file does not find a half-written number.
        QSaveFile portFile(parser.value(portFileOption));
        if (!portFile.open(QIODevice::WriteOnly) || portFile.write(QByteArray::number(listening) + '\n') < 0 || !portFile.commit())
            return fail(QStringLiteral("cannot write the port file %1").arg(parser.value(portFileOption)));
    }
    // Comes after the port file, so whoever waits for this line can read the file right away.
    QTextStream(stdout) << "torvel-devserver listening on " << server.baseUrl() << Qt::endl;

    // Stop cleanly on SIGINT/SIGTERM so a temporary database is removed.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    QTimer stopPoll;
    // Turns the flag into a normal quit inside the event loop, where Qt calls are allowed. At 200
    // ms per tick, a stop request is usually noticed within a fifth of a second.
    QObject::connect(&stopPoll, &QTimer::timeout, &app, [] {
        if (stopRequested)
            QCoreApplication::quit();
    });
    stopPoll.start(200);
    // After quit() the locals are destroyed in reverse order, so the server is taken down while
    // the application object still exists.
    return app.exec();
}
