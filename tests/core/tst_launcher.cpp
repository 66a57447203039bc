// Launching coroutines for pages and for nobody, and the three ways of awaiting a step that
// may fail: what ends up in the diagnostic log, what runs on and what stops.

#include "await.h"

#include "debug_helper.h"
#include "errors.h"
#include "launcher.h"

#include <QCoro/QCoroSignal>
#include <QTest>

#include <memory>

namespace {

// Holds a coroutine until the test opens it.
class Gate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

using Steps = std::shared_ptr<QStringList>;

QCoro::Task<int> failing(QString text)
{
    throw AppError(text);
    co_return 0;
}

QCoro::Task<void> failingVoid(QString text)
{
    throw AppError(text);
    co_return;
}

QCoro::Task<int> value(int number)
{
    co_return number;
}

QCoro::Task<void> nothing()
{
    co_return;
}

// A page step: waits at the gate, then goes on only while the page exists.
QCoro::Task<void> pageStep(QObject *page, Gate *gate, Steps steps)
{
    PageGuard guard(page);
    *steps << QStringLiteral("step before");
    co_await qCoro(gate, &Gate::opened);
    *steps << QStringLiteral("step resumed");
    guard.check();
    *steps << QStringLiteral("step after");
}

// A page action awaiting the step, directly or through attempt().
QCoro::Task<void> pageAction(QObject *page, Gate *gate, Steps steps, bool throughAttempt)
{
    if (throughAttempt) {
        const bool completed = co_await attempt(QStringLiteral("step"), pageStep(page, gate, steps));
        *steps << (completed ? QStringLiteral("completed") : QStringLiteral("failed"));
    } else {
        co_await pageStep(page, gate, steps);
    }
    *steps << QStringLiteral("action after");
}

QCoro::Task<void> throwing(std::exception_ptr error)
{
    std::rethrow_exception(error);
    co_return;
}

}  // namespace

class TestLauncher : public QObject {
    Q_OBJECT

private slots:
    void init() { deleteLogMessages(); }

    void pageActionStopsOnceThePageIsGone_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("throughAttempt");
        QTest::addColumn<QStringList>("steps");
        const QStringList resumed{"step before", "step resumed"};
        QTest::newRow("open page") << false << false << resumed + QStringList{"step after", "action after"};
        QTest::newRow("open page, attempted step")
            << false << true << resumed + QStringList{"step after", "completed", "action after"};
        QTest::newRow("closed page") << true << false << resumed;
        // Closing is no failure of the step: attempt() passes it on, the action stops too.
        QTest::newRow("closed page, attempted step") << true << true << resumed;
    }

    void pageActionStopsOnceThePageIsGone()
    {
        QFETCH(bool, closed);
        QFETCH(bool, throughAttempt);
        QFETCH(QStringList, steps);
        auto page = std::make_unique<QObject>();
        Gate gate;
        const Steps done = std::make_shared<QStringList>();
        launch(page.get(), pageAction(page.get(), &gate, done, throughAttempt));
        QCOMPARE(*done, QStringList{"step before"});
        if (closed)
            page.reset();
        emit gate.opened();
        QTRY_COMPARE(*done, steps);
        QTest::qWait(10);
        QCOMPARE(*done, steps);
        QCOMPARE(getLogMessages(), QString());
    }

    void escapedFailuresAreLogged_data()
    {
        QTest::addColumn<bool>("pageAction");
        QTest::addColumn<bool>("pageClosed");  // the task fails with PageClosed, else with an error
        QTest::addColumn<QString>("log");
        QTest::newRow("no page, error") << false << false << "unhandled: kaputt";
        QTest::newRow("page, error") << true << false << "unhandled: kaputt";
        QTest::newRow("no page, page closed") << false << true << "unhandled: page closed";
        // The page still exists: the guard watched some other object.
        QTest::newRow("open page, page closed") << true << true << "unhandled: page closed";
    }

    void escapedFailuresAreLogged()
    {
        QFETCH(bool, pageAction);
        QFETCH(bool, pageClosed);
        QFETCH(QString, log);
        QObject page;
        const std::exception_ptr error = pageClosed ? std::make_exception_ptr(PageClosed())
                                                    : std::make_exception_ptr(AppError(QStringLiteral("kaputt")));
        if (pageAction)
            launch(&page, throwing(error));
        else
            launch(throwing(error));
        QCOMPARE(getLogMessages(), log);
    }

    void attemptGivesNothingForAFailure()
    {
        QCOMPARE(await(attempt(QStringLiteral("tag"), value(7))), std::optional<int>(7));
        QCOMPARE(getLogMessages(), QString());
        QCOMPARE(await(attempt(QStringLiteral("operations 4"), failing(QStringLiteral("HTTP 503")))), std::nullopt);
        QCOMPARE(getLogMessages(), QStringLiteral("operations 4: HTTP 503"));

        deleteLogMessages();
        QCOMPARE(await(attempt(QString(), failing(QStringLiteral("HTTP 503")))), std::nullopt);
        QCOMPARE(getLogMessages(), QString());  // an empty tag logs nothing

        QVERIFY(await(attempt(QStringLiteral("tag"), nothing())));
        QVERIFY(!await(attempt(QStringLiteral("save 1"), failingVoid(QStringLiteral("voll")))));
        QCOMPARE(getLogMessages(), QStringLiteral("save 1: voll"));
    }

    void logFailurePassesTheSameErrorOn()
    {
        QCOMPARE(await(logFailure(QStringLiteral("operations 2"), value(3))), 3);
        QCOMPARE(getLogMessages(), QString());

        const std::exception_ptr httpError = std::make_exception_ptr(HttpError(404, QStringLiteral("weg"), QStringLiteral("u")));
        const auto failingHttp = [](std::exception_ptr error) -> QCoro::Task<int> {
            std::rethrow_exception(error);
            co_return 0;
        };
        AWAIT_THROWS(HttpError, logFailure(QStringLiteral("operations 2"), failingHttp(httpError)), passed);
        QCOMPARE(passed->statusCode(), 404);
        QCOMPARE(getLogMessages(), QStringLiteral("operations 2: HTTP 404 u: weg"));

        deleteLogMessages();
        AWAIT_THROWS(AppError, logFailure(QStringLiteral("files 1"), failingVoid(QStringLiteral("voll"))), passedVoid);
        QCOMPARE(passedVoid->text(), QStringLiteral("voll"));
        QCOMPARE(getLogMessages(), QStringLiteral("files 1: voll"));
    }

    void settleCapturesTheFailure()
    {
        const Outcome<int> failed = await(settle(failing(QStringLiteral("kaputt"))));
        QVERIFY(!failed.value);
        QCOMPARE(errorText(failed.failure), QStringLiteral("kaputt"));
        const Outcome<int> done = await(settle(value(5)));
        QCOMPARE(done.value, std::optional<int>(5));
        QVERIFY(!done.failure);
        QCOMPARE(getLogMessages(), QString());
        QVERIFY(awaitFailure(settle(throwing(std::make_exception_ptr(PageClosed())))));
    }
};

QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
