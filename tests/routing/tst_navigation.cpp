// The route table and the app's UI port: what it asks Main.qml to do and how the answers
// complete the awaiting coroutines.

#include "await.h"

#include "debug_helper.h"
#include "app_routing.h"
#include "local_operation_model.h"
#include "qml_ui_port.h"

#include <QSignalSpy>
#include <QTimer>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {
// The arguments of the operation editor's route: the operation as its opener hands it on.
QVariantMap editArguments(const QString &kind)
{
    // The kinds are the words of the "operation" column in operationEditChoosesItsEditor_data.
    // "server" and "copy" carry the same operation as two different types, so the rows show that
    // the type alone does not decide the view.
    Operation server;
    server.id = u"op-1"_s;
    LocalOperation copy = server.createLocalOperation();
    if (kind == u"server")
        return {{u"operation"_s, QVariant::fromValue(server)}};
    if (kind == u"copy")
        return {{u"operation"_s, QVariant::fromValue(copy)}};
    if (kind == u"created") {
        // The only difference from "copy". The flag, not the LocalOperation type, is what makes
        // the route choose the local editor.
        copy.isLocal = true;
        return {{u"operation"_s, QVariant::fromValue(copy)}};
    }
    // The right key with a value of the wrong type: a bare id must be treated like any other
    // argument that is not a device operation.
    if (kind == u"text")
        return {{u"operation"_s, u"op-1"_s}};
    // "none" ends here: the route is opened without an operation at all.
    return {};
}
}  // namespace

class TestNavigation : public QObject {
    Q_OBJECT

private slots:
    // The log is shared between the tests, and unregisteredRoutesAreRefused compares all of it, so
    // entries of an earlier test would break that comparison.
    void init() { deleteLogMessages(); }

    void routeTable()
    {
        QCOMPARE(appRouting().first().path, u"/main"_s);
        QCOMPARE(routeView(u"/debug"_s), std::optional<QUrl>(QUrl(u"qrc:/Torvel/screens/debug/DebugPage.qml"_s)));
        QVERIFY(!routeView(u"/accounting/unknown"_s));
        for (const RouteEntry &route : appRouting())
            QVERIFY2(route.path.startsWith(u'/'), qPrintable(route.path));
    }

    // The operation editor's route chooses its view from the operation: one created on this
    // device opens the local operation editor, any other argument the staff operation editor. A
    // choice whose view is not built is refused; the route is registered while either is built.
    void operationEditChoosesItsEditor_data()
    {
        // An empty "opens" means that no view may be returned.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("localBuilt");
        QTest::addColumn<bool>("staffBuilt");
        QTest::addColumn<QString>("opens");
        QTest::newRow("created on the device") << u"created"_s << true << true << u"local"_s;
        QTest::newRow("local copy of a server operation") << u"copy"_s << true << true << u"staff"_s;
        QTest::newRow("server operation") << u"server"_s << true << true << u"staff"_s;
        QTest::newRow("no operation") << u"none"_s << true << true << u"staff"_s;
        QTest::newRow("not an operation") << u"text"_s << true << true << u"staff"_s;
        // The missing local editor is not replaced by the staff editor, although that one is
        // built: the choice is made first and then refused.
        QTest::newRow("created, only the staff editor built") << u"created"_s << false << true << QString();
        QTest::newRow("server, only the local editor built") << u"server"_s << true << false << QString();
        QTest::newRow("created, only the local editor built") << u"created"_s << true << false << u"local"_s;
        QTest::newRow("server, no editor built") << u"server"_s << false << false << QString();
    }

    void operationEditChoosesItsEditor()
    {
        QFETCH(QString, operation);
        QFETCH(bool, localBuilt);
        QFETCH(bool, staffBuilt);
        QFETCH(QString, opens);
        const QUrl local(u"qrc:/local.qml"_s);
        const QUrl staff(u"qrc:/staff.qml"_s);
        // nullopt stands for an editor that is not built. The test passes its own URLs, so the
        // outcome does not depend on which editors this build contains.
        const RouteEntry route = operationEditRoute(localBuilt ? std::optional(local) : std::nullopt,
                                                    staffBuilt ? std::optional(staff) : std::nullopt);
        QCOMPARE(route.path, Routes::reportsOperationsEdit);
        // The entry has no fixed view, because the view is known only once viewFor sees the
        // arguments.
        QVERIFY(!route.view);
        QCOMPARE(route.registered(), localBuilt || staffBuilt);
        const std::optional<QUrl> expected = opens == u"local"   ? std::optional(local)
                                             : opens == u"staff" ? std::optional(staff)
                                                                 : std::nullopt;
        QCOMPARE(route.viewFor(editArguments(operation)), expected);
    }

    void unregisteredRoutesAreRefused()
    {
        QmlUiPort port(nullptr);
        QSignalSpy pushes(&port, &QmlUiPort::pushRequested);
        QSignalSpy replaces(&port, &QmlUiPort::replaceRequested);
        // No page is opened that could answer later, so the port itself has to complete the task,
        // here with an invalid result.
        QVERIFY(!await(port.pushRoute(u"/nirgendwo"_s, {})).isValid());
        port.replaceRoute(u"/nirgendwo"_s);
        QCOMPARE(pushes.count(), 0);
        QCOMPARE(replaces.count(), 0);
        // One line for the refused push and one for the refused replace.
        QCOMPARE(getLogMessages(),
                 u"routing: Route nicht registriert: /nirgendwo\nrouting: Route nicht registriert: /nirgendwo"_s);
    }

    void pushCompletesWithThePoppedResult()
    {
        QmlUiPort port(nullptr);
        QSignalSpy pushes(&port, &QmlUiPort::pushRequested);
        // The id is the only link between a request and its answer: the page side has to hand the
        // same id back to finish for the waiting pushRoute to resume.
        connect(&port, &QmlUiPort::pushRequested, &port, [&port](int id, const QUrl &, const QVariantMap &arguments) {
            QCOMPARE(arguments.value(u"operation"_s).toString(), u"op-1"_s);
            // Main.qml answers later, when the page is popped.
            QTimer::singleShot(10, &port, [&port, id] { port.finish(id, u"gespeichert"_s); });
        });
        const QVariantMap arguments{{u"operation"_s, u"op-1"_s}};
        QCOMPARE(await(port.pushRoute(u"/debug"_s, arguments)).toString(), u"gespeichert"_s);
        QCOMPARE(pushes.count(), 1);
        // Argument 1 of the signal is the URL, after the id. The port has already turned the path
        // into the view that routeView gives for it.
        QCOMPARE(pushes.first().at(1).toUrl(), *routeView(u"/debug"_s));
    }

    void dialogsCompleteWhenClosed()
    {
        QmlUiPort port(nullptr);
        connect(&port, &QmlUiPort::alertRequested, &port, [&port](int id, const QString &title, const QString &, bool dismissible) {
            QCOMPARE(title, u"Fehler"_s);
            QVERIFY(!dismissible);
            // An alert has no answer to give, so finish is called without a result and only ends
            // the wait.
            QTimer::singleShot(10, &port, [&port, id] { port.finish(id); });
        });
        await(port.myAlertDialog(false, u"Fehler"_s, u"Text"_s));

        // Two questions open at once are answered each by its own report, in any order.
        QList<int> ids;
        // Only collects the ids and answers nothing, so both questions stay open until the test
        // reports on them.
        connect(&port, &QmlUiPort::confirmRequested, &port, [&ids](int id) { ids << id; });
        // Named locals rather than temporaries: they live until both tasks are done, also if a
        // task should refer to them while it is suspended.
        const QString title = u"Löschen?"_s;
        const QString message = u"Sicher?"_s;
        const QString no = u"Nein"_s;
        const QString yes = u"Ja"_s;
        QCoro::Task<bool> first = port.confirm(title, message, no, yes);
        QCoro::Task<bool> second = port.confirm(title, message, no, yes);
        // Both requests have gone out before anything is awaited, so confirm runs up to its signal
        // as soon as it is called.
        QCOMPARE(ids.size(), 2);
        QVERIFY(ids[0] != ids[1]);
        QVERIFY(!first.isReady() && !second.isReady());
        // The second question is answered first. If answers were matched by order instead of by
        // id, the first task would become ready here.
        port.confirmFinished(ids[1], true);
        port.confirmFinished(ids[1], false);  // the close after the confirmation changes nothing
        QVERIFY(!first.isReady());
        port.confirmFinished(ids[0], false);
        // A task can be moved but not copied, hence the std::move into await.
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
                    // The timer fires after this slot has returned, so id and confirmed are copied
                    // into its lambda. The delay makes the answer arrive while the coroutine is
                    // already waiting.
                    QTimer::singleShot(10, &port, [&port, id, confirmed] {
                        if (confirmed)
                            port.confirmFinished(id, true);
                        // Runs in both rows. After a confirmation it must not turn the result back
                        // to false; after a cancel it is the one report that completes the task.
                        port.confirmFinished(id, false);
                    });
                });
        const QString title = u"Löschen?"_s;
        const QString message = u"Sicher?"_s;
        const QString no = u"Nein"_s;
        const QString yes = u"Ja"_s;
        QCOMPARE(await(port.confirm(title, message, no, yes)), confirmed);
        // The cancel label comes before the confirm label, in the call as in the signal. Swapped
        // labels would show up here.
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
        // One change for showing the overlay and one for dismissing it.
        QCOMPARE(changed.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestNavigation)
#include "tst_navigation.moc"
