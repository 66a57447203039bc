/*
 * Checks the in-memory log behind addLogMessage(): it joins its lines with newlines, oldest first,
 * and sends each line to Qt's info output as well. The log outlives a single test function, so
 * init() empties it before each one.
 */
#include "debug_helper.h"

#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

class TestDebugHelper : public QObject {
    Q_OBJECT

private slots:
    // Runs before init() ever cleared the log.
    void initTestCase() { QCOMPARE(getLogMessages(), QString()); }

    void init() { deleteLogMessages(); }

    void linesOldestFirst()
    {
        // ignoreMessage() also demands the message: the test fails if "a: x" never reaches the
        // info output, so it has to be announced before the call that causes it.
        QTest::ignoreMessage(QtInfoMsg, "a: x");
        QTest::ignoreMessage(QtInfoMsg, "b: y");
        addLogMessage(u"a"_s, u"x"_s);
        addLogMessage(u"b"_s, u"y"_s);
        QCOMPARE(getLogMessages(), "a: x\nb: y");
    }

    // The developer log gets the line as it stands, without quoting or escaping.
    void developerLogLine()
    {
        QTest::ignoreMessage(QtInfoMsg, "operations 2: Fehler \"Zeitüberschreitung\"");
        addLogMessage(u"operations 2"_s, u"Fehler \"Zeitüberschreitung\""_s);
        QCOMPARE(getLogMessages(), "operations 2: Fehler \"Zeitüberschreitung\"");
    }

    void deleteStartsANewLog()
    {
        QTest::ignoreMessage(QtInfoMsg, "a: x");
        QTest::ignoreMessage(QtInfoMsg, "c: z");
        addLogMessage(u"a"_s, u"x"_s);
        deleteLogMessages();
        QCOMPARE(getLogMessages(), QString());
        addLogMessage(u"c"_s, u"z"_s);
        QCOMPARE(getLogMessages(), "c: z");
    }
};

QTEST_MAIN(TestDebugHelper)
#include "tst_debug_helper.moc"
