// The torvel-devserver program: options, start-up line, signing key, serving paused by signals,
// shutdown and failures.

#include "https_client.h"
#include "test_certificates.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

// The program gets these bytes through its environment and the test computes its own signature
// with them. They pass through QString::fromUtf8 on the way, so the key has to stay valid UTF-8
// for both sides to use the same one.
const QByteArray kSigningKey = "signing key of the test";

// The program, started and listening.
class RunningServer {
public:
    // Blocks until the program has printed a full line on stdout or gives up. A failed start isn't
    // reported here: port stays 0, which is what the tests check before they use the server.
    RunningServer(const QStringList &arguments, const QByteArray &signingKey = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The variable is removed when no key is given, so that one set in the shell running the
        // tests can't reach the program.
        if (signingKey.isEmpty())
            environment.remove("TORVEL_DEVSERVER_SIGNING_KEY");
        else
            environment.insert("TORVEL_DEVSERVER_SIGNING_KEY", QString::fromUtf8(signingKey));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TORVEL_DEVSERVER_EXE), arguments);
        const QRegularExpression line(QStringLiteral("^torvel-devserver listening on https://localhost:(\\d+)/\n$"));
        // Output may arrive in pieces, so the wait is repeated until a newline is there.
        // waitForReadyRead() returns false on time-out or when the program ends, and that ends the
        // loop too.
        while (!process.canReadLine() && process.waitForReadyRead(20000)) {}
        firstLine = process.readLine();
        if (const auto match = line.match(QString::fromUtf8(firstLine)); match.hasMatch())
            port = match.captured(1).toUShort();
    }

    // A failing QVERIFY or QCOMPARE returns from the test function at once, before stop() is
    // reached. Killing the program here keeps it from outliving such a test; after a successful
    // stop() there is nothing left to do.
    ~RunningServer()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    // Ends with a slash, so callers append paths without a leading one.
    QByteArray baseUrl() const { return "https://localhost:" + QByteArray::number(port) + '/'; }

    // Sends the signal and waits until stderr has a line of exactly this text; false when none comes.
    bool signalAndAwait(int signal, const QByteArray &line)
    {
        ::kill(pid_t(process.processId()), signal);
        // qWaitFor() runs the event loop between checks, which lets QProcess take in new output.
        return QTest::qWaitFor(
            [&] {
                // The text is collected across calls, so a line that arrives in two reads is still
                // found whole. Nothing is cleared, so a text seen once would match again at once;
                // successive calls therefore have to wait for different lines.
                errors += process.readAllStandardError();
                return errors.split('\n').contains(line);
            },
            10000);
    }

    // Stops with SIGTERM; the exit code, or -1 when it did not end.
    int stop()
    {
        process.terminate();
        if (!process.waitForFinished(10000))
            return -1;
        // The first line and the collected stderr were already taken out of the process and have
        // to be put back in. The result is ordered by channel, not by time.
        output = firstLine + process.readAllStandardOutput() + errors + process.readAllStandardError();
        // A crash gives -1 like a time-out, so a result of 0 means that the program ended by
        // itself with success.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QProcess process;
    QByteArray firstLine;
    QByteArray output;  // everything the program printed, after stop()
    QByteArray errors;  // stderr read so far by signalAndAwait()
    // 0 until the start-up line has been understood.
    quint16 port = 0;
};

// Built as JSON rather than by joining strings, so quotes in a password are escaped and umlauts
// are sent as UTF-8.
QByteArray signInBody(const QString &username, const QString &password)
{
    return QJsonDocument(QJsonObject{{"strategy", "ldap"}, {"username", username}, {"password", password}}).toJson();
}

}  // namespace

// The tests share one certificate and one temporary directory, and each starts programs of its
// own. Files are passed by full path, except in refusesToStart(), which runs the program inside
// the directory.
class TestDevServerProgram : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void servesWithUsersFileAndSigningKey();
    void databaseFileOutlivesTheProgram();
    void signalsStopAndResumeServing();
    void refusesToStart_data();
    void refusesToStart();

private:
    QStringList tlsArguments() const;

    TestCertificate m_certificate;
    QString m_keyFile;
    QTemporaryDir m_dir;
};

void TestDevServerProgram::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_certificate = generateTestCertificate();
    // The name matters: the rows of refusesToStart_data() refer to this file as "server.key".
    m_keyFile = m_dir.filePath("server.key");
    // The file is closed, and so written out, when the function returns, before any test starts a
    // program with it.
    QFile key(m_keyFile);
    QVERIFY(key.open(QIODevice::WriteOnly));
    key.write(m_certificate.privateKey.toPem());
}

QStringList TestDevServerProgram::tlsArguments() const
{
    return {"--cert", m_certificate.certificateFile, "--key", m_keyFile};
}

void TestDevServerProgram::servesWithUsersFileAndSigningKey()
{
    const QString password = QStringLiteral("Gehe1m über alles");

    // --hash-password makes the entry of a users file from a password on stdin.
    QProcess hasher;
    hasher.start(QStringLiteral(TORVEL_DEVSERVER_EXE), {"--hash-password"});
    hasher.write(password.toUtf8() + '\n');
    // Closing stdin gives the program an end of input, so it can't wait for more after the one
    // line.
    hasher.closeWriteChannel();
    QVERIFY(hasher.waitForFinished(20000));
    QCOMPARE(hasher.exitCode(), 0);
    const QByteArray hashOutput = hasher.readAllStandardOutput();
    QVERIFY(!hashOutput.contains(password.toUtf8()));
    QJsonObject user = QJsonDocument::fromJson(hashOutput).object();
    // QJsonObject returns its keys sorted, so the expected list has to be in alphabetical order.
    // It also has to be complete: a further key in the output would fail the comparison.
    QCOMPARE(QStringList(user.keys()), QStringList({"hash", "iterations", "salt"}));
    user["id"] = "u-1";
    user["username"] = "wehrfuehrer";
    user["name"] = "Wilma Wehr";
    user["permissions"] = QJsonArray{"mod_reports"};
    user["groups"] = QJsonArray{"Feuerwehr"};
    QFile usersFile(m_dir.filePath("users.json"));
    QVERIFY(usersFile.open(QIODevice::WriteOnly));
    usersFile.write(QJsonDocument(QJsonArray{user}).toJson());
    // Closed before the server starts, since buffered data might otherwise not be in the file yet.
    usersFile.close();

    QVERIFY(QDir(m_dir.path()).mkpath("assets"));
    QFile asset(m_dir.filePath("assets/template_personal_certificate.pdf"));
    QVERIFY(asset.open(QIODevice::WriteOnly));
    asset.write("%PDF-1.4 test");
    asset.close();

    const QString portFile = m_dir.filePath("port.txt");
    // Port 0 lets the system pick a free port, so test runs can't collide. The real number is then
    // known from the start-up line and from the port file, and both have to agree.
    RunningServer server(tlsArguments()
                             + QStringList{"--port", "0", "--port-file", portFile, "--users", usersFile.fileName(), "--assets",
                                           m_dir.filePath("assets"), "--token-lifetime", "60"},
                         kSigningKey);
    QVERIFY2(server.port != 0, server.firstLine.constData());
    QFile port(portFile);
    QVERIFY(port.open(QIODevice::ReadOnly));
    QCOMPARE(port.readAll().trimmed().toUShort(), server.port);

    HttpsClient client(m_certificate.certificate);
    // These credentials are accepted in signalsStopAndResumeServing(), where no users file is
    // given. With --users they have to be refused.
    QCOMPARE(client.send("POST", server.baseUrl() + "authentication/", signInBody("einsatzleiter", "Florian-112")).status, 401);
    const Answer signedIn = client.send("POST", server.baseUrl() + "authentication/", signInBody("wehrfuehrer", password));
    QCOMPARE(signedIn.status, 201);
    QCOMPARE(signedIn.object().value("user").toObject().value("name").toString(), QStringLiteral("Wilma Wehr"));
    const QJsonObject payload = signedIn.object().value("authentication").toObject().value("payload").toObject();
    // Both are in seconds, so the difference is the value given to --token-lifetime: issued at
    // 1700000000, the token expires at 1700000060.
    QCOMPARE(payload.value("exp").toInteger() - payload.value("iat").toInteger(), 60);

    // The token is signed with the key from the environment.
    const QByteArray token = signedIn.object().value("accessToken").toString().toUtf8();
    // The signature follows the last dot and covers everything before it. For "h.p.s" the dot is
    // at 3, left(3) gives "h.p" and mid(4) gives "s".
    const qsizetype lastDot = token.lastIndexOf('.');
    const QByteArray expected = QMessageAuthenticationCode::hash(token.left(lastDot), kSigningKey, QCryptographicHash::Sha256)
                                    .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    QCOMPARE(token.mid(lastDot + 1), expected);
    QCOMPARE(client.send("GET", server.baseUrl() + "operations/", {}, token).status, 200);
    // Sent without a token: the asset has to be served to a client that is not signed in.
    const Answer pdf = client.send("GET", server.baseUrl() + "assets/template_personal_certificate.pdf");
    QCOMPARE(pdf.status, 200);
    QCOMPARE(pdf.body, QByteArray("%PDF-1.4 test"));

    // Has to come before the checks below, because stop() is what fills output.
    QCOMPARE(server.stop(), 0);
    QVERIFY(server.output.contains("POST authentication/ 201"));  // requests are logged ...
    QVERIFY(!server.output.contains(password.toUtf8()));          // ... credentials never
    QVERIFY(!server.output.contains(token));
}

void TestDevServerProgram::databaseFileOutlivesTheProgram()
{
    const QString database = m_dir.filePath("kept.sqlite");
    HttpsClient client(m_certificate.certificate);
    // Signs in without a slash after "authentication", unlike the other tests.
    auto signIn = [&client](const RunningServer &server) {
        const Answer answer = client.send("POST", server.baseUrl() + "authentication", signInBody("gast", "Florian-112"));
        return answer.object().value("accessToken").toString().toUtf8();
    };
    {
        // The block ends the first program before the second one opens the same database file.
        RunningServer server(tlsArguments() + QStringList{"--db", database, "--demo"});
        QVERIFY(server.port != 0);
        const QByteArray token = signIn(server);
        QVERIFY(client.send("GET", server.baseUrl() + "departments/", {}, token).object().value("total").toInt() > 0);
        QCOMPARE(client.send("POST", server.baseUrl() + "operations/", R"({"id":"bleibt"})", token).status, 201);
        QCOMPARE(server.stop(), 0);
    }
    // Started without --demo, so the departments counted at the end have to come from the file, as
    // does the record created above. The test signs in anew because no signing key was handed to
    // either run.
    RunningServer server(tlsArguments() + QStringList{"--db", database});
    QVERIFY(server.port != 0);
    const QByteArray token = signIn(server);
    QCOMPARE(client.send("GET", server.baseUrl() + "operations/bleibt", {}, token).status, 200);
    QVERIFY(client.send("GET", server.baseUrl() + "departments/", {}, token).object().value("total").toInt() > 0);
}

// SIGUSR1 takes the server off its port, SIGUSR2 brings it back there with its records and its
// signing key; the program keeps running in between and still ends on SIGTERM.
void TestDevServerProgram::signalsStopAndResumeServing()
{
    // No signing key is given, so the token accepted after the pause shows that the running
    // program kept the key it had.
    RunningServer server(tlsArguments() + QStringList{"--demo"});
    QVERIFY2(server.port != 0, server.firstLine.constData());
    HttpsClient client(m_certificate.certificate);
    const Answer signedIn = client.send("POST", server.baseUrl() + "authentication/", signInBody("einsatzleiter", "Florian-112"));
    QCOMPARE(signedIn.status, 201);
    const QByteArray token = signedIn.object().value("accessToken").toString().toUtf8();
    QCOMPARE(client.send("POST", server.baseUrl() + "operations/", R"({"id":"vor-der-pause"})", token).status, 201);
    const QByteArray port = QByteArray::number(server.port);

    // Waiting for the message makes sure the signal has been handled; the probe could otherwise
    // still reach the open port.
    QVERIFY(server.signalAndAwait(SIGUSR1, "torvel-devserver: stopped serving on port " + port));
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, server.port);
    QVERIFY(!probe.waitForConnected(10000));
    // Refused, not timed out: nothing listens on the port any more. The next check rules out that
    // this is because the program has ended.
    QCOMPARE(probe.error(), QAbstractSocket::ConnectionRefusedError);
    QCOMPARE(server.process.state(), QProcess::Running);
    // Another SIGUSR1 changes nothing.
    QVERIFY(server.signalAndAwait(SIGUSR1, "torvel-devserver: not serving (port " + port + ")"));

    QVERIFY(server.signalAndAwait(SIGUSR2, "torvel-devserver: serving again on port " + port));
    // Uses the token from before the pause, without signing in again, and a record created before
    // it. The request after it asks for a record this test didn't create.
    QCOMPARE(client.send("GET", server.baseUrl() + "operations/vor-der-pause", {}, token).status, 200);
    QCOMPARE(client.send("GET", server.baseUrl() + "open-operations/einsatz-01", {}, token).status, 200);

    QCOMPARE(server.stop(), 0);
}

void TestDevServerProgram::refusesToStart_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");  // part of what stderr says

    QTest::newRow("no certificate") << QStringList{"--key", "server.key"} << "--cert and --key are required";
    // File names in these rows are relative to the temporary directory. "fehlt.pem" is never
    // created there.
    QTest::newRow("unreadable certificate") << QStringList{"--cert", "fehlt.pem", "--key", "server.key"} << "fehlt.pem";
    QTest::newRow("key is no key") << QStringList{"--cert", "cert.pem", "--key", "users-broken.json"} << "users-broken.json";
    QTest::newRow("broken users file") << QStringList{"--cert", "cert.pem", "--key", "server.key", "--users", "users-broken.json"}
                                       << "users-broken.json";
    // 70000 is above 65535, the highest port number.
    QTest::newRow("bad port") << QStringList{"--cert", "cert.pem", "--key", "server.key", "--port", "70000"} << "--port";
    // BUSY is a placeholder: this table is filled before refusesToStart() opens the port whose
    // number replaces it.
    QTest::newRow("port in use") << QStringList{"--cert", "cert.pem", "--key", "server.key", "--port", "BUSY"}
                                 << "cannot listen on port";
}

void TestDevServerProgram::refusesToStart()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    // Runs for each row. QFile::copy() doesn't overwrite, so from the second row on the copy
    // already there is used.
    QFile::copy(m_certificate.certificateFile, m_dir.filePath("cert.pem"));
    QFile broken(m_dir.filePath("users-broken.json"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The entry has an id and a username but none of the fields made by --hash-password. As it is
    // no PEM either, the same file serves as the broken key.
    broken.write(R"([{"id":"x","username":"x"}])");
    broken.close();

    // Has to stay open until the program has ended, as it is what keeps the port in use.
    QTcpServer busy;
    QVERIFY(busy.listen(QHostAddress::LocalHost));
    arguments.replaceInStrings(QStringLiteral("BUSY"), QString::number(busy.serverPort()));

    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.start(QStringLiteral(TORVEL_DEVSERVER_EXE), arguments);
    // The program has to end by itself; one that went on to serve would run into this time-out and
    // fail the test.
    QVERIFY(process.waitForFinished(20000));
    QVERIFY(process.exitCode() != 0);
    const QString error = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY(!process.readAllStandardOutput().contains("listening"));
}

QTEST_GUILESS_MAIN(TestDevServerProgram)
#include "tst_devserver_cli.moc"
