// Runs against the real secret service (CTest starts it inside a private D-Bus session with an
// unlocked keyring).

#include "await.h"

#include "secure_store.h"

#include <QTest>
#include <QUuid>

using namespace torvel;
using namespace Qt::StringLiterals;

class TestKeychain : public QObject {
    Q_OBJECT

private slots:
    void roundTrip()
    {
        // A service of its own so the test never touches the app's entries.
        KeychainStore store(u"Torvel-Test-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces));
        QVERIFY(!await(store.read(u"username"_s)));

        await(store.write(u"username"_s, u"einsatzleiter"_s));
        await(store.write(u"password"_s, u"Pässwort mit Leerzeichen"_s));
        QCOMPARE(await(store.read(u"username"_s)), std::optional<QString>(u"einsatzleiter"_s));
        QCOMPARE(await(store.read(u"password"_s)), std::optional<QString>(u"Pässwort mit Leerzeichen"_s));

        await(store.write(u"username"_s, u"personal"_s));
        QCOMPARE(await(store.read(u"username"_s)), std::optional<QString>(u"personal"_s));

        await(store.remove(u"username"_s));
        await(store.remove(u"password"_s));
        await(store.remove(u"password"_s));  // removing again is no failure
        QVERIFY(!await(store.read(u"username"_s)));
        QVERIFY(!await(store.read(u"password"_s)));
    }
};

QTEST_GUILESS_MAIN(TestKeychain)
#include "tst_keychain.moc"
