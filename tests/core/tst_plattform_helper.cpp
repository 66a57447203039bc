/*
 * Checks what the platform questions answer when TORVEL_PLATFORM is unset, names a known platform
 * or holds an unknown name. Each data row sets or clears the variable and then compares all four
 * answers. Mobile is expected wherever Windows is not, so the linux and macos rows expect it too.
 */
#include "plattform_helper.h"

#include <QTest>

using namespace torvel;

class TestPlattformHelper : public QObject {
    Q_OBJECT

private slots:
    // The rows run one after another in one process, so a platform that was cached after the
    // first call would fail the later rows.
    void platform_data()
    {
        QTest::addColumn<QByteArray>("override");  // empty: variable unset
        QTest::addColumn<bool>("iOS");
        QTest::addColumn<bool>("windows");
        QTest::addColumn<bool>("android");

#if defined(Q_OS_WIN)
        // Without an override the answer depends on the build target, so the expected values are
        // chosen by the same kind of macros. Linux and macOS builds take the last branch.
        const bool buildIsiOS = false, buildIsWindows = true, buildIsAndroid = false;
#elif defined(Q_OS_IOS)
        const bool buildIsiOS = true, buildIsWindows = false, buildIsAndroid = false;
#elif defined(Q_OS_ANDROID)
        const bool buildIsiOS = false, buildIsWindows = false, buildIsAndroid = true;
#else
        const bool buildIsiOS = false, buildIsWindows = false, buildIsAndroid = false;
#endif
        QTest::newRow("build platform") << QByteArray() << buildIsiOS << buildIsWindows << buildIsAndroid;
        QTest::newRow("windows") << QByteArray("windows") << false << true << false;
        QTest::newRow("ios") << QByteArray("ios") << true << false << false;
        QTest::newRow("android") << QByteArray("android") << false << false << true;
        QTest::newRow("linux") << QByteArray("linux") << false << false << false;
        QTest::newRow("macos") << QByteArray("macos") << false << false << false;
        // Names match case-sensitively: "Windows" is not "windows", so the answers are those of
        // the build platform.
        QTest::newRow("unknown name falls back") << QByteArray("Windows") << buildIsiOS << buildIsWindows << buildIsAndroid;
    }

    void platform()
    {
        QFETCH(QByteArray, override);
        QFETCH(bool, iOS);
        QFETCH(bool, windows);
        QFETCH(bool, android);

        if (override.isEmpty())
            qunsetenv("TORVEL_PLATFORM");
        else
            qputenv("TORVEL_PLATFORM", override);

        QCOMPARE(platformIsiOS(), iOS);
        QCOMPARE(platformIsWindows(), windows);
        QCOMPARE(platformIsAndroid(), android);
        QCOMPARE(platformIsMobile(), !windows);
    }

    void cleanup()
    {
        // Runs even after a failed comparison has left the test early.
        qunsetenv("TORVEL_PLATFORM");
    }
};

QTEST_MAIN(TestPlattformHelper)
#include "tst_plattform_helper.moc"
