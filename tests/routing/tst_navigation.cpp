// The route table and the app's UI port: what it asks Main.qml to do and how the answers
// complete the awaiting coroutines.

#include "await.h"

#include "debug_helper.h"
#include "app_routing.h"
#include "qml_ui_port.h"

#include <QSignalSpy>
#include <QTimer>
#include <QTest>

class TestNavigation : public QObject {
    Q_OBJECT

private slots:
    void init() { deleteLogMessages(); }

    void routeTable()
    {
        QCOMPARE(appRouting().first().path, QStringLiteral("/main"));
        QCOMPARE(routeView(QStringLiteral("/debug")), std::optional<QUrl>(QUrl(QStringLiteral("qrc:/Torvel/screens/debug/DebugPage.qml"))));
        QVERIFY(!routeView(QStringLiteral("/accounting/unknown")));
        for (const RouteEntry &route : appRouting())
            QVERIFY2(route.path.startsWith(u'/'), qPrintable(route.path));
    }

    void unregisteredRoutesAreRefused()
    {
        QmlUiPort port(nullptr);
        QSignalSpy pushes(&port, &QmlUiPort::pushRequested);
        QSignalSpy replaces(&port, &QmlUiPort::replaceRequested);
        QVERIFY(!await(port.pushRoute(QStringLiteral("/nirgendwo"), {})).isValid());
        port.replaceRoute(QStringLiteral("/nirgendwo"));
        QCOMPARE(pushes.count(), 0);
        QCOMPARE(replaces.count(), 0);
        QCOMPARE(getLogMessages(), QStringLiteral("routing: Route nicht registriert: /nirgendwo\nrouting: Route nicht registriert: /nirgendwo"));
    }

    void pushCompletesWithThePoppedResult()
    {
        QmlUiPort port(nullptr);
        QSignalSpy pushes(&port, &QmlUiPort::pushRequested);
        connect(&port, &QmlUiPort::pushRequested, &port, [&port](int id, const QUrl &, const QVariantMap &arguments) {
            QCOMPARE(arguments.value(QStringLiteral("operation")).toString(), QStringLiteral("op-1"));
            // Main.qml answers later, when the page is popped.
            QTimer::singleShot(10, &port, [&port, id] { port.finish(id, QStringLiteral("gespeichert")); });
        });
        const QVariantMap arguments{{QStringLiteral("operation"), QStringLiteral("op-1")}};
        QCOMPARE(await(port.pushRoute(QStringLiteral("/debug"), arguments)).toString(), QStringLiteral("gespeichert"));
        QCOMPARE(pushes.count(), 1);
        QCOMPARE(pushes.first().at(1).toUrl(), *routeView(QStringLiteral("/debug")));
    }

    void dialogsCompleteWhenClosed()
    {
        QmlUiPort port(nullptr);
        connect(&port, &QmlUiPort::alertRequested, &port, [&port](int id, const QString &title, const QString &, bool dismissible) {
            QCOMPARE(title, QStringLiteral("Fehler"));
            QVERIFY(!dismissible);
            QTimer::singleShot(10, &port, [&port, id] { port.finish(id); });
        });
        await(port.myAlertDialog(false, QStringLiteral("Fehler"), QStringLiteral("Text")));

        int confirmations = 0;
        QList<int> ids;
        connect(&port, &QmlUiPort::confirmRequested, &port, [&ids](int id) { ids << id; });
        port.confirmDialog(QStringLiteral("Löschen?"), QStringLiteral("Sicher?"), QStringLiteral("Nein"), [&] { ++confirmations; },
                           QStringLiteral("Ja"));
        port.confirmDialog(QStringLiteral("Löschen?"), QStringLiteral("Sicher?"), QStringLiteral("Nein"), [&] { ++confirmations; },
                           QStringLiteral("Ja"));
        QCOMPARE(ids.size(), 2);
        port.confirmFinished(ids[0], false);
        QCOMPARE(confirmations, 0);
        port.confirmFinished(ids[1], true);
        port.confirmFinished(ids[1], true);  // a second report runs nothing again
        QCOMPARE(confirmations, 1);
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
        const QString title = QStringLiteral("Löschen?");
        const QString message = QStringLiteral("Sicher?");
        const QString no = QStringLiteral("Nein");
        const QString yes = QStringLiteral("Ja");
        QCOMPARE(await(port.confirm(title, message, no, yes)), confirmed);
        QCOMPARE(asked, (QStringList{title, message, no, yes}));
    }

    void loadingOverlayState()
    {
        QmlUiPort port(nullptr);
        QSignalSpy changed(&port, &QmlUiPort::loadingChanged);
        port.showLoading(QStringLiteral("Einsätze laden..."));
        QVERIFY(port.isLoadingShown());
        QCOMPARE(port.loadingText(), QStringLiteral("Einsätze laden..."));
        port.dismissLoading();
        QVERIFY(!port.isLoadingShown());
        QCOMPARE(changed.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestNavigation)
#include "tst_navigation.moc"
