// Which failures say that the server could not be reached, which the app works offline on, and
// which are the server's own answer.

#include "errors.h"

#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

// Runs isServerUnreachable() and isOfflineError() over one table of failures.
// serverUnreachable_data() wraps each error in a std::exception_ptr, the form both functions are
// given, next to the two expected answers, and serverUnreachable() checks them row by row. In the
// table an offline failure is also an unreachable one, but not the other way round.
class TestErrors : public QObject {
    Q_OBJECT

private slots:
    void serverUnreachable_data()
    {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<bool>("unreachable");
        QTest::addColumn<bool>("offline");
        auto network = [](QNetworkReply::NetworkError code) {
            return std::make_exception_ptr(NetworkError(code, u"x"_s, u"https://h/"_s));
        };
        // The only row expected to be offline too; a failed connection alone does not make it so.
        QTest::newRow("offline") << std::make_exception_ptr(OfflineError()) << true << true;
        QTest::newRow("refused") << network(QNetworkReply::ConnectionRefusedError) << true << false;
        QTest::newRow("no such host") << network(QNetworkReply::HostNotFoundError) << true << false;
        QTest::newRow("closed before an answer") << network(QNetworkReply::RemoteHostClosedError) << true << false;
        // Qt reports an expired transfer time-out as a cancelled operation, so this code has to
        // count as unreachable.
        QTest::newRow("transfer time-out") << network(QNetworkReply::OperationCanceledError) << true << false;
        QTest::newRow("time-out") << network(QNetworkReply::TimeoutError) << true << false;
        QTest::newRow("proxy not found") << network(QNetworkReply::ProxyNotFoundError) << true << false;
        // The server answered, with a certificate of another or with garbage.
        QTest::newRow("TLS handshake") << network(QNetworkReply::SslHandshakeFailedError) << false << false;
        QTest::newRow("protocol failure") << network(QNetworkReply::ProtocolFailure) << false << false;
        QTest::newRow("refused sign-in") << std::make_exception_ptr(HttpError(401, u"nein"_s, u"https://h/"_s)) << false << false;
        QTest::newRow("unreadable answer") << std::make_exception_ptr(ConversionError(u"x"_s)) << false << false;
        // A null pointer must give false twice; rethrowing it to look at its type would be
        // undefined behaviour.
        QTest::newRow("nothing") << std::exception_ptr() << false << false;
    }

    void serverUnreachable()
    {
        QFETCH(std::exception_ptr, error);
        QFETCH(bool, unreachable);
        QFETCH(bool, offline);
        QCOMPARE(isServerUnreachable(error), unreachable);
        QCOMPARE(isOfflineError(error), offline);
        // An HTTP error means that a server answered, so it may never count as unreachable; for
        // other errors this check passes at once.
        QVERIFY(!isHttpError(error) || !unreachable);
    }
};

Q_DECLARE_METATYPE(std::exception_ptr)

QTEST_GUILESS_MAIN(TestErrors)
#include "tst_errors.moc"
