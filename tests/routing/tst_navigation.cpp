// The route table and the app's UI port: what it asks Main.qml to do and how the answers
// complete the awaiting coroutines.

#include "await.h"

#include "debug_helper.h"
#include "app_routing.h"
#include "qml_ui_port.h"

#include <QSignalSpy>
#include <QTimer>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

class TestNavigation : public QObject {
    Q_OBJECT

private slots:
    void init() { deleteLogMessages(); }

    void routeTable()
    {
        QCOMPARE(appRouting().first().path, u"/main"_s);
        QCOMPARE(routeView(u"/debug"_s), std::optional<QUrl>(QUrl(u"qrc:/Torvel/screens/debug/DebugPage.qml"_s)));
        QVERIFY(!routeView(u"/accounting/unknown"_s));
        for (const RouteEntry &route : appRouting())
            QVERIFY2(route.path.startsWith(u'/'), qPrintable(route.path));
    }

    void unregisteredRoutesAreRefused()
    {
        QmlUiPort port(nullptr);
        QSignalSpy pushes(&port, &QmlUiPort::pushRequested);
        QSignalSpy replaces(&port, &QmlUiPort::replaceRequested);
        QVERIFY(!await(port.pushRoute(u"/nirgendwo"_s, {})).isValid());
        port.replaceRoute(u"/nirgendwo"_s);
        QCOMPARE(pushes.count(), 0);
        QCOMPARE(replaces.count(), 0);
        QCOMPARE(getLogMessages(),
                 u"routing: Route nicht registriert: /nirgendwo\nrouting: Route nicht registriert: /nirgendwo"_s);
    }

    void pushCompletesWithThePoppedResult()
    {
        QmlUiPort port(nullptr);
        QSignalSpy pushes(&port, &QmlUiPort::pushRequested);
        connect(&port, &QmlUiPort::pushRequested, &port, [&port](int id, const QUrl &, const QVariantMap &arguments) {
            QCOMPARE(arguments.value(u"operation"_s).toString(), u"op-1"_s);
            // Main.qml answers later, when the page is popped.
            QTimer::singleShot(10, &port, [&port, id] { port.finish(id, u"gespeichert"_s); });
        });
        const QVariantMap arguments{{u"operation"_s, u"op-1"_s}};
        QCOMPARE(await(port.pushRoute(u"/debug"_s, arguments)).toString(), u"gespeichert"_s);
        QCOMPARE(pushes.count(), 1);
        QCOMPARE(pushes.first().at(1).toUrl(), *routeView(u"/debug"_s));
    }

    void dialogsCompleteWhenClosed()
    {
        QmlUiPort port(nullptr);
        connect(&port, &QmlUiPort::alertRequested, &port, [&port](int id, const QString &title, const QString &, bool dismissible) {
            QCOMPARE(title, u"Fehler"_s);
            QVERIFY(!dismissible);
            QTimer::singleShot(10, &port, [&port, id] { port.finish(id); });
        });
        await(port.myAlertDialog(false, u"Fehler"_s, u"Text"_s));

        // Two questions open at once are answered each by its own report, in any order.
        QList<int> ids;
        connect(&port, &QmlUiPort::confirmRequested, &port, [&ids](int id) { ids << id; });
        const QString title = u"Löschen?"_s;
        const QString message = u"Sicher?"_s;
        const QString no = u"Nein"_s;
        const QString yes = u"Ja"_s;
        QCoro::Task<bool> first = port.confirm(title, message, no, yes);
        QCoro::Task<bool> second = port.confirm(title, message, no, yes);
        QCOMPARE(ids.size(), 2);
        QVERIFY(ids[0] != ids[1]);
        QVERIFY(!first.isReady() && !second.isReady());
        port.confirmFinished(ids[1], true);
        port.confirmFinished(ids[1], false);  // the close after the confirmation changes nothing
        QVERIFY(!first.isReady());
        port.confirmFinished(ids[0], false);
        QVERIFY(!await(std::move(first)));
        QVERIFY(await(std::move(second)));
    }

    void awaitedConfirmation_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }

    // Main.qml reports a confirmation and then the close, a cancel only the close.
    void awaitedConfirmation()
    {
        QFETCH(bool, confirmed);
        QmlUiPort port(nullptr);
        QStringList asked;
        connect(&port, &QmlUiPort::confirmRequested, &port,
                [&](int id, const QString &title, const QString &message, const QString &cancelLabel, const QString &confirmLabel) {
                    asked = {title, message, cancelLabel, confirmLabel};
                    QTimer::singleShot(10, &port, [&port, id, confirmed] {
                        if (confirmed)
                            port.confirmFinished(id, true);
                        port.confirmFinished(id, false);
                    });
                });
        const QString title = u"Löschen?"_s;
        const QString message = u"Sicher?"_s;
        const QString no = u"Nein"_s;
        const QString yes = u"Ja"_s;
        QCOMPARE(await(port.confirm(title, message, no, yes)), confirmed);
        QCOMPARE(asked, (QStringList{title, message, no, yes}));
    }

    void loadingOverlayState()
    {
        QmlUiPort port(nullptr);
        QSignalSpy changed(&port, &QmlUiPort::loadingChanged);
        port.showLoading(u"Einsätze laden..."_s);
        QVERIFY(port.isLoadingShown());
        QCOMPARE(port.loadingText(), u"Einsätze laden..."_s);
        port.dismissLoading();
        QVERIFY(!port.isLoadingShown());
        QCOMPARE(changed.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestNavigation)
#include "tst_navigation.moc"
