/*
 * Drives the shared reload, image and leader notifiers and checks that a send raises the signal
 * even when the value repeats, while the finished calls clear the state silently. Each spy is
 * attached before the first send, since it counts only what arrives after that. The last check
 * ties QML's create function to the object that C++ code gets.
 */
#include "notifiers.h"

#include <QSignalSpy>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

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
        reload.reloadWithOperation(u"operation-1"_s);
        QCOMPARE(reload.operation().toString(), u"operation-1"_s);
        QVERIFY(reload.needsReload());
        QCOMPARE(reloads.count(), 3);  // finishedReload stayed silent

        ImageNotifier &image = imageNotifier();
        QSignalSpy images(&image, &ImageNotifier::notified);
        image.send(u"pickFiles"_s);
        image.send(u"pickFiles"_s);
        QCOMPARE(image.command(), u"pickFiles"_s);
        image.finishedNotification();
        QCOMPARE(image.command(), QString());
        // Two equal sends give 2 signals; finishedNotification empties the command without adding
        // a third.
        QCOMPARE(images.count(), 2);

        LeaderNotifier &leader = leaderNotifier();
        QSignalSpy leaders(&leader, &LeaderNotifier::notified);
        leader.setLeader(u"Anna"_s, u"Berger"_s);
        leader.setLeader(u"Anna"_s, u"Berger"_s);
        QCOMPARE(leader.firstName(), u"Anna"_s);
        QCOMPARE(leader.lastName(), u"Berger"_s);
        QCOMPARE(leaders.count(), 2);

        // One instance for C++ and QML.
        QCOMPARE(ReloadNotifier::create(nullptr, nullptr), &reload);
    }
};

QTEST_GUILESS_MAIN(TestNotifiers)
#include "tst_notifiers.moc"
