/*
 * Checks the fixed table from message type numbers to German display names, through the lookup by
 * number and through the map itself.
 */
#include "message_type_helper.h"

#include <QTest>

using namespace torvel;

class TestMessageTypeHelper : public QObject {
    Q_OBJECT

private slots:
    void names_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "Information";
        QTest::newRow("1") << 1 << "Auftrag";
        QTest::newRow("2") << 2 << "E-Mail";
        QTest::newRow("3") << 3 << "Lagebericht";
        // Numbers outside the table, negative ones included, give an empty name and no error.
        QTest::newRow("unknown 7") << 7 << "";
        QTest::newRow("unknown -1") << -1 << "";
    }

    void names()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QCOMPARE(getMessageType(type), name);
    }

    void mapInOrder()
    {
        // Compares keys and values in map order, so an added, missing or reordered entry fails.
        QCOMPARE(messageTypes().keys(), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(messageTypes().values(), (QStringList{"Information", "Auftrag", "E-Mail", "Lagebericht"}));
    }
};

QTEST_GUILESS_MAIN(TestMessageTypeHelper)
#include "tst_message_type_helper.moc"
