// The print preview's whole road through its controller with the fake UI port against the
// development server (which serves the certificate template): making the report and showing it
// in the preview, closing with and without signature, the certificates and the removal of the
// local copy, and each way it stops; and the certificate run on its own, stopping at its first failure.

#include "await.h"
#include "fake_ui_port.h"
#include "local_database_fixture.h"
#include "operation_fixtures.h"
#include "screen_fixture.h"
#include "test_server.h"

#include "clock_helper.h"
#include "debug_helper.h"
#include "operation_argument.h"
#include "operation_print_page.h"
#include "pdf_form.h"
#include "personal_certificates.h"
#include "user_helper.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

// Key shared by the operation record and by the idparent of the registrations, so a registration
// made by the helper below belongs to the operation under test.
const QString operationId = u"op-1"_s;

// Bytes as the client sends them and the server stores them: an array of byte values.
QByteArray bytesOf(const QJsonValue &values)
{
    // Casting to char keeps the low eight bits, so 37 becomes '%' and values above 127 keep their
    // bit pattern. A value that is no array converts to an empty one and gives empty bytes.
    QByteArray bytes;
    for (const QJsonValue &value : values.toArray())
        bytes.append(char(value.toInt()));
    return bytes;
}

// Looks for the key alone, not for its content. The record must exist, because the optional is
// dereferenced without a check.
bool hasCertificate(devserver::DevServer &server, const QString &id)
{
    return server.record(u"operation-personal"_s, id)->contains(u"torvel_certificate_file"_s);
}

}  // namespace

class TestOperationPrint : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> fixture;
    // Made anew in init() and released in cleanup(), so an operation stored locally by one row
    // cannot be counted by the next.
    std::unique_ptr<TemporaryLocalDatabase> database;
    // Becomes HOME for the run. What is written below it disappears together with the test object.
    QTemporaryDir home;
    // Filled by the open() slot in place of a PDF viewer; init() empties it.
    QList<QUrl> opened;

    // The local copy the documentation works on, stored on the device.
    LocalOperation localCopy()
    {
        LocalOperation copy =
            Operation::fromJson(fixture->server().record(u"operations"_s, operationId).value()).createLocalOperation();
        return copy;
    }

    std::unique_ptr<OperationPrintPageController> page()
    {
        auto print = std::make_unique<OperationPrintPageController>();
        print->setArguments(
            {{u"operation"_s, QVariant::fromValue(localCopy())}, {u"engines"_s, QVariant::fromValue(QList<OperationEngine>())}});
        return print;
    }

    // Goes by the recorded requests, not by stored records, so an upload that was answered with
    // 500 counts as sent too.
    QList<QJsonObject> reportsSent() const
    {
        QList<QJsonObject> sent;
        for (const devserver::RecordedRequest &request : fixture->testServer().requestsWith(u"POST"_s)) {
            if (request.path == u"operation-reports/")
                sent << QJsonDocument::fromJson(request.body).object();
        }
        return sent;
    }

public slots:
    // Called by name through the meta-object, so it has to be a slot. Being public keeps it out of
    // the test functions, which Qt Test takes from the private slots.
    void open(const QUrl &url) { opened << url; }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        // Set before the fixture and the controllers exist, so that they find the temporary
        // directory from the start.
        qputenv("HOME", home.path().toLocal8Bit());
        // Sends file URLs to open() instead of the desktop, so no viewer starts and the test can
        // look at the path.
        QDesktopServices::setUrlHandler(u"file"_s, this, "open");
        fixture = std::make_unique<ScreenFixture>();
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(u"file"_s); }

    void init()
    {
        QVERIFY(fixture->reset());
        // The day after the operation: its local copy lies within the days the device keeps.
        setCurrentDateTime(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
        opened.clear();
        database = std::make_unique<TemporaryLocalDatabase>();
        fixture->server().putRecord(u"operations"_s, serverOperation(operationId, u"1"_s, 7, QDate(2026, 12, 15)));
        fixture->server().removeRecords(u"operation-personal"_s);
        fixture->server().removeRecords(u"operation-reports"_s);
        for (const auto &[id, certificate] : QList<std::pair<QString, bool>>{{u"p1"_s, true}, {u"p2"_s, false}, {u"p3"_s, true}})
            fixture->server().putRecord(u"operation-personal"_s, serverRegistration(operationId, id, certificate));
        await(insertLocalOperation(localCopy()));
        const std::optional<QList<LocalOperation>> local = await(loadLocalOperations());
        QVERIFY(local);
        QCOMPARE(local->size(), 1);
    }

    void cleanup() { database.reset(); }

    // "Drucken" makes the report from the server's data, keeps it and shows it in the preview,
    // which saves it as "Druckvorschau.pdf" for the system's viewer; only then may the operation
    // be closed.
    void printOpensThePreview()
    {
        auto print = page();
        QVERIFY(!print->hasDocument());
        QVERIFY(print->canSign());
        await(print->printDocument());
        QVERIFY(print->hasDocument());
        QVERIFY(print->document().startsWith("%PDF-"));
        QCOMPARE(fixture->ui().kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Success, UiKind::Push}));
        QCOMPARE(fixture->ui().calls.at(2).texts, QStringList{u"Erstellt, PDF wird aufgerufen..."_s});
        const UiCall push = fixture->ui().calls.last();
        QCOMPARE(push.texts, QStringList{u"/pdf-preview"_s});
        QCOMPARE(push.arguments.value(u"document"_s).toByteArray(), print->document());
        QCOMPARE(push.arguments.value(u"name"_s).toString(), u"Druckvorschau.pdf"_s);
        // Nothing leaves the app until the preview's button asks for it.
        QTest::qWait(50);
        QVERIFY(opened.isEmpty());
    }

    // The report cannot be loaded: the error toast, and no document is kept.
    void printFails()
    {
        // page() still works after this, because localCopy() does not go through the failing
        // route.
        fixture->failWith500(u"GET"_s, u"operations/"_s + operationId);
        auto print = page();
        await(print->printDocument());
        QVERIFY(!print->hasDocument());
        QCOMPARE(fixture->ui().kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Error}));
        QCOMPARE(fixture->ui().calls.last().texts, QStringList{u"Fehler beim Laden der Einsatzdaten"_s});
    }

    // Closing: cancelled, without a document, with and without signature, and the upload failing.
    void close_data()
    {
        // An empty toast stands for the cancelled row, where no message is checked. The success
        // text also tells close() that the operation counts as closed.
        QTest::addColumn<bool>("printed");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("sign");
        QTest::addColumn<bool>("uploadFails");
        QTest::addColumn<QString>("toast");
        QTest::newRow("cancelled") << true << false << false << false << QString();
        QTest::newRow("no document") << false << true << false << false << u"Kein Ausdruck erstellt"_s;
        QTest::newRow("closed") << true << true << false << false << u"Erfolgreich gespeichert"_s;
        QTest::newRow("closed and signed") << true << true << true << false << u"Erfolgreich gespeichert"_s;
        QTest::newRow("upload fails") << true << true << true << true << u"Fehler beim Upload zum Server"_s;
    }

    void close()
    {
        QFETCH(bool, printed);
        QFETCH(bool, confirmed);
        QFETCH(bool, sign);
        QFETCH(bool, uploadFails);
        QFETCH(QString, toast);
        auto print = page();
        if (printed)
            await(print->printDocument());
        fixture->ui().calls.clear();
        if (uploadFails)
            fixture->failWith500(u"POST"_s, u"operation-reports"_s);
        fixture->ui().confirmAnswers << confirmed;

        await(print->closeWith(sign));

        QCOMPARE(
            fixture->ui().calls.first().texts,
            (QStringList{
                u"Einsatz abschließen"_s,
                u"Haben Sie Ihren Ausdruck geprüft und möchten Sie den Einsatz nun abschließen? Eine weitere Veränderung der Daten und ein erneuter Druck sind dann über Ihr Gerät nicht mehr möglich."_s,
                u"Nein, Abbrechen"_s, u"Ja, Einsatz abschließen"_s}));
        const bool closed = toast == u"Erfolgreich gespeichert";
        if (!toast.isEmpty())
            QCOMPARE(fixture->ui().calls.at(fixture->ui().calls.size() - (closed ? 2 : 1)).texts, QStringList{toast});
        QCOMPARE(fixture->ui().callsOf(UiKind::Pop).size(), closed ? 1 : 0);
        if (closed)
            QCOMPARE(fixture->ui().callsOf(UiKind::Pop).first().result, QVariant(true));

        const QList<QJsonObject> reports = reportsSent();
        QCOMPARE(reports.size(), printed && confirmed ? 1 : 0);
        if (!reports.isEmpty()) {
            const QJsonObject report = reports.first();
            QCOMPARE(report.value(u"operation_id"_s).toString(), operationId);
            QCOMPARE(report.value(u"user_sign_id"_s), sign ? QJsonValue(currentUser()->id) : QJsonValue());
            QCOMPARE(report.value(u"user_sign_name"_s), sign ? QJsonValue(currentUser()->name) : QJsonValue());
            QCOMPARE(report.value(u"admin_sign_id"_s), QJsonValue());
            QCOMPARE(report.value(u"admin_sign_name"_s), QJsonValue());
            QCOMPARE(report.value(u"extension"_s).toString(), u".pdf"_s);
            QCOMPARE(bytesOf(report.value(u"report"_s)), print->document());
        }
        // Certificates for the two that asked, and the local copy gone, only once closed.
        QCOMPARE(hasCertificate(fixture->server(), u"p1"_s), closed);
        QCOMPARE(hasCertificate(fixture->server(), u"p2"_s), false);
        QCOMPARE(hasCertificate(fixture->server(), u"p3"_s), closed);
        const std::optional<QList<LocalOperation>> local = await(loadLocalOperations());
        QVERIFY(local);
        QCOMPARE(local->size(), closed ? 0 : 1);
        if (uploadFails)
            QVERIFY(getLogMessages().contains(u"operation report save 1: "_s));
    }

    // A user who may not sign sees only the plain closing.
    void signingNeedsTheRight()
    {
        // Follows the reset in init() and has to leave the operation record standing, since page()
        // reads it.
        QVERIFY(fixture->reset(u"personal"_s));
        QVERIFY(!page()->canSign());
    }

    // The certificates of an operation: filled from the template and stored; the first failure
    // ends the run quietly, with its log entry.
    void certificateRun_data()
    {
        // An empty method means that no failure is injected. The last column names the
        // registrations that hold a certificate afterwards.
        QTest::addColumn<QString>("failingMethod");
        QTest::addColumn<QString>("failingPath");
        QTest::addColumn<QStringList>("certified");
        QTest::newRow("all") << QString() << QString() << QStringList{u"p1"_s, u"p3"_s};
        QTest::newRow("the first upload fails") << u"PATCH"_s << u"operation-personal/p1"_s << QStringList();
        // The certificate already stored for p1 stays when p3 fails; the run does not take back
        // what it has done.
        QTest::newRow("the second upload fails") << u"PATCH"_s << u"operation-personal/p3"_s << QStringList{u"p1"_s};
        QTest::newRow("no template") << u"GET"_s << u"assets/template_personal_certificate.pdf"_s << QStringList();
        QTest::newRow("no registrations") << u"GET"_s << u"operation-personal"_s << QStringList();
    }

    void certificateRun()
    {
        QFETCH(QString, failingMethod);
        QFETCH(QString, failingPath);
        QFETCH(QStringList, certified);
        if (!failingMethod.isEmpty())
            fixture->failWith500(failingMethod, failingPath);
        await(savePersonalMail(Operation::fromJson(fixture->server().record(u"operations"_s, operationId).value())));
        for (const QString &id : {u"p1"_s, u"p2"_s, u"p3"_s})
            QCOMPARE(hasCertificate(fixture->server(), id), certified.contains(id));
        // The same entry is expected whether the registrations, the template or an upload failed,
        // and none after a complete run.
        QCOMPARE(getLogMessages().contains(u"operation personal certificate 1: "_s), !failingMethod.isEmpty());
        QVERIFY(fixture->ui().calls.isEmpty());
        if (!certified.isEmpty()) {
            const QByteArray stored =
                bytesOf(fixture->server().record(u"operation-personal"_s, u"p1"_s)->value(u"torvel_certificate_file"_s));
            QVERIFY(stored.startsWith("%PDF-"));
            // No form fields may be left in the stored PDF: the filled-in values have to be part
            // of the page and no longer editable fields.
            QVERIFY(pdfFormFields(stored).isEmpty());
        }
    }

    // The certificates are made off the window's thread: while a template that takes a while
    // to fill is filled, the window's event loop goes on (a timer there sees a worker busy), and
    // the certificates arrive. A template that fails there (fields nested 35,000 levels deep,
    // which overflowed the stack) ends the run with its error, as any failure does.
    void certificatesMadeOffTheWindowThread_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("certified");
        QTest::addColumn<QString>("logged");
        QTest::newRow("slow template") << u"slow_form.pdf"_s << QStringList{u"p1"_s, u"p3"_s} << QString();
        QTest::newRow("deep template")
            << u"deep_form.pdf"_s << QStringList()
            << u"operation personal certificate 1: PDF-Formular: Felder tiefer als 100 Ebenen verschachtelt"_s;
    }

    void certificatesMadeOffTheWindowThread()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, certified);
        QFETCH(QString, logged);
        QFile form(QStringLiteral(HOSTILE_FORMS "/") + file);
        QVERIFY(form.open(QIODevice::ReadOnly));
        const QByteArray templatePdf = form.readAll();
        const QString templatePath = u"assets/template_personal_certificate.pdf"_s;
        fixture->server().setRoute(u"GET"_s, templatePath, [templatePdf](const devserver::RecordedRequest &) {
            return devserver::Response::bytes(200, templatePdf, "application/pdf");
        });
        const auto served = qScopeGuard([&] { fixture->server().setRoute(u"GET"_s, templatePath, {}); });
        bool workerSeenBusy = false;
        QTimer tick;
        tick.setInterval(0);
        connect(&tick, &QTimer::timeout, this, [&] {
            if (QThreadPool::globalInstance()->activeThreadCount() > 0)
                workerSeenBusy = true;
        });
        tick.start();
        await(savePersonalMail(Operation::fromJson(fixture->server().record(u"operations"_s, operationId).value())));
        tick.stop();
        for (const QString &id : {u"p1"_s, u"p2"_s, u"p3"_s})
            QCOMPARE(hasCertificate(fixture->server(), id), certified.contains(id));
        if (logged.isEmpty()) {
            QVERIFY(workerSeenBusy);
            QVERIFY2(!getLogMessages().contains(u"operation personal certificate 1: "_s), qPrintable(getLogMessages()));
            const QByteArray stored =
                bytesOf(fixture->server().record(u"operation-personal"_s, u"p3"_s)->value(u"torvel_certificate_file"_s));
            QVERIFY(stored.startsWith("%PDF-"));
            QVERIFY(pdfFormFields(stored).isEmpty());
        } else {
            QVERIFY2(getLogMessages().contains(logged), qPrintable(getLogMessages()));
        }
    }
};

// Runs on a QCoreApplication without a GUI. The moc include after it is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestOperationPrint)
#include "tst_operation_print.moc"
