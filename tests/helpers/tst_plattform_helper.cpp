/*
 * Test program with an empty test class, so no checks run.
 */
#include <QTest>
class Placeholder : public QObject { Q_OBJECT };
QTEST_MAIN(Placeholder)
#include "tst_plattform_helper.moc"
