// The review view and the personnel accounting against the development server, through their
// controllers with the scripted UI port: what each decision sends and in which order, its
// dialogs, its failures, and the refused release with signature while there is no report.

#include "await.h"
#include "operation_fixtures.h"
#include "screen_fixture.h"

#include "personal_accounting_page.h"
#include "review_operation_show.h"
#include "user_helper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

// Fixed ids, because the expected PATCH texts spell them out, as in "operations/op-9 ...".
const QString operationId = u"op-9"_s;
const QString reportId = u"rep-9"_s;

QJsonObject reportRecord(const QString &signer)
{
    // The document is stored in the JSON form of a Node.js Buffer, an array of byte values.
    // reportCaption() checks that the preview receives real bytes made from it.
    QJsonObject report{{u"id"_s, reportId},
                       {u"operation_id"_s, operationId},
                       {u"report"_s, QJsonObject{{u"type"_s, u"Buffer"_s}, {u"data"_s, QJsonArray{37, 80, 68, 70, 45}}}},
                       {u"extension"_s, u".pdf"_s}};
    // An unsigned report lacks both keys; they are not present with empty values.
    if (!signer.isEmpty()) {
        report.insert(u"user_sign_id"_s, u"u-7"_s);
        report.insert(u"user_sign_name"_s, signer);
    }
    return report;
}

}  // namespace

// Runs two controllers, the review of an operation and its personnel accounting, with dialog
// answers scripted beforehand. init() puts operation "op-9" with status "2" and a signed report on
// the server; a test changes that where needed, hands the operation to a controller through
// arguments(), triggers one action and compares the PATCHes, the UI calls and the log. Order
// matters throughout: records first, then arguments(), then the action.
class TestReviewAndAccounting : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> fixture;

    // Both accessors go through the fixture at each call, so no reference is kept across a reset.
    devserver::DevServer &server() { return fixture->server(); }
    FakeUiPort &ui() { return fixture->ui(); }

    // Builds the operation from the record as it is on the server at this moment. Change the
    // record first and call this afterwards; the record must exist, since it is dereferenced
    // unchecked.
    QVariantMap arguments() const
    {
        return {
            {u"operation"_s, QVariant::fromValue(Operation::fromJson(*fixture->server().record(u"operations"_s, operationId)))}};
    }

    // The PATCHes sent, as "path body" in their order.
    QStringList patches() const
    {
        QStringList sent;
        // The body is taken as raw text, so the expected strings also pin the order of the keys
        // and the compact JSON without spaces.
        for (const devserver::RecordedRequest &request : fixture->testServer().requestsWith(u"PATCH"_s))
            sent << request.path + u' ' + QString::fromUtf8(request.body);
        return sent;
    }

    // Gives a review whose report is loaded, the precondition for releasing with signature.
    // Requests and UI calls of the loading are cleared, so that a test sees just those of its
    // decision.
    std::unique_ptr<ReviewOperationShowController> openedReview()
    {
        auto review = std::make_unique<ReviewOperationShowController>();
        review->setArguments(arguments());
        await(review->loadReport());
        server().clearRequests();
        ui().calls.clear();
        return review;
    }

private slots:
    void initTestCase() { fixture = std::make_unique<ScreenFixture>(); }

    void init()
    {
        QVERIFY(fixture->reset(u"einsatzleiter"_s));
        // Records outlive a test on the server; the collections the tests write to are emptied
        // before the default operation and report go in.
        for (const char *collection : {"operations", "operation-reports", "operation-personal", "operation-engines"})
            server().removeRecords(QString::fromLatin1(collection));
        server().putRecord(u"operations"_s, serverOperation(operationId, u"2"_s, 9, QDate(2026, 12, 15)));
        server().putRecord(u"operation-reports"_s, reportRecord(u"Anna Berger"_s));
        server().clearRequests();
    }

    void reportCaption_data()
    {
        QTest::addColumn<QString>("stored");  // "signed", "unsigned", "none", "failing"
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("signed by a user") << u"signed"_s << u"Bericht von Anna Berger signiert"_s << true;
        QTest::newRow("no signing user") << u"unsigned"_s << u"Bericht nicht signiert"_s << true;
        QTest::newRow("no report") << u"none"_s << u"Kein Bericht vorhanden"_s << false;
        // After a failed load the caption keeps the loading text; the failure itself is told by an
        // error toast. "Kein Bericht vorhanden" is kept for an answer that holds no report.
        QTest::newRow("loading fails") << u"failing"_s << u"Bericht wird geladen..."_s << false;
    }

    void reportCaption()
    {
        QFETCH(QString, stored);
        QFETCH(QString, caption);
        QFETCH(bool, loaded);
        // Takes away the signed report from init(), so that "none" really has none and the other
        // rows decide for themselves.
        server().removeRecords(u"operation-reports"_s);
        if (stored == u"signed" || stored == u"unsigned")
            server().putRecord(u"operation-reports"_s, reportRecord(stored == u"signed" ? u"Anna Berger"_s : QString()));
        if (stored == u"failing")
            fixture->failWith500(u"GET"_s, u"operation-reports"_s);
        // Not made with openedReview(), because the caption before loading is checked as well.
        ReviewOperationShowController review;
        review.setArguments(arguments());
        QCOMPARE(review.reportCaption(), u"Bericht wird geladen..."_s);
        await(review.loadReport());
        QCOMPARE(review.reportCaption(), caption);
        QCOMPARE(review.reportLoaded(), loaded);
        QCOMPARE(review.title(), u"Einsatz freigeben"_s);
        QVERIFY(review.heading().startsWith(u"Einsatz freigeben: 2026/009"_s));
        if (stored == u"failing")
            QCOMPARE(ui().callsOf(UiKind::Error).value(0).texts, QStringList{u"Fehler beim Laden des Berichts"_s});
        else
            QVERIFY(ui().callsOf(UiKind::Error).isEmpty());

        // "Bericht anzeigen" shows the stored bytes in the preview; without a report nothing.
        ui().calls.clear();
        review.showReport();
        // showReport() is not awaited. The wait lets the push arrive, and in the rows without a
        // report gives an unwanted one the time to show up.
        QTest::qWait(20);
        const QList<UiCall> pushed = ui().callsOf(UiKind::Push);
        QCOMPARE(pushed.size(), loaded ? 1 : 0);
        if (loaded) {
            QCOMPARE(pushed.first().texts, QStringList{u"/pdf-preview"_s});
            QCOMPARE(pushed.first().arguments.value(u"document"_s).toByteArray(), QByteArray("%PDF-"));
            QCOMPARE(pushed.first().arguments.value(u"name"_s).toString(), u"Druckvorschau.pdf"_s);
        }
    }

    void decisions_data()
    {
        QTest::addColumn<bool>("release");
        QTest::addColumn<bool>("sign");
        QTest::addColumn<QStringList>("dialog");
        QTest::addColumn<QStringList>("sent");
        // Both release rows share this first request; signing just adds a second one to the
        // report.
        const QString status3 = u"operations/op-9 {\"torvel_status\":\"3\"}"_s;
        QTest::newRow("release") << true << false
                                 << QStringList{u"Freigeben?"_s, u"Sind Sie sicher, dass Sie diesen Einsatz freigeben möchten?"_s}
                                 << QStringList{status3};
        QTest::newRow("release and sign")
            << true << true
            << QStringList{u"Freigeben?"_s, u"Sind Sie sicher, dass Sie diesen Einsatz signieren und freigeben möchten?"_s}
            << QStringList{status3, u"operation-reports/rep-9 {\"admin_sign_id\":\"%1\",\"admin_sign_name\":\"%2\"}"_s};
        QTest::newRow("reject") << false << false
                                << QStringList{u"Zurückweisen?"_s,
                                               u"Sind Sie sicher, dass Sie diesen Einsatz erneut öffnen möchten?"_s}
                                << QStringList{u"operations/op-9 {\"torvel_status\":\"1\"}"_s};
    }

    // "Ja" sends the status change (and the signature after it), then the view closes with true;
    // "Nein" sends nothing.
    void decisions()
    {
        QFETCH(bool, release);
        QFETCH(bool, sign);
        QFETCH(QStringList, dialog);
        QFETCH(QStringList, sent);
        // The data row holds %1 and %2 because the signing user is known only once a user is
        // logged in. The two-argument arg() fills both in one pass, so a name containing a percent
        // sign cannot disturb the other.
        if (sign)
            sent.last() = sent.last().arg(currentUser()->id, currentUser()->name);
        auto review = openedReview();
        // The same review is asked twice, first refused and then confirmed, which also shows that
        // a refusal leaves it usable.
        ui().confirmAnswers = {false};
        await(review->decide(release, sign));
        QCOMPARE(ui().kinds(), UiKinds{UiKind::Confirm});
        // The port records the title, the question and then the button texts, with the refusing
        // button first.
        QCOMPARE(ui().calls.first().texts, (dialog + QStringList{u"Nein"_s, u"Ja"_s}));
        QVERIFY(patches().isEmpty());

        ui().calls.clear();
        ui().confirmAnswers = {true};
        await(review->decide(release, sign));
        // Compares the order too: the status change goes out before the signature.
        QCOMPARE(patches(), sent);
        QCOMPARE(ui().kinds(), (UiKinds{UiKind::Confirm, UiKind::Loading, UiKind::Dismiss, UiKind::Pop}));
        QCOMPARE(ui().callsOf(UiKind::Pop).first().result, QVariant(true));
        // The signature must be on the stored report exactly when signing was asked for.
        QCOMPARE(server().record(u"operation-reports"_s, reportId)->contains(u"admin_sign_id"_s), sign);
    }

    void decisionFailures_data()
    {
        // The last column counts the PATCHes sent, the failing one included. A failed status
        // change stops after 1; a failed signature makes 2, with the status change already
        // accepted by the server.
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("patches");
        QTest::newRow("status") << u"operations/op-9"_s << u"Fehler beim Speichern"_s << u"operation patch 1: "_s << 1;
        QTest::newRow("signature") << u"operation-reports/rep-9"_s << u"Fehler beim Upload zum Server"_s
                                   << u"operation report save 2: "_s << 2;
    }

    // Each failure is told and logged, and the view stays; a failed status change sends no signature.
    void decisionFailures()
    {
        QFETCH(QString, failing);
        QFETCH(QString, toast);
        QFETCH(QString, tag);
        QFETCH(int, patches);
        auto review = openedReview();
        fixture->failWith500(u"PATCH"_s, failing);
        ui().confirmAnswers = {true};
        await(review->decide(true, true));
        // this-> is needed because QFETCH declares a local int named patches, which hides the
        // method.
        QCOMPARE(this->patches().size(), patches);
        QCOMPARE(ui().callsOf(UiKind::Error).value(0).texts, QStringList{toast});
        // No Pop means that the view stays open after the failure.
        QVERIFY(ui().callsOf(UiKind::Pop).isEmpty());
        QVERIFY(!ui().isLoadingShown());
        QVERIFY2(getLogMessages().contains(tag), qPrintable(getLogMessages()));
    }

    // Without a loaded report, releasing with signature is refused before anything is asked or
    // sent: the operation is never released without the signature asked for.
    void releaseAndSignNeedsTheReport_data()
    {
        // Two ways to be without a report: loadReport() was not called at all, or it ended in an
        // error. Both must be refused alike.
        QTest::addColumn<bool>("loadFails");
        QTest::newRow("not loaded yet") << false;
        QTest::newRow("loading failed") << true;
    }

    void releaseAndSignNeedsTheReport()
    {
        QFETCH(bool, loadFails);
        ReviewOperationShowController review;
        review.setArguments(arguments());
        if (loadFails) {
            fixture->failWith500(u"GET"_s, u"operation-reports"_s);
            await(review.loadReport());
        }
        // Drops the error of the failed load, so that the single Error expected below is the
        // refusal.
        ui().calls.clear();
        // A "yes" lies ready although no question is expected: were the dialog asked after all,
        // the release would go through and the checks below would notice.
        ui().confirmAnswers = {true};
        await(review.decide(true, true));
        QCOMPARE(ui().kinds(), UiKinds{UiKind::Error});
        QCOMPARE(ui().calls.first().texts, QStringList{u"Der Bericht ist nicht geladen und kann nicht signiert werden"_s});
        QVERIFY(patches().isEmpty());
        QCOMPARE(server().record(u"operations"_s, operationId)->value(u"torvel_status"_s).toString(), u"2"_s);
    }

    void accountingTitleFollowsTheTab()
    {
        PersonalAccountingPageController page;
        page.setArguments(arguments());
        // The part all three titles share, so that the comparison shows the tab's name as the one
        // thing that changes.
        const QString part = u": "_s + page.operation().title() + u" - Personalabrechnung"_s;
        QStringList titles;
        for (int tab = 0; tab < 3; ++tab) {
            page.selectMainTab(tab);
            titles << page.title();
        }
        QCOMPARE(titles, (QStringList{u"Hauptamtlich"_s + part, u"Kräfte"_s + part, u"Bescheinigungen"_s + part}));
        QStringList buttons;
        for (const PageCommand &command : page.fixedButtons())
            buttons << command.text;
        QCOMPARE(buttons, (QStringList{u"Abrechnung beenden"_s, u"Zurückweisen"_s}));
        // Ending the accounting and sending it back are fixed buttons; buttons() stays empty, here
        // with the last tab selected.
        QVERIFY(page.buttons().isEmpty());
    }

    void closingTheAccounting_data()
    {
        // "p2" is in none of the rows: its registration exists in each run and must stay without a
        // certificate.
        QTest::addColumn<QStringList>("asking");  // the registrations that ask for a certificate
        QTest::addColumn<bool>("templateFails");
        QTest::newRow("with certificate requests") << QStringList{u"p1"_s, u"p3"_s} << false;
        QTest::newRow("without") << QStringList() << false;
        QTest::newRow("template cannot be downloaded") << QStringList{u"p1"_s} << true;
    }

    // The status "4", then a certificate for each request; a template that cannot be downloaded
    // costs the certificates only: "Abrechnung beendet" and the page closes with true.
    void closingTheAccounting()
    {
        QFETCH(QStringList, asking);
        QFETCH(bool, templateFails);
        // Replaces the record from init(), which has status "2". It must happen before arguments()
        // reads the record.
        server().putRecord(u"operations"_s, serverOperation(operationId, u"3"_s, 9, QDate(2026, 12, 15)));
        for (const QString &id : {u"p1"_s, u"p2"_s, u"p3"_s})
            server().putRecord(u"operation-personal"_s, serverRegistration(operationId, id, asking.contains(id)));
        if (templateFails)
            fixture->failWith500(u"GET"_s, u"assets/template_personal_certificate.pdf"_s);
        PersonalAccountingPageController page;
        page.setArguments(arguments());
        // One answer for each of the two calls below: the first closeAccounting() is refused, the
        // second confirmed.
        ui().confirmAnswers = {false, true};
        await(page.closeAccounting());
        QCOMPARE(
            ui().calls.first().texts,
            (QStringList{
                u"Personalabrechnung beenden"_s,
                u"Sind Sie sicher, dass Sie die Personalabrechnung beenden möchten und die Arbeitgeberbescheinigungen versenden möchten?"_s,
                u"Abbrechen"_s, u"Abrechnung beenden"_s}));
        QVERIFY(patches().isEmpty());

        ui().calls.clear();
        await(page.closeAccounting());
        // Only the first PATCH is compared, as the requests for the certificates may follow it.
        QCOMPARE(patches().value(0), u"operations/op-9 {\"torvel_status\":\"4\"}"_s);
        QStringList certified;
        // Reads the outcome from the stored registrations instead of the requests. Going through
        // the ids in the order p1, p2, p3 makes the list comparable with asking.
        for (const QString &id : {u"p1"_s, u"p2"_s, u"p3"_s}) {
            if (server().record(u"operation-personal"_s, id)->contains(u"torvel_certificate_file"_s))
                certified << id;
        }
        QCOMPARE(certified, templateFails ? QStringList() : asking);
        // The log entry must appear when the template fails and be absent otherwise; the success
        // message and the Pop are expected in both cases.
        QCOMPARE(getLogMessages().contains(u"operation personal certificate 1: "_s), templateFails);
        QCOMPARE(ui().callsOf(UiKind::Loading).value(0).texts, QStringList{u"Wird beendet..."_s});
        QCOMPARE(ui().callsOf(UiKind::Success).value(0).texts, QStringList{u"Abrechnung beendet"_s});
        QCOMPARE(ui().callsOf(UiKind::Pop).value(0).result, QVariant(true));
        QVERIFY(!ui().isLoadingShown());
    }

    // The status change comes first, so when it fails nothing after it may happen: "p1" asks for a
    // certificate and must not get one, and the page stays open.
    void closingFails()
    {
        server().putRecord(u"operation-personal"_s, serverRegistration(operationId, u"p1"_s, true));
        fixture->failWith500(u"PATCH"_s, u"operations/op-9"_s);
        PersonalAccountingPageController page;
        page.setArguments(arguments());
        ui().confirmAnswers = {true};
        await(page.closeAccounting());
        QCOMPARE(ui().callsOf(UiKind::Error).value(0).texts, QStringList{u"Fehler beim Beenden der Abrechnung"_s});
        QVERIFY(getLogMessages().contains(u"personal accounting close 1: "_s));
        QVERIFY(!server().record(u"operation-personal"_s, u"p1"_s)->contains(u"torvel_certificate_file"_s));
        QVERIFY(ui().callsOf(UiKind::Pop).isEmpty());
    }

    void sendingBack_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("fails");
        // The whole sequence of UI calls per row. Success and failure part at the last step: Pop
        // closes the page, Error leaves it open.
        QTest::addColumn<UiKinds>("kinds");
        QTest::newRow("Ja") << true << false << UiKinds{UiKind::Confirm, UiKind::Loading, UiKind::Dismiss, UiKind::Pop};
        QTest::newRow("Nein") << false << false << UiKinds{UiKind::Confirm};
        QTest::newRow("failing") << true << true << UiKinds{UiKind::Confirm, UiKind::Loading, UiKind::Dismiss, UiKind::Error};
    }

    void sendingBack()
    {
        QFETCH(bool, confirmed);
        QFETCH(bool, fails);
        QFETCH(UiKinds, kinds);
        if (fails)
            fixture->failWith500(u"PATCH"_s, u"operations/op-9"_s);
        PersonalAccountingPageController page;
        page.setArguments(arguments());
        ui().confirmAnswers = {confirmed};
        await(page.sendBack());
        QCOMPARE(ui().kinds(), kinds);
        QCOMPARE(ui().calls.first().texts,
                 (QStringList{u"Zurückweisen?"_s, u"Sind Sie sicher, dass Sie diesen Einsatz zurückweisen möchten?"_s, u"Nein"_s,
                              u"Ja"_s}));
        // A confirmed request is expected in the failing row as well, since the server records it
        // even when it answers with 500.
        QCOMPARE(patches(), confirmed ? QStringList{u"operations/op-9 {\"torvel_status\":\"1\"}"_s} : QStringList());
        if (!fails && confirmed)
            QCOMPARE(ui().callsOf(UiKind::Pop).first().result, QVariant(true));
        // The tag carries a 2 here, while the review's failed status change logs "operation patch
        // 1", so the log tells the two places apart.
        QCOMPARE(getLogMessages().contains(u"operation patch 2: "_s), fails);
    }
};

QTEST_MAIN(TestReviewAndAccounting)
#include "tst_review_and_accounting.moc"
