// The walk over every registered page, as the self-test makes it, but against the development
// server with the demo brigade: the lists then show their rows, and every operable element
// (rows, tabs, fields, buttons) must have a name a screen reader reads out.

#include "await.h"
#include "test_server.h"

#include "app_routing.h"
#include "clock_helper.h"
#include "http_helper.h"
#include "my_app.h"
#include "operation_show_page.h"
#include "operations_helper.h"
#include "self_test.h"
#include "ui_port.h"

#include <QAccessible>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QQuickStyle>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(TorvelPlugin)

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

// What a screen reader says for the item in focus: the name of it or of the control it lies in.
QString focusedName(QQuickWindow *window)
{
    for (QQuickItem *item = window->activeFocusItem(); item; item = item->parentItem()) {
        QAccessibleInterface *element = QAccessible::queryAccessibleInterface(item);
        if (element && !element->text(QAccessible::Name).isEmpty())
            return element->text(QAccessible::Name);
    }
    return {};
}

}  // namespace

class TestAccessibilityWalk : public QObject {
    Q_OBJECT

private slots:
    void everyPageWithDemoData()
    {
        QQuickStyle::setStyle(u"Material"_s);
        // The demo brigade on a day of its own, and the app's clock at the same moment.
        const QDateTime now(QDate(2026, 11, 12), QTime(15, 40));
        setCurrentDateTime(now);
        devserver::DevServerOptions options;
        options.demo = true;
        options.demoTime = now;
        TestServer server(options);
        server.useForClient();
        installMemoryStore();
        QVERIFY(signInDemoUser());

        // The running fire of the demo, as the operations list hands it on.
        const QList<Operation> open = await(loadOperations());
        const auto fire =
            std::find_if(open.begin(), open.end(), [](const Operation &operation) { return operation.id == u"einsatz-01"; });
        QVERIFY(fire != open.end());
        const QString fireNumber = fire->title().section(u": "_s, 0, 0);
        QCOMPARE(fireNumber.size(), 8);  // "2026/054"

        MyApp app;
        QQmlApplicationEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        const PageWalk walk = walkPages(engine, fire->createLocalOperation(), 1500);
        QVERIFY2(walk.problems.isEmpty(), qPrintable(walk.problems.join(u'\n')));

        // The rows were there and were read out by their lines: an operation of the list, a
        // vehicle and a person of the fire.
        const QString spoken = walk.spokenNames.join(u'\n');
        for (const QString &expected : {fireNumber, u"HLF"_s})
            QVERIFY2(spoken.contains(expected), qPrintable(expected + u" was not read out in:\n"_s + spoken));

        // The operation view by keyboard alone: Tab reaches the sub-tabs, then the main tabs in
        // their order, each showing its focus; Space brings the tab in focus to the front.
        uiPort().replaceRoute(Routes::reportsOperationsShow,
                              {{u"operation"_s, QVariant::fromValue(fire->createLocalOperation())}});
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        OperationShowPageController *controller = nullptr;
        QTRY_VERIFY((controller = window->findChild<OperationShowPageController *>()));
        QTest::qWait(500);
        QStringList order;
        for (int press = 0; press < 40 && !order.contains(u"Stammdaten"_s); ++press) {
            QTest::keyClick(window, Qt::Key_Tab);
            order << focusedName(window);
            if (order.last().isEmpty())
                order.last() = QString::fromLatin1(
                    window->activeFocusItem() ? window->activeFocusItem()->parent()->metaObject()->className() : "none");
            if (order.last() == u"Kräfte"_s && controller->mainIndex() == 0) {
                QVERIFY(window->activeFocusItem()->property("visualFocus").toBool());
                QTest::keyClick(window, Qt::Key_Space);
                QTRY_COMPARE(controller->mainIndex(), 1);
                // The tab's list loads under the overlay; the focus is back where it was after it.
                QTRY_VERIFY(!uiPort().isLoadingShown());
                QTRY_COMPARE(focusedName(window), u"Kräfte"_s);
            }
        }
        const qsizetype documentation = order.indexOf(u"Dokumentation"_s);
        QVERIFY2(order.indexOf(u"Adressen"_s) >= 0 && order.indexOf(u"Adressen"_s) < documentation,
                 qPrintable(order.join(u", "_s)));
        QVERIFY2(documentation >= 0 && documentation < order.indexOf(u"Kräfte"_s), qPrintable(order.join(u", "_s)));
        QVERIFY2(order.indexOf(u"Kräfte"_s) < order.indexOf(u"Stammdaten"_s), qPrintable(order.join(u", "_s)));
        QCOMPARE(controller->mainIndex(), 1);
        setCurrentDateTime(std::nullopt);
    }
};

QTEST_MAIN(TestAccessibilityWalk)
#include "tst_accessibility_walk.moc"
