// Launching coroutines for pages and for nobody, and the three ways of awaiting a step that
// may fail: what ends up in the diagnostic log, what runs on and what stops.

#include "await.h"

#include "debug_helper.h"
#include "errors.h"
#include "launcher.h"

#include "gate.h"

#include <QCoro/QCoroSignal>
#include <QTest>

#include <memory>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {


using Steps = std::shared_ptr<QStringList>;

// The text is taken by value because a coroutine copies its parameters into its frame; a reference
// could dangle by the time the body runs.
QCoro::Task<int> failing(QString text)
{
    throw AppError(text);
    // Never reached, but it makes the function a coroutine. Without it, the error would be thrown
    // straight at the caller instead of being kept in the task until that is awaited.
    co_return 0;
}

QCoro::Task<void> failingVoid(QString text)
{
    throw AppError(text);
    // Needed for the same reason as in failing(): it turns the body into a coroutine.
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
    // Created before the first suspension, while the page is sure to exist.
    PageGuard guard(page);
    *steps << u"step before"_s;
    // Suspends here and returns control to whoever launched the action, with only "step before"
    // recorded so far.
    co_await qCoro(gate, &Gate::opened);
    *steps << u"step resumed"_s;
    // Leaves the coroutine with an exception if the page is gone, so nothing after this line runs.
    // "step resumed" is recorded before it and shows that the step did wake up.
    guard.check();
    *steps << u"step after"_s;
}

// A page action awaiting the step, directly or through attempt().
QCoro::Task<void> pageAction(QObject *page, Gate *gate, Steps steps, bool throughAttempt)
{
    if (throughAttempt) {
        // For a step without a result, attempt() gives true or false. When the page has closed,
        // the exception passes through this line, so neither "completed" nor "failed" is recorded.
        const bool completed = co_await attempt(u"step"_s, pageStep(page, gate, steps));
        *steps << (completed ? u"completed"_s : u"failed"_s);
    } else {
        co_await pageStep(page, gate, steps);
    }
    *steps << u"action after"_s;
}

// Rethrows whatever the caller packed in, so one coroutine serves for different error types.
QCoro::Task<void> throwing(std::exception_ptr error)
{
    std::rethrow_exception(error);
    co_return;
}

}  // namespace

class TestLauncher : public QObject {
    Q_OBJECT

private slots:
    // The log is shared by the tests, and many of them expect it to be empty at first.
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
        // Held by pointer so that the test can destroy the page while the action is suspended.
        auto page = std::make_unique<QObject>();
        Gate gate;
        // Shared, because the coroutine frames keep their own reference to the list while the test
        // reads it.
        const Steps done = std::make_shared<QStringList>();
        launch(page.get(), pageAction(page.get(), &gate, done, throughAttempt));
        // launch() runs the action at once up to its first suspension, so the first step is
        // already there without an event loop.
        QCOMPARE(*done, QStringList{"step before"});
        // The page must go before the gate opens; otherwise the step would resume with its page
        // still alive.
        if (closed)
            page.reset();
        emit gate.opened();
        // Runs the event loop until the list matches, since the action need not have finished when
        // emit returns.
        QTRY_COMPARE(*done, steps);
        // Gives a step that should not run the time to show up. With a closed page the list
        // matches at "step resumed", and a later entry would otherwise go unseen.
        QTest::qWait(10);
        QCOMPARE(*done, steps);
        // A closed page is an expected end and leaves no log line, with or without attempt().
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
        const std::exception_ptr error =
            pageClosed ? std::make_exception_ptr(PageClosed()) : std::make_exception_ptr(AppError(u"kaputt"_s));
        // throwing() never suspends, so it has failed before launch() returns and the log can be
        // read directly.
        if (pageAction)
            launch(&page, throwing(error));
        else
            launch(throwing(error));
        QCOMPARE(getLogMessages(), log);
    }

    void attemptGivesNothingForAFailure()
    {
        // Success wraps the result in an optional and logs nothing.
        QCOMPARE(await(attempt(u"tag"_s, value(7))), std::optional<int>(7));
        QCOMPARE(getLogMessages(), QString());
        // A failure becomes nullopt, and its text goes to the log behind the tag.
        QCOMPARE(await(attempt(u"operations 4"_s, failing(u"HTTP 503"_s))), std::nullopt);
        QCOMPARE(getLogMessages(), u"operations 4: HTTP 503"_s);

        deleteLogMessages();
        QCOMPARE(await(attempt(QString(), failing(u"HTTP 503"_s))), std::nullopt);
        QCOMPARE(getLogMessages(), QString());  // an empty tag logs nothing

        QVERIFY(await(attempt(u"tag"_s, nothing())));
        QVERIFY(!await(attempt(u"save 1"_s, failingVoid(u"voll"_s))));
        QCOMPARE(getLogMessages(), u"save 1: voll"_s);
    }

    void logFailurePassesTheSameErrorOn()
    {
        QCOMPARE(await(logFailure(u"operations 2"_s, value(3))), 3);
        QCOMPARE(getLogMessages(), QString());

        const std::exception_ptr httpError = std::make_exception_ptr(HttpError(404, u"weg"_s, u"u"_s));
        // The error is a parameter and not a capture: captures live in the lambda object, while
        // parameters are copied into the coroutine frame.
        const auto failingHttp = [](std::exception_ptr error) -> QCoro::Task<int> {
            std::rethrow_exception(error);
            co_return 0;
        };
        AWAIT_THROWS(HttpError, logFailure(u"operations 2"_s, failingHttp(httpError)), passed);
        // The caught error is still an HttpError with its status code, so logging did not replace
        // it with a more general one.
        QCOMPARE(passed->statusCode(), 404);
        // The tag is followed by the error's own text, which joins status 404, "u" and "weg".
        QCOMPARE(getLogMessages(), u"operations 2: HTTP 404 u: weg"_s);

        deleteLogMessages();
        AWAIT_THROWS(AppError, logFailure(u"files 1"_s, failingVoid(u"voll"_s)), passedVoid);
        QCOMPARE(passedVoid->text(), u"voll"_s);
        QCOMPARE(getLogMessages(), u"files 1: voll"_s);
    }

    void settleCapturesTheFailure()
    {
        const Outcome<int> failed = await(settle(failing(u"kaputt"_s)));
        // A failed outcome has no value and carries the error, a finished one the reverse; the
        // caller decides by looking at either.
        QVERIFY(!failed.value);
        QCOMPARE(errorText(failed.failure), u"kaputt"_s);
        const Outcome<int> done = await(settle(value(5)));
        QCOMPARE(done.value, std::optional<int>(5));
        QVERIFY(!done.failure);
        // settle() leaves logging to the caller, even after the failure above.
        QCOMPARE(getLogMessages(), QString());
        // PageClosed is not stored in the outcome but escapes settle(), so the awaiting action
        // stops here as well.
        QVERIFY(awaitFailure(settle(throwing(std::make_exception_ptr(PageClosed())))));
    }
};

QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
