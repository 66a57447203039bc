// The loading overlay of a page step through OverlayGuard and the shown write (writeStep),
// recorded by the fake UI port.

#include "fake_ui_port.h"

#include "await.h"
#include "debug_helper.h"
#include "errors.h"
#include "launcher.h"
#include "page_action.h"

#include "gate.h"

#include <QCoro/QCoroSignal>
#include <QTest>

#include <memory>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {


// A page step that shows the overlay, waits at the gate and goes on only while the page exists.
QCoro::Task<void> loadingStep(QObject *page, Gate *gate)
{
    // Set up before the wait, while the page still exists, so that check() can tell afterwards
    // whether it was deleted meanwhile.
    PageGuard guard(page);
    // Lives in the coroutine's frame across the wait: its destructor ends the overlay both when
    // the step finishes and when check() breaks it off.
    OverlayGuard overlay(u"Einsätze laden..."_s);
    co_await qCoro(gate, &Gate::opened);
    guard.check();
    uiPort().showSuccess(u"Erfolgreich"_s);
}

// A write that succeeds, fails, or is not sent because the app works without its server.
QCoro::Task<QJsonValue> write(QString outcome)
{
    // The co_return below makes this a coroutine, so a throw is kept in the task and comes out
    // where the task is awaited, not at the call that makes the argument for writeStep.
    if (outcome == u"failed")
        throw AppError(u"Server antwortet nicht"_s);
    if (outcome == u"offline")
        throw OfflineError();
    co_return QJsonValue(u"ok"_s);
}

}  // namespace

class TestPageAction : public QObject {
    Q_OBJECT

private:
    std::shared_ptr<FakeUiPort> m_ui;

private slots:
    // Runs before each test function and each data row, so the recorded calls start empty and no
    // overlay is left from the row before.
    void init() { m_ui = installFakeUiPort(); }

    void overlayGuard_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<bool>("alreadyShown");
        QTest::addColumn<UiKinds>("calls");  // after an overlay that was already showing
        const UiKinds shownAndDismissed{UiKind::Loading, UiKind::Dismiss};
        QTest::newRow("shown") << "shown" << false << shownAndDismissed;
        // The guard dismisses only once: its destructor adds no second Dismiss after the Error.
        QTest::newRow("dismissed early") << "dismissed early" << false << UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Error};
        QTest::newRow("moved") << "moved" << false << shownAndDismissed;
        QTest::newRow("handed over") << "handed over" << false << UiKinds{UiKind::Loading};
        QTest::newRow("joining, none showing") << "joining" << false << shownAndDismissed;
        // The step ends the loading someone else began, without showing it again.
        QTest::newRow("joining, one showing") << "joining" << true << UiKinds{UiKind::Dismiss};
        // Joining without a text shows nothing of its own but still ends the loading, hence a
        // Dismiss without a Loading before it.
        QTest::newRow("joining quietly") << "joining quietly" << false << UiKinds{UiKind::Dismiss};
        QTest::newRow("none") << "none" << false << UiKinds{};
    }

    void overlayGuard()
    {
        QFETCH(QString, use);
        QFETCH(bool, alreadyShown);
        QFETCH(UiKinds, calls);
        const QString text = u"Lade Einsätze..."_s;
        // Begins the loading with a different text and forgets that call, so the list compared
        // below holds just what the guard does: for "joining, one showing" a single Dismiss.
        if (alreadyShown) {
            m_ui->showLoading(u"Einsätze laden..."_s);
            m_ui->calls.clear();
        }
        // Each guard lives in the block of its branch, so its destructor has run before the calls
        // are compared.
        if (use == u"shown") {
            OverlayGuard overlay(text);
            QVERIFY(m_ui->isLoadingShown());
        } else if (use == u"dismissed early") {
            OverlayGuard overlay(text);
            overlay.dismiss();
            m_ui->showError(u"Fehler beim Speichern"_s);
        } else if (use == u"moved") {
            OverlayGuard first(text);
            // The moved-from guard no longer dismisses, so two destructors give one Dismiss.
            OverlayGuard second(std::move(first));
        } else if (use == u"handed over") {
            OverlayGuard overlay(text);
            overlay.handOver();
        } else if (use == u"joining") {
            OverlayGuard overlay = OverlayGuard::joining(text);
            QVERIFY(m_ui->isLoadingShown());
        } else if (use == u"joining quietly") {
            OverlayGuard overlay = OverlayGuard::joining();
        } else {
            OverlayGuard overlay;
            overlay.dismiss();
        }
        QCOMPARE(m_ui->kinds(), calls);
        // Rows that begin with Dismiss or expect no calls have no loading text to check; testing
        // isEmpty() first keeps first() off an empty list.
        if (!calls.isEmpty() && calls.first() == UiKind::Loading)
            QCOMPARE(m_ui->calls.first().texts, QStringList{text});
        QVERIFY(!m_ui->isLoadingShown() || use == u"handed over");
    }

    void overlayEndsWithTheClosedPage_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<UiKinds>("calls");
        // The toast is shown inside the step and the overlay ends with the step's frame, so
        // Success comes before Dismiss.
        QTest::newRow("open page") << false << UiKinds{UiKind::Success, UiKind::Dismiss};
        QTest::newRow("closed page") << true << UiKinds{UiKind::Dismiss};
    }

    void overlayEndsWithTheClosedPage()
    {
        QFETCH(bool, closed);
        QFETCH(UiKinds, calls);
        auto page = std::make_unique<QObject>();
        Gate gate;
        launch(page.get(), loadingStep(page.get(), &gate));
        // The step has already run up to the gate when launch returns; the event loop was not
        // needed for it.
        QCOMPARE(m_ui->kinds(), UiKinds{UiKind::Loading});
        m_ui->calls.clear();
        if (closed)
            page.reset();
        emit gate.opened();
        // Dismiss is the last call expected in both rows, so once the overlay is gone the list is
        // complete and can be compared.
        QTRY_VERIFY(!m_ui->isLoadingShown());
        QCOMPARE(m_ui->kinds(), calls);
    }

    // A write shows its overlay; a failure is logged under its tag and told with its toast, a
    // write not sent with the offline text.
    void writeStepShowsTheWrite_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<UiKinds>("calls");
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("toast");
        QTest::newRow("written") << u"written"_s << UiKinds{UiKind::Loading, UiKind::Dismiss} << QString() << QString();
        QTest::newRow("failed") << u"failed"_s << UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Error}
                                << u"operation save 9: Server antwortet nicht"_s << u"Fehler beim Speichern"_s;
        QTest::newRow("offline") << u"offline"_s << UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Error}
                                 << u"operation save 9: Ohne Verbindung zum Server nicht verfügbar"_s
                                 << u"Ohne Verbindung zum Server nicht verfügbar"_s;
    }

    void writeStepShowsTheWrite()
    {
        QFETCH(QString, outcome);
        QFETCH(UiKinds, calls);
        QFETCH(QString, log);
        QFETCH(QString, toast);
        // The log is compared as a whole below, so lines of an earlier row have to go first.
        deleteLogMessages();
        const bool written =
            await(writeStep(u"Speichern..."_s, u"operation save 9"_s, u"Fehler beim Speichern"_s, write(outcome)));
        // An empty toast marks the row that succeeds, so the result must be true exactly there.
        QCOMPARE(written, toast.isEmpty());
        QCOMPARE(m_ui->kinds(), calls);
        QCOMPARE(m_ui->calls.first().texts, QStringList{u"Speichern..."_s});
        QCOMPARE(getLogMessages(), log);
        if (!toast.isEmpty())
            QCOMPARE(m_ui->calls.last().texts, QStringList{toast});
    }
};

// A core application is enough here: the fake port takes the UI calls and no window is opened.
QTEST_GUILESS_MAIN(TestPageAction)
#include "tst_page_action.moc"
