#include "debug_helper.h"

#include <QTest>

class TestDebugHelper : public QObject {
    Q_OBJECT

private slots:
    // Runs before init() ever cleared the log.
    void initTestCase()
    {
        QCOMPARE(getLogMessages(), QString());
    }

    void init()
    {
        deleteLogMessages();
    }

    void linesOldestFirst()
    {
        QTest::ignoreMessage(QtInfoMsg, "a: x");
        QTest::ignoreMessage(QtInfoMsg, "b: y");
        addLogMessage(QStringLiteral("a"), QStringLiteral("x"));
        addLogMessage(QStringLiteral("b"), QStringLiteral("y"));
        QCOMPARE(getLogMessages(), "a: x\nb: y");
    }

    // The developer log gets the line as it stands, without quoting or escaping.
    void developerLogLine()
    {
        QTest::ignoreMessage(QtInfoMsg, "operations 2: Fehler \"Zeitüberschreitung\"");
        addLogMessage(QStringLiteral("operations 2"), QStringLiteral("Fehler \"Zeitüberschreitung\""));
        QCOMPARE(getLogMessages(), "operations 2: Fehler \"Zeitüberschreitung\"");
    }

    void deleteStartsANewLog()
    {
        QTest::ignoreMessage(QtInfoMsg, "a: x");
        QTest::ignoreMessage(QtInfoMsg, "c: z");
        addLogMessage(QStringLiteral("a"), QStringLiteral("x"));
        deleteLogMessages();
        QCOMPARE(getLogMessages(), QString());
        addLogMessage(QStringLiteral("c"), QStringLiteral("z"));
        QCOMPARE(getLogMessages(), "c: z");
    }
};

QTEST_MAIN(TestDebugHelper)
#include "tst_debug_helper.moc"
