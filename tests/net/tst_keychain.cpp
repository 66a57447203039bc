// Runs against the real secret service (CTest starts it inside a private D-Bus session with an
// unlocked keyring).

#include "await.h"

#include "secure_store.h"

#include <QTest>
#include <QUuid>

class TestKeychain : public QObject {
    Q_OBJECT

private slots:
    void roundTrip()
    {
        // A service of its own so the test never touches the app's entries.
        KeychainStore store(QStringLiteral("Torvel-Test-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        QVERIFY(!await(store.read(QStringLiteral("username"))));

        await(store.write(QStringLiteral("username"), QStringLiteral("einsatzleiter")));
        await(store.write(QStringLiteral("password"), QStringLiteral("Pässwort mit Leerzeichen")));
        QCOMPARE(await(store.read(QStringLiteral("username"))), std::optional<QString>(QStringLiteral("einsatzleiter")));
        QCOMPARE(await(store.read(QStringLiteral("password"))), std::optional<QString>(QStringLiteral("Pässwort mit Leerzeichen")));

        await(store.write(QStringLiteral("username"), QStringLiteral("personal")));
        QCOMPARE(await(store.read(QStringLiteral("username"))), std::optional<QString>(QStringLiteral("personal")));

        await(store.remove(QStringLiteral("username")));
        await(store.remove(QStringLiteral("password")));
        await(store.remove(QStringLiteral("password")));  // removing again is no failure
        QVERIFY(!await(store.read(QStringLiteral("username"))));
        QVERIFY(!await(store.read(QStringLiteral("password"))));
    }
};

QTEST_GUILESS_MAIN(TestKeychain)
#include "tst_keychain.moc"
