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
#include "user_helper.h"

#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

class LoopList : public ListPageController {
public:
    explicit LoopList(const QString &failureToast = QString())
        : ListPageController({.loadingText = u"Schleifen laden..."_s,
                              .loadingInPlace = true,
                              .failureTag = u"loops 7"_s,
                              .failureToast = failureToast,
                              .pageSize = 0},
                             nullptr)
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

// Loops filtered by the search text, two to a page.
class FilteredLoops : public ListPageController {
public:
    FilteredLoops() : ListPageController({.pageSize = 2}, nullptr) {}

protected:
    QCoro::Task<QList<ListedRecord>> loadRecords(int skip) override
    {
        const QList<Strip> all = co_await loadRemoteStrips(operation().id, 0);
        const QList<Strip> strips = all.mid(skip, 2);
        QList<ListedRecord> records;
        for (const Strip &strip : strips)
            records << ListedRecord{stripListButton(strip), QVariant(strip.name)};
        co_return records;
    }
    bool matches(const ListedRecord &record) const override { return record.row.lines.join(u' ').contains(searchText()); }

public:
    void rename(int index, const QString &text)
    {
        ListedRecord record = records().at(index);
        record.row.lines[0] = text;
        replaceRecord(index, record);
    }
};

// A list of a local loader, which gives nothing while the database cannot be read.
class LocalList : public ListPageController {
public:
    LocalList() : ListPageController({.failureToast = u"Fehler bei der Verbindung zur Datenbank"_s}, nullptr) {}
    std::optional<QList<QString>> stored;

protected:
    QCoro::Task<QList<ListedRecord>> loadRecords(int) override
    {
        QList<ListedRecord> records;
        for (const QString &name : localRecords(stored))
            records << ListedRecord{Row{{name}}, QVariant(name)};
        co_return records;
    }
};

QStringList firstLines(ListPageController &list)
{
    QStringList lines;
    for (int row = 0; row < list.rows()->rowCount(); ++row)
        lines << list.records().at(row).row.lines.first();
    return lines;
}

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

    // A load the app does not send while it works without its server: the list says why in its
    // place, without the failure toast; back online the rows come, and a failure of the server
    // toasts again.
    void offlineLoadSaysWhy()
    {
        LoopList list(u"Fehler beim Laden"_s);
        list.setOperation(QVariant::fromValue(Operation::fromJson(serverOperation(u"op-1"_s, u"0"_s, 7))));
        setServerOffline(true);
        m_fixture->server().clearRequests();
        await(list.reloadList(0));
        QVERIFY(list.failed());
        QCOMPARE(list.unavailableText(), u"Ohne Verbindung zum Server nicht verfügbar"_s);
        QVERIFY(m_fixture->ui().callsOf(UiKind::Error).isEmpty());
        QVERIFY(m_fixture->server().requests().isEmpty());

        setServerOffline(false);
        await(list.reloadList(0));
        QVERIFY(!list.failed());
        QVERIFY(list.unavailableText().isEmpty());
        QCOMPARE(list.rows()->rowCount(), 2);

        m_fixture->failWith500(u"GET"_s, u"operation-strips"_s);
        await(list.reloadList(0));
        QVERIFY(list.failed());
        QVERIFY(list.unavailableText().isEmpty());
        QCOMPARE(m_fixture->ui().callsOf(UiKind::Error).size(), 1);
    }

    // Every loaded record is kept, pages included; the rows are those that match, anew on each
    // change of the search text and without loading; a record changed in place keeps its
    // change when the filter shows it again.
    void filterKeepsEveryLoadedRecord()
    {
        m_fixture->server().putRecord(u"operation-strips"_s, serverLoop(u"op-1"_s, u"21-07"_s, u"Vollalarm Nord"_s));
        FilteredLoops list;
        list.setOperation(QVariant::fromValue(Operation::fromJson(serverOperation(u"op-1"_s, u"0"_s, 7))));
        list.setSearchText(u"Voll"_s);
        await(list.reloadList(0));
        QCOMPARE(firstLines(list), (QStringList{u"Vollalarm"_s}));
        list.endReached();
        QTRY_VERIFY(list.allLoaded());
        QCOMPARE(firstLines(list), (QStringList{u"Vollalarm"_s, u"Vollalarm Nord"_s}));

        m_fixture->server().clearRequests();
        list.setSearchText(u"Nord"_s);
        QCOMPARE(firstLines(list), (QStringList{u"Vollalarm Nord"_s}));
        // Changed where it is shown: the change is kept among all loaded.
        list.rename(0, u"Vollalarm Süd"_s);
        list.setSearchText(QString());
        QCOMPARE(firstLines(list), (QStringList{u"Vollalarm"_s, u"Drehleiter"_s, u"Vollalarm Süd"_s}));
        list.setSearchText(u"Nord"_s);
        QCOMPARE(firstLines(list), QStringList());
        QVERIFY(m_fixture->server().requests().isEmpty());
    }

    // Nothing from a local loader is a failed load: the error toast, the rows kept, no log of
    // the list's own (the loader logged).
    void localLoaderThatCannotReadFails()
    {
        LocalList list;
        list.stored = QStringList{u"Notiz 1"_s};
        await(list.reloadList(0));
        QCOMPARE(firstLines(list), (QStringList{u"Notiz 1"_s}));
        list.stored.reset();
        await(list.reloadList(0));
        QVERIFY(list.failed());
        QCOMPARE(firstLines(list), (QStringList{u"Notiz 1"_s}));
        QCOMPARE(m_fixture->ui().callsOf(UiKind::Error).size(), 1);
        QCOMPARE(m_fixture->ui().callsOf(UiKind::Error).first().texts,
                 (QStringList{u"Fehler bei der Verbindung zur Datenbank"_s}));
        QVERIFY(getLogMessages().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestListPage)
#include "tst_list_page.moc"
