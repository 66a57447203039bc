// The test support's stalled routes against the real client: a request to a stalled route runs
// into the client's transfer time-out while other requests are answered, and the route answers
// again once it is set anew (TestServer) or the fixture is reset (ScreenFixture).

#include "await.h"
#include "screen_fixture.h"

#include "errors.h"
#include "http_helper.h"

#include <QJsonValue>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

// Long enough for another request, its TLS handshake included, to be answered meanwhile under
// the sanitizers.
constexpr std::chrono::milliseconds kTimeout{1500};

}  // namespace

class TestStalledRoutes : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScreenFixture> m_fixture;

private slots:
    void initTestCase() { m_fixture = std::make_unique<ScreenFixture>(); }

    void init()
    {
        QVERIFY(m_fixture->reset());
        setTransferTimeout(kTimeout);
    }

    void cleanup() { setTransferTimeout(std::chrono::seconds(60)); }

    void stalledRouteTimesOut_data()
    {
        QTest::addColumn<bool>("throughFixture");
        QTest::newRow("TestServer::stall") << false;
        QTest::newRow("ScreenFixture::stall") << true;
    }

    void stalledRouteTimesOut()
    {
        QFETCH(bool, throughFixture);
        if (throughFixture)
            m_fixture->stall(u"GET"_s, u"operations"_s);
        else
            m_fixture->testServer().stall(u"GET"_s, u"operations"_s);

        std::optional<QJsonValue> stalledAnswer;
        std::exception_ptr stalledError;
        QCoro::Task<void> stalled = detail::captureInto(httpRequest(serverUrl(URLType::operations)), stalledAnswer, stalledError);

        // Another route is answered while the stalled request waits.
        const QJsonValue engines = await(httpRequest(serverUrl(URLType::engines)));
        QVERIFY(engines.isObject());
        QVERIFY(!stalled.isReady());
        QCOMPARE(m_fixture->testServer().requestsTo(u"operations/"_s).size(), 1);

        QTRY_VERIFY_WITH_TIMEOUT(stalled.isReady(), 20000);
        QVERIFY(!stalledAnswer);
        QVERIFY(stalledError);
        try {
            std::rethrow_exception(stalledError);
        } catch (const NetworkError &error) {
            QVERIFY2(error.code() == QNetworkReply::OperationCanceledError || error.code() == QNetworkReply::TimeoutError,
                     qPrintable(error.text()));
            QVERIFY2(error.text().contains(u"Zeitüberschreitung"_s), qPrintable(error.text()));
        } catch (const std::exception &other) {
            QFAIL(other.what());
        }

        // Set again, the route answers.
        if (throughFixture) {
            QVERIFY(m_fixture->reset());
            setTransferTimeout(kTimeout);
        } else {
            m_fixture->server().setRoute(u"GET"_s, u"operations"_s, {});
        }
        QVERIFY(await(httpRequest(serverUrl(URLType::operations))).isObject());
    }
};

QTEST_GUILESS_MAIN(TestStalledRoutes)
#include "tst_test_server.moc"
