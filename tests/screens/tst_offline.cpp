// Working without the server, end to end against the development server, which the test takes
// down and brings back on the same port: the app starts with its stored sign-in while the server
// cannot be reached, a note and the report text are written on the device, and once the server
// is back the sign-in comes back by itself and both reach the server exactly once; no file the
// app wrote holds the password or a token.

#include "await.h"
#include "fake_ui_port.h"
#include "local_database_fixture.h"
#include "operation_fixtures.h"
#include "test_server.h"

#include "clock_helper.h"
#include "debug_helper.h"
#include "secure_store.h"
#include "connection_state.h"
#include "local_database_helper.h"
#include "login_form.h"
#include "report_edit_page.h"
#include "operation_model.h"
#include "user_helper.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {
const QString operationId = u"op-offline"_s;

// Every file below the folders, with its bytes.
QList<std::pair<QString, QByteArray>> filesBelow(const QStringList &folders)
{
    QList<std::pair<QString, QByteArray>> files;
    for (const QString &folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                files << std::pair(file.fileName(), file.readAll());
        }
    }
    return files;
}

// Whether the bytes hold the text in UTF-8 or UTF-16.
bool holds(const QByteArray &bytes, const QString &text)
{
    const QByteArray utf16(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return bytes.contains(text.toUtf8()) || bytes.contains(utf16);
}
}  // namespace

class TestOffline : public QObject {
    Q_OBJECT

    std::unique_ptr<TestServer> m_server;
    std::shared_ptr<FakeUiPort> m_ui;
    // The app's home and its configuration, cache and state folders.
    QTemporaryDir m_home;

    devserver::DevServer &server() { return m_server->server(); }

    QList<QJsonObject> serverNotes() const
    {
        QList<QJsonObject> notes;
        for (const QJsonObject &note : m_server->server().records(u"operation-logs"_s)) {
            if (note.value(u"operation_id"_s).toString() == operationId)
                notes << note;
        }
        return notes;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toUtf8());
        for (const char *variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            qputenv(variable, m_home.filePath(QString::fromLatin1(variable)).toUtf8());
        m_server = std::make_unique<TestServer>();
        m_server->useForClient();
        m_ui = installFakeUiPort();
        installMemoryStore();
        // The day after the operation: its local copy lies within the days the device keeps.
        setCurrentDateTime(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
    }

    void documentsOfflineAndCatchesUp()
    {
        TemporaryLocalDatabase database;
        server().putRecord(u"operations"_s, serverOperation(operationId, u"1"_s, 7, QDate(2026, 12, 15)));
        LoginFormController typed;
        await(typed.signInWith(u"einsatzleiter"_s, demoPassword, true));
        QVERIFY(currentUser());
        QStringList tokens{currentUser()->accessToken};
        LocalOperation copy = Operation::fromJson(server().record(u"operations"_s, operationId).value()).createLocalOperation();
        await(insertLocalOperation(copy));

        // The next start finds no server.
        const quint16 port = server().port();
        server().stopListening();
        setCurrentUser(std::nullopt);
        m_ui->calls.clear();
        LoginFormController form;
        await(form.automaticSignIn());
        QCOMPARE(m_ui->kinds(), UiKinds{UiKind::Replace});
        QCOMPARE(m_ui->calls.first().texts.first(), u"/reports/operations"_s);
        QVERIFY(serverOffline());

        // Documented on the device meanwhile.
        const QDateTime written = currentDateTime();
        await(writeLocalOperationLog(
            LocalOperationLog(written, u"Nachalarmierung"_s, u"n-off"_s, copy.id),
            {LocalOperationLogEntry{u"n-off-a"_s, copy.id, u"n-off"_s, u"Lage"_s, u"DLK nachgefordert"_s}}));
        ReportEditPageController report;
        report.setArguments({{u"operation"_s, QVariant::fromValue(copy)}});
        report.setValue(ReportEditPageController::key, u"Brand im Keller, gelöscht."_s);
        await(report.saveRecord());
        QCOMPARE(m_ui->callsOf(UiKind::Pop).size(), 1);

        // Still down: the next try waits longer.
        QSignalSpy caughtUp(&connectionState(), &ConnectionState::caughtUp);
        QCOMPARE(await(connectionState().tryAgain()), false);
        QVERIFY(serverOffline());
        QVERIFY(connectionState().trying());
        QCOMPARE(connectionState().nextWait(), std::chrono::milliseconds(10000));
        QCOMPARE(caughtUp.count(), 0);

        // Back on the same port: signed in again, and what was written offline is on the server.
        QCOMPARE(server().listen(port), port);
        server().clearRequests();
        QCOMPARE(await(connectionState().tryAgain()), true);
        QVERIFY(!serverOffline());
        QVERIFY(!currentUser()->accessToken.isEmpty());
        tokens << currentUser()->accessToken;
        QVERIFY(connectionState().bannerText().isEmpty());
        QCOMPARE(caughtUp.count(), 1);
        QList<QJsonObject> notes = serverNotes();
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes.first().value(u"headline"_s).toString(), u"Nachalarmierung"_s);
        QCOMPARE(server().record(u"operation-log-entries"_s, u"n-off-a"_s)->value(u"content"_s).toString(),
                 u"DLK nachgefordert"_s);
        QCOMPARE(server().record(u"operations"_s, operationId)->value(u"bemerkung"_s).toString(), u"Brand im Keller, gelöscht."_s);

        // Catching up again sends nothing twice.
        QVERIFY(await(connectionState().catchUp()));
        notes = serverNotes();
        QCOMPARE(notes.size(), 1);
        QCOMPARE(server().records(u"operation-log-entries"_s).size(), 1);
        QVERIFY(!connectionState().trying());

        // Neither the password nor a token was written to a file: they live in the secure store
        // (here in memory) and in the process only. The local database is among the files.
        database.close();
        const QList<std::pair<QString, QByteArray>> files =
            filesBelow({m_home.path(), QFileInfo(database.filePath()).absolutePath()});
        QVERIFY(
            std::any_of(files.cbegin(), files.cend(), [](const auto &file) { return file.second.contains("Nachalarmierung"); }));
        for (const auto &[path, bytes] : files) {
            QVERIFY2(!holds(bytes, demoPassword), qPrintable(path));
            for (const QString &token : tokens)
                QVERIFY2(!holds(bytes, token), qPrintable(path));
        }
    }

    // The server is back but refuses the stored credentials (the password was changed): the
    // tries end, the banner asks to sign in anew, and the app stays offline.
    void refusedCatchUpEndsTheTries()
    {
        TemporaryLocalDatabase database;
        LoginFormController typed;
        await(typed.signInWith(u"einsatzleiter"_s, demoPassword, true));
        const quint16 port = server().port();
        server().stopListening();
        setCurrentUser(std::nullopt);
        LoginFormController form;
        await(form.automaticSignIn());
        QVERIFY(serverOffline());

        await(secureStore().write(u"password"_s, u"veraltet"_s));
        QCOMPARE(server().listen(port), port);
        deleteLogMessages();
        QCOMPARE(await(connectionState().tryAgain()), false);
        QVERIFY(serverOffline());
        QVERIFY(!connectionState().trying());
        QCOMPARE(connectionState().bannerText(), u"Offline – Anmeldung vom Server abgelehnt, bitte abmelden und neu anmelden"_s);
        QVERIFY(getLogMessages().startsWith(u"login 2: "_s));
        // No further try goes out.
        server().clearRequests();
        QCOMPARE(await(connectionState().tryAgain()), false);
        QVERIFY(server().requests().isEmpty());
        connectionState().stop();
    }
};

QTEST_GUILESS_MAIN(TestOffline)
#include "tst_offline.moc"
