// The list page base through a small list of alarm loops against the development server: the
// loading text in the list's place (no overlay), the failed state, the hooks of a long press
// and of a command, and commands only while the page is in front.

#include "await.h"
#include "operation_fixtures.h"
#include "screen_fixture.h"

#include "list_buttons.h"
#include "list_page.h"
#include "notifiers.h"
#include "remote_helper.h"

#include <QSignalSpy>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

class LoopList : public ListPageController {
public:
    LoopList()
        : ListPageController(
            {.loadingText = u"Schleifen laden..."_s, .loadingInPlace = true, .failureTag = u"loops 7"_s, .pageSize = 0}, nullptr)
    {
    }

    QStringList held;
    QStringList commands;

protected:
    QCoro::Task<QList<ListedRecord>> loadRecords(int skip) override
    {
        const QList<Strip> strips = co_await loadRemoteStrips(operation().id, skip);
        QList<ListedRecord> records;
        for (const Strip &strip : strips)
            records << ListedRecord{stripListButton(strip), QVariant(strip.name)};
        co_return records;
    }

    QCoro::Task<void> pressedAndHeld(ListedRecord record) override
    {
        held << record.record.toString();
        co_return;
    }

    bool command(const QString &command) override
    {
        commands << command;
        return command == u"mark";
    }
};

}  // namespace

class TestListPage : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScreenFixture> m_fixture;

private slots:
    void initTestCase() { m_fixture = std::make_unique<ScreenFixture>(); }

    void init()
    {
        QVERIFY(m_fixture->reset());
        m_fixture->server().removeRecords(u"operation-strips"_s);
        m_fixture->server().putRecord(u"operation-strips"_s, serverLoop(u"op-1"_s, u"21-01"_s, u"Vollalarm"_s));
        m_fixture->server().putRecord(u"operation-strips"_s, serverLoop(u"op-1"_s, u"21-05"_s, u"Drehleiter"_s));
    }

    void statesHooksAndCommands()
    {
        LoopList list;
        list.setOperation(QVariant::fromValue(Operation::fromJson(serverOperation(u"op-1"_s, u"0"_s, 7))));
        QSignalSpy states(&list, &ListPageController::stateChanged);
        list.start();
        QVERIFY(list.loading());
        QTRY_VERIFY(!list.loading());
        QCOMPARE(list.rows()->rowCount(), 2);
        QVERIFY(!list.failed() && list.allLoaded());
        // The text stands in the list's place: no overlay.
        QVERIFY(m_fixture->ui().calls.isEmpty());

        await(list.holdRecord(1));
        QCOMPARE(list.held, QStringList{u"21-05"_s});

        // Commands reach the page only while it is in front; a taken one is acknowledged.
        imageNotifier().send(u"mark"_s);
        QVERIFY(list.commands.isEmpty());
        QCOMPARE(imageNotifier().command(), u"mark"_s);
        list.setActive(true);
        imageNotifier().send(u"mark"_s);
        QCOMPARE(list.commands, QStringList{u"mark"_s});
        QCOMPARE(imageNotifier().command(), QString());
        imageNotifier().send(u"other"_s);
        QCOMPARE(imageNotifier().command(), u"other"_s);

        // A failed first page is the failed state (the error screen); the rows stay for a page
        // without one, and a reload that works leaves the state.
        m_fixture->failWith500(u"GET"_s, u"operation-strips"_s);
        await(list.reloadList(0));
        QVERIFY(list.failed());
        QCOMPARE(list.rows()->rowCount(), 2);
        QVERIFY(getLogMessages().contains(u"loops 7: "_s));
        QVERIFY(m_fixture->reset());
        await(list.reloadList(0));
        QVERIFY(!list.failed());
        QVERIFY(states.size() >= 4);
    }
};

QTEST_GUILESS_MAIN(TestListPage)
#include "tst_list_page.moc"
