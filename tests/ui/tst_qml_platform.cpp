/*
 * Checks which platform names count as desktop by overriding TORVEL_PLATFORM for each row. The
 * variable is set before the QmlPlatform object is created.
 */
#include "qml_platform.h"

#include <QTest>

using namespace torvel;

class TestQmlPlatform : public QObject {
    Q_OBJECT

private slots:
    void desktop_data()
    {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<bool>("desktop");

        QTest::newRow("android") << QByteArray("android") << false;
        QTest::newRow("ios") << QByteArray("ios") << false;
        QTest::newRow("windows") << QByteArray("windows") << true;
        QTest::newRow("linux") << QByteArray("linux") << true;
        QTest::newRow("macos") << QByteArray("macos") << true;
    }

    void desktop()
    {
        QFETCH(QByteArray, platform);
        QFETCH(bool, desktop);

        qputenv("TORVEL_PLATFORM", platform);
        QCOMPARE(QmlPlatform().desktop(), desktop);
    }

    // Runs after every row, even a failed one, so the override doesn't reach later tests in this
    // process.
    void cleanup() { qunsetenv("TORVEL_PLATFORM"); }
};

QTEST_MAIN(TestQmlPlatform)
#include "tst_qml_platform.moc"
