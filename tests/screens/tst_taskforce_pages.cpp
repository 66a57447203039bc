// The staff module against the development server, through its controllers with the scripted
// UI port: the staff operation editor, the message log with its filters and attachment markers,
// and its three sheets (adding a message with attachments, showing one, the date range).

#include "find_item.h"
#include "await.h"
#include "operation_fixtures.h"
#include "screen_fixture.h"

#include "clock_helper.h"
#include "awaited_result.h"
#include "date_bounds.h"
#include "debug_helper.h"
#include "file_opener_mobile.h"
#include "icons.h"
#include "json_read.h"
#include "message_model.h"
#include "remote_helper.h"
#include "taskforce_message_sheets.h"
#include "taskforce_messages_page.h"
#include "taskforce_operation_edit_page.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// Both tests that load a .qml page from qrc:/Torvel need this. A statically linked QML plugin is
// registered only if the executable names it; without the macro the linker may drop it and the two
// components would fail to create.
Q_IMPORT_QML_PLUGIN(TorvelPlugin)

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

// One id ties the test data together: it is the id of the operation record, the idparent of the
// messages and the operation_id of the files, and saved messages are expected to carry it too.
const QString staffId = u"stab-1"_s;

// A time on the one day the tests use, which is also the day of the operation put on the server in
// init(). Tests therefore vary only hour and minute, and the clock, messages and date bounds can
// be compared directly.
QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2026, 12, 14), QTime(hour, minute));
}

// A message as the server keeps it, with its time split over two fields: datum holds the day at
// midnight and uhrzeit holds hour and minute. at(10, 30) becomes "2026-12-14T00:00:00.000Z" and
// "10:30". Seconds are lost on the way, so comparisons work only with whole minutes.
QJsonObject storedMessage(const QString &id, int type, const QDateTime &time, const QString &sender, const QString &receiver,
                          const QString &subject, const QString &text)
{
    return QJsonObject{{u"id"_s, id},
                       {u"idparent"_s, staffId},
                       {u"torvel_type"_s, type},
                       {u"absender"_s, sender},
                       {u"torvel_receiver"_s, receiver},
                       {u"torvel_subject"_s, subject},
                       {u"lagemeldung"_s, text},
                       {u"datum"_s, time.toString(u"yyyy-MM-dd"_s) + u"T00:00:00.000Z"_s},
                       {u"uhrzeit"_s, time.toString(u"HH:mm"_s)}};
}

// A file as the server keeps it, with the content as an array of numbers. The extension is the
// part of the title after the last dot, so "Entwurf.txt" gives ".txt"; a title without a dot would
// give the whole title with a dot in front. messageId is a QJsonValue so that a null can be passed
// for a file that belongs to no message.
QJsonObject storedFile(const QString &id, const QString &title, const QJsonValue &messageId, const QByteArray &content = "x")
{
    QJsonArray bytes;
    // The cast keeps each number between 0 and 255. Where char is signed, the byte 0x89 would
    // otherwise be written as -119 and not as 137.
    for (const char byte : content)
        bytes << int(static_cast<unsigned char>(byte));
    return QJsonObject{{u"id"_s, id},
                       {u"operation_id"_s, staffId},
                       {u"document_id"_s, QJsonValue()},
                       {u"message_id"_s, messageId},
                       {u"title"_s, title},
                       {u"extension"_s, u'.' + title.section(u'.', -1)},
                       {u"created"_s, qint64(1765000000000)},
                       {u"updated"_s, qint64(1765000060000)},
                       {u"content"_s, bytes}};
}

// An attachment of the message as the log lists it (no content).
OperationFile listedFile(const QString &id, const QString &title)
{
    // The content stays unset here, so a sheet given such a file has to fetch the bytes from the
    // server by the file's id. download() relies on this.
    OperationFile file;
    file.id = id;
    file.operationId = staffId;
    file.messageId = u"m3"_s;
    file.title = title;
    file.extension = u'.' + title.section(u'.', -1);
    return file;
}

// The ids of the rows shown, in order.
QStringList shownIds(const TaskforceMessagesPageController &page)
{
    // The order is that of the controller's records after type, text and range have been applied.
    // A record holding something other than a Message would give a default Message, and so show up
    // as an empty id in the comparison.
    QStringList ids;
    for (const ListPageController::ListedRecord &record : page.records())
        ids << record.record.value<Message>().id;
    return ids;
}

// The body of each request as JSON, in the order sent.
QList<QJsonObject> bodies(const QList<devserver::RecordedRequest> &requests)
{
    // A body that is not a JSON object gives an empty object and is not skipped, so the positions
    // here match those in the list of requests.
    QList<QJsonObject> sent;
    for (const devserver::RecordedRequest &request : requests)
        sent << QJsonDocument::fromJson(request.body).object();
    return sent;
}

}  // namespace

// The tests share one ScreenFixture, which holds the server and the scripted UI port, and init()
// brings both back to a known state. A test queues the answers a sheet, page or file chooser is to
// give, runs the controller's action to its end, and then reads the calls the port recorded, the
// requests the server received and the log. Answers must be queued before the action that uses
// them, and failures set up before the request they are to hit.
class TestTaskforcePages : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> fixture;
    // One folder serves the whole run and is removed with the test object. Tests may reuse a file
    // name, since writing a file replaces its former content.
    QTemporaryDir files;

    devserver::DevServer &server() { return fixture->server(); }
    FakeUiPort &ui() { return fixture->ui(); }

    // Reads the record from the server on each call, so after a save it shows what the server
    // kept. The record is dereferenced unchecked: init() must have put it there and the test must
    // not have removed it.
    Operation staffOperation() const { return Operation::fromJson(*fixture->server().record(u"operations"_s, staffId)); }

    // The arguments the editor and the log are opened with. The operation in them is a snapshot
    // taken at the call and does not follow later changes on the server.
    QVariantMap arguments() const { return {{u"operation"_s, QVariant::fromValue(staffOperation())}}; }

    // Opens the log by hand in a fixed order: the arguments first, because the loading needs the
    // operation, then the suggestions, then the list. Each step is awaited, so the caller gets a
    // page with its rows and attachments in place.
    std::unique_ptr<TaskforceMessagesPageController> openedLog()
    {
        auto page = std::make_unique<TaskforceMessagesPageController>();
        page->setArguments(arguments());
        await(page->loadSuggestions());
        await(page->reloadList(0));
        // Opening has sent requests of its own. Clearing both records lets a test count from zero,
        // as markersNotMultiplied() does when it expects exactly three file requests for its three
        // reloads.
        server().clearRequests();
        ui().calls.clear();
        return page;
    }

    // A file in the temporary folder with the content.
    QString pickable(const QString &name, const QByteArray &content) const
    {
        // The file is closed, and with that flushed, when the QFile goes out of scope at the
        // return, so the caller can hand the path on at once.
        const QString path = files.filePath(name);
        QFile file(path);
        // QVERIFY ends a function with a plain return and cannot be used in one that returns a
        // value. Going on without the file would only make a later check fail in a misleading
        // place, so the run stops here.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Opens the add sheet without the log. The suggestions are passed in directly and differ from
    // the server's: two reporters here against one there, so addDefaults() can tell that the sheet
    // offers the lists it was given. With the clock set by init(), the sheet opens at 12:00.
    std::unique_ptr<TaskforceMessageAddSheetController> openedAddSheet()
    {
        auto sheet = std::make_unique<TaskforceMessageAddSheetController>();
        sheet->setArguments({{u"operation"_s, QVariant::fromValue(staffOperation())},
                             {u"subjects"_s, QStringList{u"Lagemeldung"_s, u"Sperrung"_s}},
                             {u"reporters"_s, QStringList{u"Leitstelle"_s, u"S2 Lage"_s}}});
        return sheet;
    }

private slots:
    void initTestCase()
    {
        // Sends the standard folders to test locations, so that nothing the tests write lands
        // among the user's own files. It comes before the fixture is created, because paths may be
        // asked for from then on.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(files.isValid());
        // Created once for the run. If one of the checks above it fails, QTest runs none of the
        // test functions, so they can use the pointer unchecked.
        fixture = std::make_unique<ScreenFixture>();
    }

    // Runs before each test function and, for those with data, before each row, so no row sees
    // what another has saved. The account named in the reset decides the rights;
    // noEditWithoutRight() resets again with others.
    void init()
    {
        QVERIFY(fixture->reset(u"einsatzleiter"_s));
        // A fixed noon lies after the four messages and gives the sheets a known opening time.
        // Expected values such as 12:00 in dateSheet_data() and the rejected 12:05 in
        // addValidation_data() depend on it.
        setCurrentDateTime(at(12, 0));
        // Keeps a download from opening a program on the machine running the tests. It also
        // replaces the launcher that download() installs, which holds a reference to a local list
        // of that test.
        setFileLauncher([](const QString &) {});
        for (const char *collection :
             {"operations", "operation-messages", "operation-files", "taskforce-messages", "taskforce-reporters"})
            server().removeRecords(QString::fromLatin1(collection));
        // The 5 and the year of the date come back in the titles the tests expect, as "2026/005".
        // Changing either here means changing those titles too.
        QJsonObject operation = serverOperation(staffId, u"0"_s, 5, QDate(2026, 12, 14), true);
        operation.insert(u"torvel_email"_s, u"stab@altenbrueck.example"_s);
        server().putRecord(u"operations"_s, operation);
        // The four messages have one type each, from 0 to 3, and lie half an hour apart in the
        // order of their ids. A type filter therefore leaves exactly one row, and newest first
        // means m4, m3, m2, m1. The words are chosen for the search: "stab" is in a sender or
        // receiver of all four, "Entwurf" in the texts of m3 and m4 only.
        server().putRecord(u"operation-messages"_s, storedMessage(u"m1"_s, 0, at(10, 0), u"Polizei Lagezentrum"_s, u"Stab"_s,
                                                                  u"Sperrung"_s, u"B 214 voll gesperrt"_s));
        server().putRecord(u"operation-messages"_s, storedMessage(u"m2"_s, 1, at(10, 30), u"Leiter Stab"_s, u"S4 Versorgung"_s,
                                                                  u"Verpflegung"_s, u"Essen für 40 Kräfte"_s));
        server().putRecord(u"operation-messages"_s, storedMessage(u"m3"_s, 2, at(11, 0), u"Pressestelle"_s, u"Stab"_s,
                                                                  u"Pressemitteilung"_s, u"Entwurf zur FREIGABE"_s));
        server().putRecord(u"operation-messages"_s, storedMessage(u"m4"_s, 3, at(11, 30), u"S2 Lage"_s, u"Leiter Stab"_s,
                                                                  u"Lagebericht"_s, u"Pegel steigt, Entwurf folgt"_s));
        // Two files for m3, one for m1 and none for m2 and m4 cover the cases the log has to tell
        // apart when it groups files by message.
        server().putRecord(u"operation-files"_s, storedFile(u"f1"_s, u"Entwurf.txt"_s, u"m3"_s));
        server().putRecord(u"operation-files"_s, storedFile(u"f2"_s, u"Foto.png"_s, u"m3"_s));
        server().putRecord(u"operation-files"_s, storedFile(u"f3"_s, u"Karte.pdf"_s, u"m1"_s));
        // The null message id makes this a file of the operation alone. It comes back with the
        // others but must not put a marker on a row.
        server().putRecord(u"operation-files"_s, storedFile(u"f4"_s, u"Lageplan.pdf"_s, QJsonValue()));
        // Two subjects and one reporter: the different counts show up a page that mixes up the two
        // collections.
        server().putRecord(u"taskforce-messages"_s, QJsonObject{{u"id"_s, u"tm-1"_s}, {u"menuvalue"_s, u"Lagemeldung"_s}});
        server().putRecord(u"taskforce-messages"_s, QJsonObject{{u"id"_s, u"tm-2"_s}, {u"menuvalue"_s, u"Sperrung"_s}});
        server().putRecord(u"taskforce-reporters"_s, QJsonObject{{u"id"_s, u"tr-1"_s}, {u"menuvalue"_s, u"Leitstelle"_s}});
        // Several tests compare the number of requests, so the record starts empty once the setup
        // is done.
        server().clearRequests();
    }

    // The editor: the field starts with the kept address; "Speichern" PATCHes the text, also the
    // empty one, and closes with the changed operation; a failed PATCH keeps the page open and
    // says so.
    void editorSave_data()
    {
        // The typed text is also the expected one in the request, the result and the server's
        // record. The failing row uses the same address as the first, so the two differ only in
        // the server's answer.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("fails");
        QTest::newRow("new address") << u"lage@altenbrueck.example"_s << false;
        QTest::newRow("empty address") << QString() << false;
        QTest::newRow("PATCH fails") << u"lage@altenbrueck.example"_s << true;
    }

    void editorSave()
    {
        QFETCH(QString, typed);
        QFETCH(bool, fails);
        // The failure is set for this one record's path, since a PATCH goes to the single
        // operation. It has to be in place before saveRecord() sends the request.
        if (fails)
            fixture->failWith500(u"PATCH"_s, u"operations/"_s + staffId);
        TaskforceOperationEditPageController editor;
        editor.setArguments(arguments());
        QCOMPARE(editor.title(), u"Einsatz bearbeiten: 2026/005: Brand Wohnung"_s);
        QCOMPARE(editor.text(TaskforceOperationEditPageController::emailKey), u"stab@altenbrueck.example"_s);
        editor.setValue(TaskforceOperationEditPageController::emailKey, typed);
        await(editor.saveRecord());

        const QList<devserver::RecordedRequest> patches = fixture->testServer().requestsWith(u"PATCH"_s);
        QCOMPARE(patches.size(), 1);
        QCOMPARE(patches.first().path, u"operations/"_s + staffId);
        // Comparing the whole object shows that the PATCH carries this field and nothing else. For
        // the empty address the key must still be there with an empty text; a request that left it
        // out would keep the old address.
        QCOMPARE(bodies(patches).first(), (QJsonObject{{u"torvel_email"_s, typed}}));
        // No overlay and no success toast either way.
        QVERIFY(ui().callsOf(UiKind::Loading).isEmpty());
        QVERIFY(ui().callsOf(UiKind::Success).isEmpty());
        const QList<UiCall> pops = ui().callsOf(UiKind::Pop);
        // The failing row ends inside this block. What follows reads the first pop, and there is
        // none when the page stayed open.
        if (fails) {
            QVERIFY(pops.isEmpty());
            QCOMPARE(ui().callsOf(UiKind::Error).value(0).texts, QStringList{u"Fehler beim Speichern"_s});
            QVERIFY(getLogMessages().contains(u"taskforce operation save 1"_s));
            return;
        }
        QCOMPARE(pops.size(), 1);
        // The new address is checked in two places: in the operation handed back to the page that
        // opened the editor, and in the server's record. The log takes its next operation from the
        // first, without asking the server.
        const Operation closedWith = pops.first().result.value<Operation>();
        QCOMPARE(closedWith.id, staffId);
        QCOMPARE(closedWith.torvelEmail, typed);
        QCOMPARE(staffOperation().torvelEmail, typed);
    }

    // "done" on the keyboard in the page's one field saves as "Speichern" does.
    void editorSavesOnDone()
    {
        // The engine reports errors in bindings as warnings that name the .qml file. This turns
        // them into test failures, and it has to be set before the page is created to catch those
        // raised during creation.
        QTest::failOnWarning(QRegularExpression(u"\\.qml"_s));
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine, QUrl(u"qrc:/Torvel/screens/taskforce/TaskforceOperationEditPage.qml"_s));
        // Initial properties are set before creation is completed, so the page has its operation
        // from the start. Ownership stays with this pointer; the window below becomes only the
        // visual parent.
        std::unique_ptr<QObject> page(component.createWithInitialProperties({{u"arguments"_s, arguments()}}));
        QVERIFY2(page, qPrintable(component.errorString()));
        QQuickWindow window;
        qobject_cast<QQuickItem *>(page.get())->setParentItem(window.contentItem());
        window.resize(400, 600);
        window.show();
        // Focus and key events need a window that is really on screen, so the test waits for it
        // before it touches the field.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QQuickItem *field = findItem(qobject_cast<QQuickItem *>(page.get()), u"torvel_email"_s);
        QVERIFY(field);
        QCOMPARE(field->property("keyboardAction").toString(), u"done"_s);
        // The field wraps the item that takes the text: its "field" property leads to an inner
        // item, whose "editor" has the focus and receives the keys. Focusing the outer item would
        // not show that typing works.
        auto *editor = field->property("field").value<QQuickItem *>()->property("editor").value<QQuickItem *>();
        QVERIFY(editor);
        editor->forceActiveFocus();
        QTRY_VERIFY(editor->hasActiveFocus());
        // The field starts with the kept address. Without emptying it the typed characters would
        // be added to that text and the PATCH below would carry both.
        editor->setProperty("text", QString());
        // Looping over a QByteArray and not over the literal leaves out the literal's closing null
        // character, which would otherwise be sent as a key.
        for (const char typed : QByteArray("s2@altenbrueck.example"))
            QTest::keyClick(&window, typed);
        QTest::keyClick(&window, Qt::Key_Return);
        // The key press returns before the save is done, so the test waits for the page to close.
        // The comparison after it is with a list of exactly one body, so a Return that saved twice
        // would fail.
        QTRY_COMPARE(ui().callsOf(UiKind::Pop).size(), 1);
        QCOMPARE(bodies(fixture->testServer().requestsWith(u"PATCH"_s)),
                 (QList<QJsonObject>{{{u"torvel_email"_s, u"s2@altenbrueck.example"_s}}}));
    }

    // The log: newest first, with the attachments grouped by message; the title, the two lists of
    // suggestions and the bar's edit button by the user's right.
    void logOpens()
    {
        auto page = openedLog();
        QCOMPARE(page->title(), u"2026/005: Brand Wohnung"_s);
        QCOMPARE(shownIds(*page), (QStringList{u"m4"_s, u"m3"_s, u"m2"_s, u"m1"_s}));
        QCOMPARE(page->subjects(), (QStringList{u"Lagemeldung"_s, u"Sperrung"_s}));
        QCOMPARE(page->reporters(), QStringList{u"Leitstelle"_s});
        QVERIFY(page->canEdit());
        QCOMPARE(page->attachments().value(u"m3"_s).size(), 2);
        QCOMPARE(page->attachments().value(u"m1"_s).size(), 1);
        // A message without files has no entry at all, not an entry with an empty list.
        QVERIFY(!page->attachments().contains(u"m2"_s));
        const QList<Row> &rows = page->rows()->rows();
        // Row 1 is m3. It has two files but one paperclip: the marker says that there are
        // attachments, not how many. Row 3 is m1 with its single file, and row 0 is m4 without
        // one.
        QCOMPARE(rows.at(1).markers, QList<RowListModel::Marker>{{Icons::Paperclip}});
        QVERIFY(rows.at(0).markers.isEmpty());
        QCOMPARE(rows.at(3).markers, QList<RowListModel::Marker>{{Icons::Paperclip}});
    }

    // Reloading many times groups the attachments afresh each time: never more than the server has.
    void markersNotMultiplied()
    {
        auto page = openedLog();
        for (int i = 0; i < 3; ++i)
            await(page->reloadList(0));
        QCOMPARE(page->attachments().value(u"m3"_s).size(), 2);
        QCOMPARE(page->attachments().value(u"m1"_s).size(), 1);
        QCOMPARE(page->rows()->rows().at(1).markers.size(), 1);
        // Each reload asks for the files exactly once. The request made while opening is not
        // counted, because openedLog() cleared the record.
        QCOMPARE(fixture->testServer().requestsTo(u"operation-files/"_s).size(), 3);
    }

    // A reload that overtakes an earlier one keeps its own attachments when the earlier answer
    // arrives later.
    void overtakenLoadLeavesAttachments()
    {
        auto page = openedLog();
        // Tells the two loads apart. The first file request is answered with "alt" on m1 after 400
        // ms, the second with "neu" on m2 at once, so the older answer arrives last and the
        // message id shows which one the page kept.
        int asked = 0;
        server().setRoute(u"GET"_s, u"operation-files"_s, [&asked](const devserver::RecordedRequest &) {
            ++asked;
            const QJsonObject file{{u"id"_s, asked == 1 ? u"alt"_s : u"neu"_s},
                                   {u"title"_s, u"Datei.txt"_s},
                                   {u"extension"_s, u".txt"_s},
                                   {u"message_id"_s, asked == 1 ? u"m1"_s : u"m2"_s}};
            devserver::Response answer = devserver::Response::json(200, QJsonArray{file});
            answer.delayMs = asked == 1 ? 400 : 0;
            return answer;
        });
        // Started but not awaited, so that its file request is still open when the next line
        // starts and finishes a second load.
        page->reload();  // answered late
        await(page->reloadList(0));
        // Longer than the 400 ms delay, so the late answer has come in before anything is checked.
        // A shorter wait would let the test pass without testing the overtaking.
        QTest::qWait(700);
        // The handler holds a reference to the local counter. It is replaced before the first
        // comparison, because a failing one leaves the function at once and the handler would
        // outlive the counter.
        server().setRoute(u"GET"_s, u"operation-files"_s, {});
        QCOMPARE(asked, 2);
        // Being overtaken is no failure: the earlier load must end without a log entry.
        QCOMPARE(getLogMessages(), QString());
        QCOMPARE(page->attachments().keys(), QStringList{u"m2"_s});
        // The markers must follow the same answer as the map: row 2 is m2 with the new file, row 3
        // is m1, which only the late answer would have marked.
        QCOMPARE(page->rows()->rows().at(2).markers.size(), 1);
        QVERIFY(page->rows()->rows().at(3).markers.isEmpty());
    }

    // Without the right to change operations there is no edit button; the suggestions and the
    // log load all the same.
    void noEditWithoutRight()
    {
        QVERIFY(fixture->reset(u"personal"_s));
        // Each controller is created after its own reset, so nothing carries over from the account
        // before.
        QVERIFY(TaskforceMessagesPageController().canEdit());  // "operations:patch"
        QVERIFY(fixture->reset(u"gast"_s));
        TaskforceMessagesPageController page;
        QVERIFY(!page.canEdit());
    }

    // The search text is found in each of the four fields in any case; the type's name is not
    // searched. A type narrows alone or with a text typed after it.
    void search_data()
    {
        // A type of -1 means that no type is chosen, and an empty text that nothing is searched.
        // The rows with "entwurf" matter most: the word is in m3 and m4, so only the type decides
        // which is left, and with type 1 nothing is. "Auftrag" is in none of the messages' fields,
        // so a hit could come only from a type's name.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("sender") << -1 << u"pressestelle"_s << QStringList{u"m3"_s};
        QTest::newRow("receiver") << -1 << u"S4 VERSORGUNG"_s << QStringList{u"m2"_s};
        QTest::newRow("subject") << -1 << u"lageBericht"_s << QStringList{u"m4"_s};
        QTest::newRow("text, upper case in the message") << -1 << u"freigabe"_s << QStringList{u"m3"_s};
        QTest::newRow("several fields") << -1 << u"stab"_s << QStringList{u"m4"_s, u"m3"_s, u"m2"_s, u"m1"_s};
        QTest::newRow("type name not searched") << -1 << u"Auftrag"_s << QStringList{};
        QTest::newRow("type 0") << 0 << QString() << QStringList{u"m1"_s};
        QTest::newRow("type 1") << 1 << QString() << QStringList{u"m2"_s};
        QTest::newRow("type 2") << 2 << QString() << QStringList{u"m3"_s};
        QTest::newRow("type 3") << 3 << QString() << QStringList{u"m4"_s};
        QTest::newRow("type 2 and a text") << 2 << u"entwurf"_s << QStringList{u"m3"_s};
        QTest::newRow("type 3 and a text") << 3 << u"entwurf"_s << QStringList{u"m4"_s};
        QTest::newRow("type 1 and a text of another") << 1 << u"entwurf"_s << QStringList{};
    }

    void search()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        auto page = openedLog();
        // The type has to be set first. Choosing a type empties the search text, as
        // typeEmptiesSearch() shows, so in the other order the rows with both would search for
        // nothing.
        page->setTypeFilter(type);
        page->setSearchText(text);
        QCOMPARE(shownIds(*page), shown);
        // The records and the model behind the list must agree; a filter applied to only one of
        // them would show here.
        QCOMPARE(page->rows()->rowCount(), shown.size());
    }

    // A type chosen while a text is typed shows every message of the type: the search starts again.
    void typeEmptiesSearch()
    {
        auto page = openedLog();
        // The text fits m3 only and the type m4 only. Had the text survived the choice of the
        // type, no row would be left, so seeing m4 proves that it was dropped from the filter and
        // not just from the field.
        page->setSearchText(u"pressestelle"_s);
        page->setTypeFilter(3);
        QCOMPARE(page->searchText(), QString());
        QCOMPARE(shownIds(*page), QStringList{u"m4"_s});
        page->setTypeFilter(-1);
        QCOMPARE(shownIds(*page), (QStringList{u"m4"_s, u"m3"_s, u"m2"_s, u"m1"_s}));
    }

    // Both bounds of the range are exclusive; the button names the range.
    void dateRange_data()
    {
        // An invalid QVariant stands for a bound that is not set. The first three rows put bounds
        // exactly on messages: from 10:30 leaves out m2, sent at 10:30, and keeps m3 and m4; from
        // 10:00 to 11:30 leaves out m1 and m4 and keeps the two between. The row from 09:59 to
        // 10:01 shows that one minute on either side is enough to keep m1.
        QTest::addColumn<QVariant>("from");
        QTest::addColumn<QVariant>("to");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("button");
        const QVariant none;
        QTest::newRow("from, at a message") << QVariant(at(10, 30)) << none << QStringList{u"m4"_s, u"m3"_s}
                                            << u"von 14.12. 10:30 Uhr"_s;
        QTest::newRow("to, at a message") << none << QVariant(at(10, 30)) << QStringList{u"m1"_s} << u"bis 14.12. 10:30 Uhr"_s;
        QTest::newRow("both at messages") << QVariant(at(10, 0)) << QVariant(at(11, 30)) << QStringList{u"m3"_s, u"m2"_s}
                                          << u"14.12. 10:00 - 14.12. 11:30 Uhr"_s;
        QTest::newRow("a minute around") << QVariant(at(9, 59)) << QVariant(at(10, 1)) << QStringList{u"m1"_s}
                                         << u"14.12. 09:59 - 14.12. 10:01 Uhr"_s;
        QTest::newRow("no range") << none << none << QStringList{u"m4"_s, u"m3"_s, u"m2"_s, u"m1"_s} << u"Datum filtern"_s;
    }

    void dateRange()
    {
        QFETCH(QVariant, from);
        QFETCH(QVariant, to);
        QFETCH(QStringList, shown);
        QFETCH(QString, button);
        auto page = openedLog();
        // Typed first to show that choosing a range empties the text. The word fits all four
        // messages, so the rows alone would not reveal a text left behind; the check of
        // searchText() below does.
        page->setSearchText(u"stab"_s);
        DateBounds bounds;
        if (from.isValid())
            bounds.from = from.toDateTime();
        if (to.isValid())
            bounds.to = to.toDateTime();
        // One result is queued for two openings of the sheet. The first takes it; the second finds
        // none left, which counts as the sheet being dismissed.
        ui().sheetResults << QVariant::fromValue(bounds);
        await(page->chooseDates());
        const QList<UiCall> sheets = ui().callsOf(UiKind::Sheet);
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(sheets.first().texts.first(), TaskforceMessagesPageController::dateSheet.toString());
        QCOMPARE(page->dateBounds(), bounds);
        QCOMPARE(page->searchText(), QString());
        QCOMPARE(shownIds(*page), shown);
        QCOMPARE(page->dateButtonText(), button);

        // The sheet is given the range again; dismissed, it changes nothing.
        await(page->chooseDates());
        const UiCall again = ui().callsOf(UiKind::Sheet).at(1);
        // For a bound that is not set, the map has no valid value and returns an invalid QVariant,
        // which equals the one from the data row. The same line thus checks set and missing
        // bounds.
        QCOMPARE(again.arguments.value(u"from"_s), from);
        QCOMPARE(again.arguments.value(u"to"_s), to);
        QCOMPARE(page->dateBounds(), bounds);
        QCOMPARE(shownIds(*page), shown);
    }

    // A reload empties the text and the range and keeps the type.
    void reloadResetsSearchAndRange()
    {
        auto page = openedLog();
        page->setTypeFilter(2);
        // Type 2 leaves m3, sent at 11:00, and the range from 11:00 excludes that very minute, so
        // nothing is shown. If choosing the range had dropped the type, m4 of 11:30 would appear.
        ui().sheetResults << QVariant::fromValue(DateBounds{at(11, 0), std::nullopt});
        await(page->chooseDates());
        QVERIFY(shownIds(*page).isEmpty());
        // Set after the range, because choosing a range empties the text. Now type, range and text
        // are all in use, and the reload has to treat them differently: afterwards only the type
        // still filters and m3 is back.
        page->setSearchText(u"nichts"_s);
        await(page->reloadList(0));
        QCOMPARE(page->searchText(), QString());
        QCOMPARE(page->dateButtonText(), u"Datum filtern"_s);
        QCOMPARE(page->typeFilter(), 2);
        QCOMPARE(shownIds(*page), QStringList{u"m3"_s});
    }

    // Messages that cannot be loaded: "Fehler beim Laden", both log entries, the rows as they were.
    void loadFailureKeepsRows()
    {
        auto page = openedLog();
        // Set only after the log has been opened, so that there are four rows which the failing
        // reload could lose.
        fixture->failWith500(u"GET"_s, u"operation-messages"_s);
        await(page->reloadList(0));
        QCOMPARE(ui().callsOf(UiKind::Error).value(0).texts, QStringList{u"Fehler beim Laden"_s});
        const QString log = getLogMessages();
        QVERIFY(log.contains(u"operation messages 1"_s));
        QVERIFY(log.contains(u"operation messages 3"_s));
        QCOMPARE(shownIds(*page).size(), 4);
    }

    // Attachments that cannot be loaded: the messages show without markers, nothing is said.
    void attachmentFailureShowsMessages()
    {
        fixture->failWith500(u"GET"_s, u"operation-files"_s);
        // Opened by hand and not with openedLog(): the failure has to hold from the first load,
        // and the helper would also clear the recorded UI calls, and with them an error message
        // this test wants to rule out.
        auto page = std::make_unique<TaskforceMessagesPageController>();
        page->setArguments(arguments());
        await(page->reloadList(0));
        QCOMPARE(shownIds(*page).size(), 4);
        QVERIFY(page->attachments().isEmpty());
        QVERIFY(ui().callsOf(UiKind::Error).isEmpty());
    }

    // A row opens the show sheet with the message and its attachments.
    void tapShowsMessage()
    {
        auto page = openedLog();
        // The argument is the position in the rows shown, not an id. Position 1 is m3, the message
        // with the two files f1 and f2.
        await(page->openRecord(1));
        const QList<UiCall> sheets = ui().callsOf(UiKind::Sheet);
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(sheets.first().texts.first(), TaskforceMessagesPageController::showSheet.toString());
        QCOMPARE(sheets.first().arguments.value(u"message"_s).value<Message>().id, u"m3"_s);
        QCOMPARE(sheets.first().arguments.value(u"files"_s).toList().size(), 2);
    }

    // "+" offers the suggestions; a message added: "Erfolgreich" and the log loads again; the
    // sheet dismissed: nothing.
    void addFromLog()
    {
        auto page = openedLog();
        // No result is queued, so the sheet counts as dismissed. The log must then send no request
        // for messages, which is checked below.
        await(page->addMessage());
        QCOMPARE(ui().callsOf(UiKind::Sheet).first().arguments.value(u"subjects"_s).toStringList(),
                 (QStringList{u"Lagemeldung"_s, u"Sperrung"_s}));
        QVERIFY(ui().callsOf(UiKind::Success).isEmpty());
        QVERIFY(fixture->testServer().requestsTo(u"operation-messages/"_s).isEmpty());

        // The sheet is scripted and posts nothing, so the new message is put on the server
        // directly. The result queued next is an empty Message: if m5 appears, the log has loaded
        // again and has not just added what the sheet returned.
        server().putRecord(u"operation-messages"_s,
                           storedMessage(u"m5"_s, 0, at(11, 45), u"Leitstelle"_s, u"Stab"_s, QString(), u"Neu"_s));
        Message added;
        ui().sheetResults << QVariant::fromValue(added);
        await(page->addMessage());
        QCOMPARE(ui().callsOf(UiKind::Success).value(0).texts, QStringList{u"Erfolgreich"_s});
        QCOMPARE(shownIds(*page).first(), u"m5"_s);
    }

    // The edit button pushes the staff editor with the operation as given, then as the editor
    // last saved it (left without saving, the one before stays).
    void editPushesEditor()
    {
        auto page = openedLog();
        await(page->editOperation());
        const QList<UiCall> pushes = ui().callsOf(UiKind::Push);
        QCOMPARE(pushes.size(), 1);
        QCOMPARE(pushes.first().texts, QStringList{u"/reports/operations/edit"_s});
        // A copy of the operation passed to the editor. Changing its address below touches neither
        // the page nor the server, so the page can learn the new address only from the result of
        // the push.
        Operation saved = pushes.first().arguments.value(u"operation"_s).value<Operation>();
        QCOMPARE(saved.id, staffId);

        saved.torvelEmail = u"lagezentrum@altenbrueck.example"_s;
        // The three pushes below use these in turn. The second push of the test gets the operation
        // as first given and returns the saved one; the third gets the saved one and returns
        // nothing; the fourth finds no answer queued and must still get the saved one.
        ui().pushResults << QVariant::fromValue(saved) << QVariant();
        await(page->editOperation());
        await(page->editOperation());
        await(page->editOperation());
        const QList<UiCall> later = ui().callsOf(UiKind::Push);
        QCOMPARE(later.size(), 4);
        QCOMPARE(later.at(1).arguments.value(u"operation"_s).value<Operation>().torvelEmail,
                 pushes.first().arguments.value(u"operation"_s).value<Operation>().torvelEmail);
        // Makes sure that the two addresses differ. If they were equal, the comparisons around
        // this line would hold even if the page never took over the result.
        QVERIFY(pushes.first().arguments.value(u"operation"_s).value<Operation>().torvelEmail != saved.torvelEmail);
        QCOMPARE(later.at(2).arguments.value(u"operation"_s).value<Operation>().torvelEmail, saved.torvelEmail);
        QCOMPARE(later.at(3).arguments.value(u"operation"_s).value<Operation>().torvelEmail, saved.torvelEmail);
    }

    // The add sheet checks sender and text and posts nothing while they are missing; the event
    // time may not lie after the opening.
    void addValidation_data()
    {
        // Each row breaks one rule and leaves the other fields valid. The last row has no message
        // text, so for it only the key of the failing field is checked; its 12:05 lies five
        // minutes after the sheet opened at 12:00.
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("time");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("message");
        QTest::newRow("no sender") << QString() << u"Text"_s << QVariant() << u"absender"_s
                                   << u"Bitte geben Sie den Absender ein"_s;
        QTest::newRow("no text") << u"Leitstelle"_s << QString() << QVariant() << u"lagemeldung"_s
                                 << u"Bitte geben Sie eine Nachricht ein"_s;
        QTest::newRow("time after the opening") << u"Leitstelle"_s << u"Text"_s << QVariant(at(12, 5)) << u"datum"_s << QString();
    }

    void addValidation()
    {
        QFETCH(QString, sender);
        QFETCH(QString, text);
        QFETCH(QVariant, time);
        QFETCH(QString, failing);
        QFETCH(QString, message);
        auto sheet = openedAddSheet();
        QSignalSpy finished(sheet.get(), &SheetController::finished);
        sheet->setValue(TaskforceMessageAddSheetController::senderKey, sender);
        sheet->setValue(TaskforceMessageAddSheetController::textKey, text);
        // The time is set only where the row gives one. Left alone it must not count as an error,
        // which the first two rows show by having only their own.
        if (time.isValid())
            sheet->setValue(TaskforceMessageAddSheetController::timeKey, time);
        await(sheet->submitSheet());
        QVERIFY(sheet->errors().contains(failing));
        if (!message.isEmpty())
            QCOMPARE(sheet->errors().value(failing).toString(), message);
        // Exactly one error: the fields that are filled in correctly must not be marked along with
        // the failing one.
        QCOMPARE(sheet->errors().size(), 1);
        QVERIFY(fixture->testServer().requestsWith(u"POST"_s).isEmpty());
        QCOMPARE(finished.size(), 0);
    }

    // Untouched, type and time are 0 and the moment of saving; the suggestions are the lists given.
    void addDefaults()
    {
        auto sheet = openedAddSheet();
        QCOMPARE(sheet->offers().value(TaskforceMessageAddSheetController::senderKey).toList().size(), 2);
        // An offer is a map whose "value" is the text suggested. The one at index 1 is the second
        // subject passed in, so the order is kept as well.
        QCOMPARE(sheet->offers().value(TaskforceMessageAddSheetController::subjectKey).toList().value(1).toMap().value(u"value"_s),
                 QVariant(u"Sperrung"_s));
        QCOMPARE(sheet->offers().value(TaskforceMessageAddSheetController::typeKey).toList().size(), 4);
        QSignalSpy finished(sheet.get(), &SheetController::finished);
        sheet->setValue(TaskforceMessageAddSheetController::senderKey, u"Leitstelle"_s);
        sheet->setValue(TaskforceMessageAddSheetController::textKey, u"Lage ruhig"_s);
        // Seven minutes after the opening. The message must carry 12:07; a sheet that took the
        // time when it was opened would send 12:00.
        setCurrentDateTime(at(12, 7));
        await(sheet->submitSheet());
        QCOMPARE(finished.size(), 1);
        const QList<QJsonObject> posted = bodies(fixture->testServer().requestsWith(u"POST"_s));
        QCOMPARE(posted.size(), 1);
        // The fallback of -1 tells a missing type from type 0; with the usual fallback of 0 both
        // would look the same.
        QCOMPARE(posted.first().value(u"torvel_type"_s).toInt(-1), 0);
        QCOMPARE(posted.first().value(u"uhrzeit"_s).toString(), u"12:07"_s);
        QCOMPARE(posted.first().value(u"idparent"_s).toString(), staffId);
        QCOMPARE(posted.first().value(u"absender"_s).toString(), u"Leitstelle"_s);
        const Message result = finished.first().first().value<Message>();
        QCOMPARE(result.dateTime, at(12, 7));
        QCOMPARE(result.type, 0);
        // The id is already in the posted body, so it is made before the server answers. The
        // message handed back has to carry that same id.
        QCOMPARE(result.id, posted.first().value(u"id"_s).toString());
    }

    // Two chosen files show "mehrere..."; saving posts the message, then each file with the
    // message's new id, in the order chosen; the sheet closes with the message.
    void addWithAttachments()
    {
        auto sheet = openedAddSheet();
        QSignalSpy finished(sheet.get(), &SheetController::finished);
        // The second file has an extension in capitals, which must be sent unchanged as ".PNG",
        // and a first byte above 127.
        ui().fileResults << QStringList{pickable(u"Lage.txt"_s, "Lage 12 Uhr\n"), pickable(u"Skizze.PNG"_s, "\x89PNG\r\n")};
        await(sheet->pickFiles());
        QCOMPARE(sheet->attachmentName(), u"mehrere..."_s);
        // The field holds the type as text, as the choice offers it, while the message has to be
        // posted with the number 3.
        sheet->setValue(TaskforceMessageAddSheetController::typeKey, u"3"_s);
        // Ten minutes before the opening and so allowed. The message must keep 11:50 and not take
        // the moment of saving, as it does when the time is left alone.
        sheet->setValue(TaskforceMessageAddSheetController::timeKey, at(11, 50));
        sheet->setValue(TaskforceMessageAddSheetController::senderKey, u"S2 Lage"_s);
        sheet->setValue(TaskforceMessageAddSheetController::receiverKey, u"Leiter Stab"_s);
        sheet->setValue(TaskforceMessageAddSheetController::subjectKey, u"Lagebericht"_s);
        sheet->setValue(TaskforceMessageAddSheetController::textKey, u"Lage um 12 Uhr"_s);
        await(sheet->submitSheet());

        const QList<devserver::RecordedRequest> posts = fixture->testServer().requestsWith(u"POST"_s);
        QStringList paths;
        for (const devserver::RecordedRequest &post : posts)
            paths << post.path;
        // The message goes first because the files refer to its id. This comparison also protects
        // the lines below: it ends the test if there are fewer than three requests, before
        // sent.at(1) and sent.at(2) are read.
        QCOMPARE(paths, (QStringList{u"operation-messages/"_s, u"operation-files/"_s, u"operation-files/"_s}));
        const QList<QJsonObject> sent = bodies(posts);
        const QString messageId = sent.at(0).value(u"id"_s).toString();
        QCOMPARE(sent.at(0).value(u"torvel_type"_s).toInt(), 3);
        QCOMPARE(sent.at(0).value(u"uhrzeit"_s).toString(), u"11:50"_s);
        QCOMPARE(sent.at(1).value(u"message_id"_s).toString(), messageId);
        QCOMPARE(sent.at(2).value(u"message_id"_s).toString(), messageId);
        QCOMPARE(sent.at(1).value(u"title"_s).toString(), u"Lage.txt"_s);
        QCOMPARE(sent.at(2).value(u"title"_s).toString(), u"Skizze.PNG"_s);
        QCOMPARE(sent.at(2).value(u"extension"_s).toString(), u".PNG"_s);
        QCOMPARE(sent.at(1).value(u"operation_id"_s).toString(), staffId);
        // What the server keeps reads back as the bytes chosen.
        const OperationFile stored = await(loadSingleRemoteFile(sent.at(1).value(u"id"_s).toString()));
        QCOMPARE(stored.content, std::optional<QByteArray>("Lage 12 Uhr\n"));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().value<Message>().id, messageId);
        QCOMPARE(ui().callsOf(UiKind::Loading).value(0).texts, QStringList{u"Speichern..."_s});
    }

    // One file shows its name; a further choice adds to it (a desktop chooser may take one file at
    // a time), the same file once; a cancelled chooser keeps them; a choice with a file that cannot
    // be read is not taken; clearing drops them all.
    void choosingFiles()
    {
        auto sheet = openedAddSheet();
        QCOMPARE(sheet->attachmentName(), QString());
        const QString lage = pickable(u"Lage.txt"_s, "x");
        ui().fileResults << QStringList{lage};
        await(sheet->pickFiles());
        QCOMPARE(sheet->attachmentName(), u"Lage.txt"_s);
        await(sheet->pickFiles());  // cancelled
        QCOMPARE(sheet->attachmentName(), u"Lage.txt"_s);
        // The second path names a file that was never written. The whole choice is refused, so the
        // readable a.txt is not taken either and the name shown stays "Lage.txt".
        ui().fileResults << QStringList{pickable(u"a.txt"_s, "a"), files.filePath(u"fehlt.txt"_s)};
        await(sheet->pickFiles());
        QCOMPARE(ui().callsOf(UiKind::Error).value(0).texts, QStringList{u"Datei kann nicht verwendet werden"_s});
        QVERIFY(getLogMessages().contains(u"pick files 2"_s));
        QCOMPARE(sheet->attachmentName(), u"Lage.txt"_s);
        // Lage.txt is chosen a second time along with a new file. Two files must result and not
        // three, with the one chosen first still in front although it comes last in this choice.
        ui().fileResults << QStringList{pickable(u"Skizze.png"_s, "p"), lage};
        await(sheet->pickFiles());
        QCOMPARE(sheet->attachmentName(), u"mehrere..."_s);
        QStringList names;
        for (const PickedFile &file : sheet->files())
            names << file.name;
        QCOMPARE(names, (QStringList{u"Lage.txt"_s, u"Skizze.png"_s}));
        sheet->removeFiles();
        QCOMPARE(sheet->attachmentName(), QString());
        QVERIFY(sheet->files().isEmpty());
    }

    // The sheet's attachment field shows every choice, also after its clear icon emptied it.
    void attachmentFieldFollowsChoices()
    {
        QTest::failOnWarning(QRegularExpression(u"\\.qml"_s));
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine, QUrl(u"qrc:/Torvel/screens/taskforce/TaskforceMessageAddSheet.qml"_s));
        std::unique_ptr<QObject> form(component.createWithInitialProperties(
            {{u"sheetArgs"_s, QVariantMap{{u"operation"_s, QVariant::fromValue(staffOperation())}}}}));
        QVERIFY2(form, qPrintable(component.errorString()));
        QQuickWindow window;
        qobject_cast<QQuickItem *>(form.get())->setParentItem(window.contentItem());
        window.resize(500, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The controller is created by the form, and the test works on that same object. A
        // separate controller would not show whether the field follows it.
        auto *sheet = form->property("controller").value<TaskforceMessageAddSheetController *>();
        QVERIFY(sheet);
        QQuickItem *field = findItem(qobject_cast<QQuickItem *>(form.get()), u"attachmentField"_s);
        QVERIFY(field);
        // Three choices for the three calls of pickFiles() below: the first shows its name, the
        // second is added and gives "mehrere...", and the third comes after the field was cleared.
        ui().fileResults << QStringList{pickable(u"Lage.txt"_s, "x")} << QStringList{pickable(u"Skizze.png"_s, "p")}
                         << QStringList{pickable(u"Karte.pdf"_s, "k")};
        await(sheet->pickFiles());
        QTRY_COMPARE(field->property("text").toString(), u"Lage.txt"_s);
        await(sheet->pickFiles());
        QTRY_COMPARE(field->property("text").toString(), u"mehrere..."_s);
        QQuickItem *clear = findItem(field, u"trailingButton"_s);
        QVERIFY(clear);
        // Emitting the signal directly makes the test independent of the icon's position and size.
        QMetaObject::invokeMethod(clear, "clicked");
        QTRY_VERIFY(sheet->files().isEmpty());
        QCOMPARE(field->property("text").toString(), QString());
        // The step the test is for. In QML, assigning a text to the field on clearing would end
        // its binding to the controller, and it would then stay empty here although a file has
        // been chosen.
        await(sheet->pickFiles());
        QTRY_COMPARE(field->property("text").toString(), u"Karte.pdf"_s);
    }

    // A failed POST of the message or of an attachment keeps the sheet open with the toast and the
    // log entry; nothing is uploaded after a failed message.
    void addFailure_data()
    {
        // The number of POSTs shows where saving stopped. If the message fails, there is one and
        // no file follows. If the first file fails, there are two, the message and that file; the
        // second file is not tried.
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("posts");
        QTest::newRow("message") << u"operation-messages"_s << 1;
        QTest::newRow("attachment") << u"operation-files"_s << 2;
    }

    void addFailure()
    {
        QFETCH(QString, failing);
        QFETCH(int, posts);
        fixture->failWith500(u"POST"_s, failing);
        auto sheet = openedAddSheet();
        QSignalSpy finished(sheet.get(), &SheetController::finished);
        // Two files, because with only one a sheet that went on after the failed upload could not
        // be told from one that stopped.
        ui().fileResults << QStringList{pickable(u"a.txt"_s, "a"), pickable(u"b.txt"_s, "b")};
        await(sheet->pickFiles());
        sheet->setValue(TaskforceMessageAddSheetController::senderKey, u"Leitstelle"_s);
        sheet->setValue(TaskforceMessageAddSheetController::textKey, u"Text"_s);
        await(sheet->submitSheet());
        QCOMPARE(fixture->testServer().requestsWith(u"POST"_s).size(), posts);
        QCOMPARE(finished.size(), 0);
        QCOMPARE(ui().callsOf(UiKind::Error).value(0).texts, QStringList{u"Fehler beim Speichern"_s});
        // Both rows expect the same log entry, whether the message or one of its files failed.
        QVERIFY(getLogMessages().contains(u"operation message save 1"_s));
        // The overlay shown while saving has to be gone after a failure too, or the open sheet
        // could not be used.
        QVERIFY(!ui().isLoadingShown());
    }

    // The show sheet: its rows, the caption by the number of attachments, and a download that
    // saves the file under its plain name or says that it failed.
    void showSheet_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("caption");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("one") << 1 << u"Anhang"_s;
        QTest::newRow("three") << 3 << u"Anhänge"_s;
    }

    void showSheet()
    {
        QFETCH(int, count);
        QFETCH(QString, caption);
        // Built from the stored form, so the test also covers joining the two time fields: the day
        // from datum and "11:00" from uhrzeit become "14.12.2026 11:00 Uhr". The type 2 must be
        // shown by its name, "E-Mail".
        const Message message = Message::fromJson(
            storedMessage(u"m3"_s, 2, at(11, 0), u"Pressestelle"_s, u"Stab"_s, u"Pressemitteilung"_s, u"Entwurf"_s));
        QVariantList files;
        // The files get the ids f1, f2 and so on but share one title. The number of titles must
        // still equal the number of files, so equal titles may not be merged.
        for (int i = 0; i < count; ++i)
            files << QVariant::fromValue(listedFile(u"f"_s + QString::number(i + 1), u"Datei.txt"_s));
        TaskforceMessageShowSheetController sheet;
        sheet.setArguments({{u"message"_s, QVariant::fromValue(message)}, {u"files"_s, files}});
        QStringList rows;
        for (const QVariant &row : sheet.rows())
            rows << row.toMap().value(u"caption"_s).toString() + u": "_s + row.toMap().value(u"value"_s).toString();
        QCOMPARE(rows, (QStringList{u"Datum: 14.12.2026 11:00 Uhr"_s, u"Art: E-Mail"_s, u"Absender: Pressestelle"_s,
                                    u"Empfänger: Stab"_s, u"Betreff: Pressemitteilung"_s, u"Nachricht: Entwurf"_s}));
        QCOMPARE(sheet.attachmentCaption(), caption);
        QCOMPARE(sheet.attachmentTitles().size(), count);
        QSignalSpy finished(&sheet, &SheetController::finished);
        await(sheet.submitSheet());
        QCOMPARE(finished.size(), 1);
        // Closing this sheet hands nothing back: it finishes once, with an invalid value.
        QVERIFY(!finished.first().first().isValid());
    }

    void download()
    {
        TaskforceMessageShowSheetController sheet;
        // The first id exists on the server with the content "x", put there by init(). The second
        // has no record, so loading it fails without a failure being set up.
        const QVariantList files{QVariant::fromValue(listedFile(u"f1"_s, u"Entwurf.txt"_s)),
                                 QVariant::fromValue(listedFile(u"gone"_s, u"Weg.txt"_s))};
        sheet.setArguments({{u"message"_s, QVariant::fromValue(Message())}, {u"files"_s, files}});
        QStringList opened;
        // Notes the paths and opens nothing. It refers to the local list, so it must not be called
        // after this test; init() replaces it before the next one.
        setFileLauncher([&opened](const QString &path) { opened << path; });
        await(sheet.downloadFile(0));
        QCOMPARE(ui().callsOf(UiKind::Loading).value(0).texts, QStringList{u"Anhang laden..."_s});
        QVERIFY(ui().callsOf(UiKind::Error).isEmpty());
        QCOMPARE(opened.size(), 1);
        // The saved file is named after the id and the extension, f1.txt, and not after the title
        // Entwurf.txt.
        QVERIFY(opened.first().endsWith(u"/f1.txt"_s));
        QFile saved(opened.first());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("x"));

        await(sheet.downloadFile(1));
        QCOMPARE(ui().callsOf(UiKind::Error).value(0).texts, QStringList{u"Fehler beim Laden des Anhangs"_s});
        // Still one: a file that could not be loaded must not be handed to the launcher.
        QCOMPARE(opened.size(), 1);
        QVERIFY(!ui().isLoadingShown());
    }

    // The date sheet: the switches start off and "Anwenden" hands the given range back; a switch
    // turned on without a bound takes the opening time, turned off again drops the bound.
    void dateSheet_data()
    {
        // The turns name the switches to flip, in order, so a key listed twice is turned on and
        // off again. In the last row this drops the 11:00 bound, while the 10:00 bound stays
        // although its own switch was never on: only turning a switch off removes a bound.
        QTest::addColumn<QVariant>("givenFrom");
        QTest::addColumn<QVariant>("givenTo");
        QTest::addColumn<QStringList>("turns");
        QTest::addColumn<QVariant>("from");
        QTest::addColumn<QVariant>("to");
        const QVariant none;
        QTest::newRow("untouched keeps the range")
            << QVariant(at(10, 0)) << QVariant(at(11, 0)) << QStringList{} << QVariant(at(10, 0)) << QVariant(at(11, 0));
        QTest::newRow("untouched without a range") << none << none << QStringList{} << none << none;
        QTest::newRow("from on takes the opening") << none << none << QStringList{u"fromSet"_s} << QVariant(at(12, 0)) << none;
        QTest::newRow("from on keeps the given")
            << QVariant(at(10, 0)) << none << QStringList{u"fromSet"_s} << QVariant(at(10, 0)) << none;
        QTest::newRow("to on and off drops it")
            << QVariant(at(10, 0)) << QVariant(at(11, 0)) << QStringList{u"toSet"_s, u"toSet"_s} << QVariant(at(10, 0)) << none;
    }

    void dateSheet()
    {
        QFETCH(QVariant, givenFrom);
        QFETCH(QVariant, givenTo);
        QFETCH(QStringList, turns);
        QFETCH(QVariant, from);
        QFETCH(QVariant, to);
        TaskforceFilterDateSheetController sheet;
        QVariantMap given;
        // A bound that is not set is left out of the map, so the sheet has to cope with a missing
        // key as well as with a given time.
        if (givenFrom.isValid())
            given.insert(u"from"_s, givenFrom);
        if (givenTo.isValid())
            given.insert(u"to"_s, givenTo);
        sheet.setArguments(given);
        QCOMPARE(sheet.values().value(u"fromSet"_s).toBool(), false);
        QCOMPARE(sheet.values().value(u"toSet"_s).toBool(), false);
        setCurrentDateTime(at(12, 30));  // later than the opening: the opening's time is taken
        // Each turn sets the opposite of the current value, as a tap on the switch would, so the
        // result depends on the turns before it.
        for (const QString &key : turns)
            sheet.setValue(key, !sheet.values().value(key).toBool());
        QSignalSpy finished(&sheet, &SheetController::finished);
        await(sheet.submitSheet());
        QCOMPARE(finished.size(), 1);
        // A result is expected even when neither bound is set. The log can then tell "no range"
        // from a dismissed sheet, which leaves its range as it was. The check after this line has
        // to come before the result is dereferenced.
        const std::optional<DateBounds> bounds = resultAs<DateBounds>(finished.first().first());
        QVERIFY(bounds);
        QCOMPARE(bounds->fromValue(), from);
        QCOMPARE(bounds->toValue(), to);
    }
};

// Creates the application object that windows, focus and the event loop need, and then runs the
// slots above. The generated .moc is included below because the class with Q_OBJECT is defined in
// this source and not in a header.
QTEST_MAIN(TestTaskforcePages)
#include "tst_taskforce_pages.moc"
