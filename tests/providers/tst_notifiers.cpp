#include "notifiers.h"

#include <QSignalSpy>
#include <QTest>

class TestNotifiers : public QObject {
    Q_OBJECT

private slots:
    void notifyRules()
    {
        ReloadNotifier &reload = reloadNotifier();
        QSignalSpy reloads(&reload, &ReloadNotifier::notified);
        reload.reload();
        reload.reload();  // wakes again although nothing changed
        QVERIFY(reload.needsReload());
        reload.finishedReload();
        QVERIFY(!reload.needsReload());
        reload.reloadWithOperation(QStringLiteral("operation-1"));
        QCOMPARE(reload.operation().toString(), QStringLiteral("operation-1"));
        QVERIFY(reload.needsReload());
        QCOMPARE(reloads.count(), 3);  // finishedReload stayed silent

        ImageNotifier &image = imageNotifier();
        QSignalSpy images(&image, &ImageNotifier::notified);
        image.send(QStringLiteral("pickFiles"));
        image.send(QStringLiteral("pickFiles"));
        QCOMPARE(image.command(), QStringLiteral("pickFiles"));
        image.finishedNotification();
        QCOMPARE(image.command(), QString());
        QCOMPARE(images.count(), 2);

        SelectNotifier &select = selectNotifier();
        QSignalSpy selects(&select, &SelectNotifier::notified);
        QCOMPARE(select.selectedIndex(), 0);
        select.select(0);
        select.select(2);
        QCOMPARE(select.selectedIndex(), 2);
        QCOMPARE(selects.count(), 2);

        LeaderNotifier &leader = leaderNotifier();
        QSignalSpy leaders(&leader, &LeaderNotifier::notified);
        leader.setLeader(QStringLiteral("Anna"), QStringLiteral("Berger"));
        leader.setLeader(QStringLiteral("Anna"), QStringLiteral("Berger"));
        QCOMPARE(leader.firstName(), QStringLiteral("Anna"));
        QCOMPARE(leader.lastName(), QStringLiteral("Berger"));
        QCOMPARE(leaders.count(), 2);

        // One instance for C++ and QML.
        QCOMPARE(ReloadNotifier::create(nullptr, nullptr), &reload);
    }
};

QTEST_GUILESS_MAIN(TestNotifiers)
#include "tst_notifiers.moc"
