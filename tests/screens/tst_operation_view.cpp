// The operation view in the app's window against the demo brigade, as a person works it: a
// sub-tab that is left and shown again is a new page that loads again (showing the rows it had
// while it loads), and a new operation leader stays the leader through a later reload.

#include "app_window.h"
#include "await.h"
#include "local_database_fixture.h"
#include "test_server.h"

#include "app_routing.h"
#include "clock_helper.h"
#include "http_helper.h"
#include "list_page.h"
#include "notifiers.h"
#include "operation_personal_model.h"
#include "operation_show_page.h"
#include "operations_helper.h"
#include "personal_registration.h"
#include "report_edit_page.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(TorvelPlugin)

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

const QDateTime demoNow(QDate(2026, 11, 12), QTime(15, 40));
const QString fireId = u"einsatz-01"_s;
const int leaderTab = 3;  // "Kräfte" / "Einsatzleiter"

// The list of the tab page in front, or null when the page shows none.
ListPageController *listInFront(const AppWindow &app)
{
    auto *loader = app.window->findChild<QObject *>(u"tabPage"_s);
    auto *page = loader ? loader->property("item").value<QObject *>() : nullptr;
    return page ? page->property("list").value<ListPageController *>() : nullptr;
}

int requestsTo(TestServer &server, const QString &path)
{
    return int(server.requestsTo(path).size());
}

QStringList names(const ListPageController &list)
{
    QStringList shown;
    for (const ListPageController::ListedRecord &record : list.records())
        shown << record.row.lines.join(u" | "_s);
    return shown;
}

}  // namespace

class TestOperationView : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<TemporaryLocalDatabase> m_database;
    std::unique_ptr<AppWindow> m_app;
    OperationShowPageController *m_view = nullptr;

    // The list of the tab page in front once it has loaded; null when none did in time.
    ListPageController *loadedList()
    {
        ListPageController *list = nullptr;
        const bool loaded = QTest::qWaitFor([&] { return (list = listInFront(*m_app)) && !list->loading(); }, 5000);
        return loaded ? list : nullptr;
    }

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(u"Material"_s);
        qputenv("TORVEL_PLATFORM", "linux");
        setCurrentDateTime(demoNow);
        devserver::DevServerOptions options;
        options.demo = true;
        options.demoTime = demoNow;
        m_server = std::make_unique<TestServer>(options);
        m_server->useForClient();
        installMemoryStore();
        QVERIFY(signInDemoUser());
    }

    // Each test opens the running fire in a fresh window.
    void init()
    {
        m_database = std::make_unique<TemporaryLocalDatabase>();
        m_app = std::make_unique<AppWindow>();
        QVERIFY(m_app->load());
        const QList<Operation> open = await(loadOperations());
        const auto fire = std::find_if(open.begin(), open.end(), [](const Operation &o) { return o.id == fireId; });
        QVERIFY(fire != open.end());
        uiPort().replaceRoute(Routes::reportsOperationsShow,
                              {{u"operation"_s, QVariant::fromValue(fire->createLocalOperation())}});
        QTRY_VERIFY((m_view = m_app->window->findChild<OperationShowPageController *>()));
        QTRY_VERIFY(!uiPort().isLoadingShown());
    }

    void cleanup()
    {
        m_view = nullptr;
        m_app.reset();
        m_database.reset();
        reloadNotifier().clearOperation();
        reloadNotifier().finishedReload();
    }

    void tabShownAgainLoadsAgain_data()
    {
        QTest::addColumn<int>("main");
        QTest::addColumn<int>("sub");
        QTest::addColumn<QString>("path");
        QTest::newRow("Adressen") << 0 << 2 << u"operation-addresses/"_s;
        QTest::newRow("Material") << 0 << 3 << u"operation-materials/"_s;
        QTest::newRow("Fahrzeuge") << 1 << 0 << u"operation-engines/"_s;
        QTest::newRow("Kräfte") << 1 << 1 << u"operation-personal/"_s;
        QTest::newRow("Bescheinigungen") << 1 << 2 << u"operation-personal/"_s;
        QTest::newRow("Einsatzleiter") << 1 << 3 << u"operation-personal/"_s;
        QTest::newRow("Organisationen") << 1 << 4 << u"operation-externals/"_s;
        QTest::newRow("Meldungen") << 2 << 2 << u"operation-messages/"_s;
        QTest::newRow("Schleifen") << 2 << 3 << u"operation-strips/"_s;
    }

    // Shown, left for another main tab and shown again: a new page, which loads again and
    // shows the rows it had until its answer is there.
    void tabShownAgainLoadsAgain()
    {
        QFETCH(int, main);
        QFETCH(int, sub);
        QFETCH(QString, path);
        m_view->selectMainTab(main);
        m_view->selectSubTab(sub);
        ListPageController *first = loadedList();
        QVERIFY(first);
        const QStringList shown = names(*first);
        const int loads = requestsTo(*m_server, path);
        QVERIFY(loads > 0);

        QPointer<ListPageController> left = first;
        m_view->selectMainTab(main == 2 ? 0 : 2);
        QTRY_VERIFY(left.isNull());
        m_view->selectMainTab(main);
        m_view->selectSubTab(sub);
        ListPageController *again = listInFront(*m_app);
        QVERIFY(again);
        QVERIFY(again->loading());
        QCOMPARE(names(*again), shown);
        QTRY_VERIFY(!again->loading());
        QVERIFY(requestsTo(*m_server, path) > loads);
        QCOMPARE(names(*again), shown);
    }

    // A leader registered meanwhile (on the registration pages) is listed once the leader tab
    // is shown again.
    void leaderRegisteredMeanwhileIsListed()
    {
        m_view->selectMainTab(1);
        m_view->selectSubTab(leaderTab);
        const ListPageController *shown = loadedList();
        QVERIFY(shown);
        const qsizetype before = shown->records().size();
        QVERIFY(before > 0);
        // Another person as leader on the vehicle of a leader listed now.
        OperationPersonal registration = listInFront(*m_app)->records().first().record.value<EnginePersonal>().first;
        registration.id = u"reg-new-leader"_s;
        registration.idpv = u"pv-9001"_s;
        registration.idpersonal = u"9001"_s;
        registration.name1 = u"Zander"_s;
        registration.name2 = u"Ida"_s;
        QJsonObject record = QJsonDocument::fromJson(registration.toParams().toJson()).object();
        record.insert(u"id"_s, *registration.id);
        m_server->server().putRecord(u"operation-personal"_s, record);
        m_view->selectSubTab(0);
        QVERIFY(loadedList());
        m_view->selectSubTab(leaderTab);
        const ListPageController *again = loadedList();
        QVERIFY(again);
        QCOMPARE(again->records().size(), before + 1);
        QVERIFY2(names(*again).join(u'\n').contains(u"Zander, Ida"_s), qPrintable(names(*again).join(u'\n')));
    }

    // The report is edited (its result carried by a reload), then another leader is chosen;
    // a later reload and showing the tab again keep the new leader.
    void newLeaderSurvivesALaterReload()
    {
        m_view->selectMainTab(2);
        QCoro::Task<void> editing = m_view->openEditRoute();
        ReportEditPageController *editor = nullptr;
        QTRY_VERIFY((editor = m_app->window->findChild<ReportEditPageController *>()));
        editor->setValue(ReportEditPageController::key, u"Brand gelöscht, Wohnung belüftet."_s);
        editor->save();
        QTRY_VERIFY(editing.isReady());
        QCOMPARE(m_view->operation().report, u"Brand gelöscht, Wohnung belüftet."_s);
        const QString oldLeader = m_view->operation().leaderLastName;
        QVERIFY(!oldLeader.isEmpty());

        m_view->selectMainTab(1);
        m_view->selectSubTab(leaderTab);
        ListPageController *leaders = loadedList();
        QVERIFY(leaders);
        qsizetype other = -1;
        for (qsizetype i = 0; i < leaders->records().size() && other < 0; ++i) {
            const OperationPersonal registration = leaders->records().at(i).record.value<EnginePersonal>().first;
            if (registration.funktion == u"Führer" && registration.name1 != oldLeader)
                other = i;
        }
        QVERIFY(other >= 0);
        const OperationPersonal chosen = leaders->records().at(other).record.value<EnginePersonal>().first;
        leaders->tap(int(other));
        QQuickItem *yes = nullptr;
        QTRY_VERIFY((yes = m_app->window->findChild<QQuickItem *>(u"confirmButton"_s)) && yes->isVisible());
        click(m_app->quickWindow(), yes);
        QTRY_COMPARE(leaders->operation().leaderLastName, chosen.name1);
        QTRY_COMPARE(m_view->operation().leaderLastName, chosen.name1);

        // Any later reload, as the synchronisation asks for one.
        reloadNotifier().reload();
        QTest::qWait(50);
        QCOMPARE(leaders->operation().leaderLastName, chosen.name1);
        QCOMPARE(leaders->operation().report, u"Brand gelöscht, Wohnung belüftet."_s);

        m_view->selectSubTab(0);
        QVERIFY(loadedList());
        m_view->selectSubTab(leaderTab);
        const ListPageController *again = loadedList();
        QVERIFY(again);
        QCOMPARE(again->operation().leaderLastName, chosen.name1);
        QCOMPARE(again->operation().leaderFirstName, chosen.name2);
    }
};

QTEST_MAIN(TestOperationView)
#include "tst_operation_view.moc"
