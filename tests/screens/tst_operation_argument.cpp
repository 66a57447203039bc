// Every page that works on an operation takes it however it is handed over: the local copy
// (LocalOperation) the documentation pages pass on, or the server's Operation the personnel,
// accounting and review pages pass on. Each route's view and each tab page of the operation view
// is made with both kinds and must show and use the operation.

#include "operation_fixtures.h"
#include "screen_fixture.h"

#include "app_routing.h"
#include "editor_page_controller.h"
#include "operation_argument.h"
#include "operation_show_page.h"
#include "operation_tab.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(TorvelPlugin)

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

const QString title = u"2026/007: Brand Wohnung"_s;

Operation serverKind()
{
    Operation operation = Operation::fromJson(serverOperation(u"op-1"_s, u"0"_s, 7, QDate(2026, 12, 15)));
    operation.torvelEmail = u"stab@example.org"_s;
    return operation;
}

QVariant operationOfKind(const QString &kind)
{
    if (kind == u"Operation")
        return QVariant::fromValue(serverKind());
    return QVariant::fromValue(serverKind().createLocalOperation());
}

}  // namespace

class TestOperationArgument : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScreenFixture> m_fixture;

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(u"Material"_s);
        m_fixture = std::make_unique<ScreenFixture>();
    }

    void init() { QVERIFY(m_fixture->reset()); }

    void reading()
    {
        const std::optional<LocalOperation> fromServer = readOperation(QVariant::fromValue(serverKind()));
        QVERIFY(fromServer);
        QCOMPARE(fromServer->id, u"op-1"_s);
        QCOMPARE(fromServer->onlineId, std::optional<QString>(u"op-1"_s));
        QVERIFY(!fromServer->isLocal);
        QCOMPARE(fromServer->torvelEmail, u"stab@example.org"_s);
        QCOMPARE(fromServer->title(), title);

        LocalOperation device;
        device.id = u"device-1"_s;
        device.isLocal = true;
        const std::optional<LocalOperation> local = readOperation(QVariant::fromValue(device));
        QVERIFY(local && local->isLocal && local->id == u"device-1"_s && !local->onlineId);

        QVERIFY(!readOperation(QVariant(u"op-1"_s)));
        QVERIFY(!operationArgument({}));

        // The vehicles as the pushing page gives them, and as they come back through QML.
        OperationEngine standby;
        standby.id = u"fz-1"_s;
        standby.name = u"Bereitschaft"_s;
        const QList<OperationEngine> engines{standby};
        QCOMPARE(enginesArgument({{u"engines"_s, QVariant::fromValue(engines)}}), engines);
        QCOMPARE(enginesArgument({{u"engines"_s, QVariantList{QVariant::fromValue(standby), QVariant(u"x"_s)}}}), engines);
        QVERIFY(enginesArgument({}).isEmpty());
    }

    // Every registered page of an operation shows it in its title.
    void routes_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("kind");
        for (const RouteEntry &route : appRouting()) {
            if (!route.view || !route.path.startsWith(Routes::reportsOperations + u'/'))
                continue;
            for (const char *kind : {"Operation", "LocalOperation"})
                QTest::addRow("%s, %s", qPrintable(route.path), kind) << route.path << QString::fromLatin1(kind);
        }
    }

    void routes()
    {
        QFETCH(QString, route);
        QFETCH(QString, kind);
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine, *routeView(route));
        const QVariantMap arguments{{u"operation"_s, operationOfKind(kind)}};
        std::unique_ptr<QObject> page(component.createWithInitialProperties({{u"arguments"_s, arguments}}));
        QVERIFY2(page, qPrintable(component.errorString()));
        QVERIFY2(page->property("title").toString().contains(title), qPrintable(page->property("title").toString()));
        QTRY_VERIFY(!m_fixture->ui().isLoadingShown());
    }

    // Every tab page of the operation view works on the operation it is given, and its requests
    // name it.
    void tabs_data()
    {
        QTest::addColumn<QUrl>("view");
        QTest::addColumn<QString>("kind");
        for (const MyBottomNavigation &main : operationShowTabs(false)) {
            for (const MyBottomNavigation &sub : main.page.subTabs) {
                if (sub.page.view.fileName() == u"PlaceholderTab.qml")
                    continue;
                for (const char *kind : {"Operation", "LocalOperation"})
                    QTest::addRow("%s, %s", qPrintable(sub.label), kind) << sub.page.view << QString::fromLatin1(kind);
            }
        }
    }

    void tabs()
    {
        QFETCH(QUrl, view);
        QFETCH(QString, kind);
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine, view);
        std::unique_ptr<QObject> tab(
            component.createWithInitialProperties({{u"operation"_s, operationOfKind(kind)}, {u"active"_s, true}}));
        QVERIFY2(tab, qPrintable(component.errorString()));
        const auto controllers = tab->findChildren<OperationTabController *>();
        QVERIFY(!controllers.isEmpty());
        for (const OperationTabController *controller : controllers)
            QCOMPARE(controller->operation().title(), title);
        QTRY_VERIFY(!m_fixture->ui().isLoadingShown());
        for (const devserver::RecordedRequest &request : m_fixture->server().requests())
            QVERIFY2(QString::fromUtf8(request.rawQuery).contains(u"op-1"_s), qPrintable(request.path));
    }
};

QTEST_MAIN(TestOperationArgument)
#include "tst_operation_argument.moc"
