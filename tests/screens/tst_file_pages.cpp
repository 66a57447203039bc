// The attachment pages through their controllers: the fake UI port against the development
// server. The list's rows and what a row opens, uploads of several files with the two kinds of
// failure, files that cannot be read, a cancelled chooser, picture detection, the storage place
// of a linked document, rename and delete with their failures, and the download: loaded once
// per opening and saved under a plain name inside the attachments folder whatever the server's
// id and extension.

#include "await.h"
#include "fake_ui_port.h"
#include "find_item.h"
#include "operation_fixtures.h"
#include "screen_fixture.h"
#include "test_server.h"

#include "app_routing.h"
#include "debug_helper.h"
#include "file_opener_mobile.h"
#include "file_pages.h"
#include "notifiers.h"
#include "remote_helper.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// Drives the attachment list, the editor and their two QML pages against a local development
// server, with a fake UI port that records what the user would see and answers the choosers and
// questions. The usual path is to store records or replace a route on the server, build a
// controller with makeList or openEditor, await one action, and then compare the recorded UI
// calls, the recorded requests, the stored records and the log. The fixture, the server and the UI
// port are shared by the tests, so init() brings them back to a known state before each run.
// Chooser and confirm answers have to be queued before the action that asks for them, and replaced
// routes are taken away again before the checks.
Q_IMPORT_QML_PLUGIN(TorvelPlugin)

using namespace torvel;
using namespace Qt::StringLiterals;

using devserver::RecordedRequest;
using devserver::Response;

namespace {

// Both shownOperation() and storedFile() use this id, which is what makes a stored attachment
// belong to the operation on screen. listRows() overwrites it in one record to get an attachment
// of another operation.
const QString operationId = u"op-1"_s;

// Goes through the server's JSON form instead of filling a LocalOperation by hand, so the pages
// get an operation parsed the way a loaded one is. Every call builds a new value.
LocalOperation shownOperation()
{
    return Operation::fromJson(serverOperation(operationId, u"0"_s, 7, QDate(2026, 12, 15))).createLocalOperation();
}

// Turns content into a JSON array with one number from 0 to 255 per byte. The cast matters where
// char is signed: the first byte of the JPEG in downloadOnce(), 0xff, has to become 255 and would
// otherwise become -1.
QJsonArray byteArray(const QByteArray &bytes)
{
    QJsonArray values;
    for (const char byte : bytes)
        values.append(int(static_cast<unsigned char>(byte)));
    return values;
}

// A stored attachment with its content; documentId empty: linked to no document.
QJsonObject storedFile(const QString &id, const QString &title, const QString &extension, const QByteArray &content,
                       const QString &documentId = {})
{
    // An empty documentId is written as JSON null, not as an empty string. The two times are
    // fixed, 60000 ms apart. The qint64 casts pick one QJsonValue constructor; where the bare
    // literal is a long, the choice would be ambiguous.
    return QJsonObject{{u"id"_s, id},
                       {u"operation_id"_s, operationId},
                       {u"document_id"_s, documentId.isEmpty() ? QJsonValue() : QJsonValue(documentId)},
                       {u"message_id"_s, QJsonValue()},
                       {u"title"_s, title},
                       {u"extension"_s, extension},
                       {u"created"_s, qint64(1767225600000)},
                       {u"updated"_s, qint64(1767225660000)},
                       {u"content"_s, byteArray(content)}};
}

// The attachment as the list hands it to the editor (the listing has no content).
OperationFile listedFile(QJsonObject stored)
{
    // The parameter is a copy, so the caller's record keeps its content. With the key removed, any
    // content an editor shows later must have come from a GET.
    stored.remove(u"content"_s);
    return OperationFile::fromJson(stored);
}

// Passes the same two argument keys that listRows() finds in the pushed page. For an attachment
// with a document nothing more needs to be called: location() sees the document's request follow
// from this alone.
std::unique_ptr<FilesEditPageController> openEditor(const OperationFile &file)
{
    auto editor = std::make_unique<FilesEditPageController>();
    editor->setArguments({{u"operation"_s, QVariant::fromValue(shownOperation())}, {u"file"_s, QVariant::fromValue(file)}});
    return editor;
}

// Hands over the operation only; tests that need rows await reloadList() themselves.
std::unique_ptr<FilesPageController> makeList()
{
    auto list = std::make_unique<FilesPageController>();
    list->setOperation(QVariant::fromValue(shownOperation()));
    return list;
}

// Title and extension of each POSTed attachment, in the order sent.
QList<QStringList> postedFiles(const QList<RecordedRequest> &posts)
{
    // A body that is not a JSON object yields two empty strings, so a malformed POST shows up as a
    // difference in the comparison and keeps its place in the order.
    QList<QStringList> files;
    for (const RecordedRequest &post : posts) {
        const QJsonObject body = QJsonDocument::fromJson(post.body).object();
        files << QStringList{body.value(u"title"_s).toString(), body.value(u"extension"_s).toString()};
    }
    return files;
}

// MultilineOption lets ^ match at the start of every log line, so the tag is found wherever its
// line stands. The colon closes the tag: "operation files 1" does not match a line starting with
// "operation files 10:". The tag is not escaped and must hold no regular expression characters.
QRegularExpression logLine(const QString &tag)
{
    return QRegularExpression(u"^"_s + tag + u": "_s, QRegularExpression::MultilineOption);
}

// A real image is needed because editorView() waits until the Image element reports that it is
// ready, which placeholder bytes such as "x" could not reach.
QByteArray onePixelPng()
{
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
}

// Hidden and system entries are listed too, so a stray dot file counts as an extra entry in the
// folder comparisons of downloadHostileNames().
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

}  // namespace

// Qt Test runs the private slots: initTestCase() once, init() before every test function and again
// before each of its data rows, and a slot ending in _data to supply those rows. The helpers stand
// above the slots section so that they are not run as tests.
class TestFilePages : public QObject {
    Q_OBJECT

private:
    // Owns the test server; m_server is only a pointer into it and must not be used after the
    // fixture is gone.
    std::unique_ptr<ScreenFixture> m_fixture;
    TestServer *m_server = nullptr;
    // Fetched from the fixture again after each reset(), so a test should go through this member
    // and not keep a port from an earlier run.
    std::shared_ptr<FakeUiPort> m_ui;
    QTemporaryDir m_files;  // what the user picks from
    // Paths given to the launcher installed in initTestCase(), one entry per launch, repeated
    // launches of the same file included.
    QStringList m_launched;

    devserver::DevServer &server() { return m_server->server(); }

    // Writes the file anew on each call, so a name used by several rows ends up with the latest
    // content. The QFile closes when the function returns, which puts the content on disk before a
    // caller uses the path.
    QString pickable(const QString &name, const QByteArray &content)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        // A short write counts as a failure as well. qFatal is used because QVERIFY leaves its
        // function with a plain return, which does not fit one that returns a value.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QList<RecordedRequest> filesGets(const QString &id) { return m_server->requestsTo(u"operation-files/"_s + id); }

private slots:
    void initTestCase()
    {
        // Has to come before anything asks QStandardPaths for a location, since a path handed out
        // earlier would not change with test mode.
        QStandardPaths::setTestModeEnabled(true);
        // Qt Quick Controls takes the style when its QML is first loaded, so it is chosen before
        // any engine exists.
        QQuickStyle::setStyle(u"Material"_s);
        m_fixture = std::make_unique<ScreenFixture>();
        m_server = &m_fixture->testServer();
        QVERIFY(m_files.isValid());
        // Downloads end in this lambda, which notes the path instead of opening a program. It
        // captures this, so cleanupTestCase() replaces it with an empty launcher.
        setFileLauncher([this](const QString &path) { m_launched << path; });
    }

    void cleanupTestCase() { setFileLauncher({}); }

    // The UI port is read after reset(), and the requests are cleared last so that a test counts
    // only its own. Tests reuse ids such as f-1 and dok-1, which is why both collections are
    // emptied. The documents folder is deleted because downloadHostileNames() compares its
    // complete listing.
    void init()
    {
        QVERIFY(m_fixture->reset());
        m_ui = m_fixture->uiPort();
        m_launched.clear();
        QDir(documentsDirectory()).removeRecursively();
        for (const QString &collection : {u"operation-files"_s, u"operation-documents"_s})
            server().removeRecords(collection);
        server().clearRequests();
    }

    // Rows in the server's order (by title) with "Dateiformat: " and the extension, small; a row
    // opens the editor with the operation and the listed attachment, and the list loads again
    // after it.
    void listRows()
    {
        // Stored in the reverse of the expected order, so rows shown in insertion order would fail
        // the comparison.
        server().putRecord(u"operation-files"_s, storedFile(u"f-2"_s, u"Lageplan"_s, u".PDF"_s, "%PDF"));
        server().putRecord(u"operation-files"_s, storedFile(u"f-1"_s, u"Foto"_s, u".jpg"_s, "jpeg"));
        // Belongs to op-2 and must not appear. By its title it would stand between "Foto" and
        // "Lageplan", so a missing filter would change the compared lines.
        QJsonObject other = storedFile(u"f-9"_s, u"Fremd"_s, u".txt"_s, "x");
        other.insert(u"operation_id"_s, u"op-2"_s);
        server().putRecord(u"operation-files"_s, other);

        const auto list = makeList();
        await(list->reloadList());
        QList<QStringList> lines;
        for (const Row &row : list->rows()->rows()) {
            lines << row.lines;
            // Line indexes start at 0: the title at 0 keeps the normal size and the format line at
            // 1 is the first small one.
            QCOMPARE(row.firstSmallLine, 1);
        }
        QCOMPARE(lines, (QList<QStringList>{{"Foto", "Dateiformat: .jpg"}, {"Lageplan", "Dateiformat: .PDF"}}));
        QCOMPARE(getLogMessages(), QString());

        m_ui->calls.clear();
        // Row 0 is "Foto", hence the id f-1 below. The await ends only after the editor was pushed
        // and the list loaded again, so the final count of two requests is the first load plus
        // this one.
        await(list->openRecord(0));
        const UiCall push = m_ui->calls.first();
        QCOMPARE(push.kind, UiKind::Push);
        QCOMPARE(push.texts, QStringList{Routes::reportsOperationsFilesEdit});
        QCOMPARE(push.arguments.value(u"operation"_s).value<LocalOperation>().id, operationId);
        const OperationFile opened = push.arguments.value(u"file"_s).value<OperationFile>();
        QCOMPARE(opened.id, u"f-1"_s);
        // The editor receives the attachment without content and has to load it itself.
        QVERIFY(!opened.content);
        QCOMPARE(m_server->requestsTo(u"operation-files/"_s).size(), 2);
    }

    // A failed load shows the error screen without a toast; the loader logged it.
    void listFailure()
    {
        m_fixture->failWith500(u"GET"_s, u"operation-files"_s);
        const auto list = makeList();
        await(list->reloadList());
        QVERIFY(list->failed());
        QVERIFY(m_ui->callsOf(UiKind::Error).isEmpty());
        QVERIFY2(getLogMessages().contains(logLine(u"operation files 1"_s)), qPrintable(getLogMessages()));
    }

    // The tab as the operation view makes it: its texts, and the title bar's "pickFiles" sent
    // through the ImageNotifier uploads and shows the new row.
    void tabView()
    {
        // QML warnings name their source file, so a broken binding in any page fails the test,
        // while messages without ".qml" in them pass.
        QTest::failOnWarning(QRegularExpression(u"\\.qml"_s));
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine, QUrl(u"qrc:/Torvel/screens/reports/FilesPage.qml"_s));
        std::unique_ptr<QObject> tab(component.createWithInitialProperties(
            {{u"operation"_s, QVariant::fromValue(shownOperation())}, {u"active"_s, true}, {u"width"_s, 400}, {u"height"_s, 600}}));
        QVERIFY2(tab, qPrintable(component.errorString()));
        QQuickWindow window;
        // The tab is only an item. It needs a window to be laid out and to have its rows created.
        qobject_cast<QQuickItem *>(tab.get())->setParentItem(window.contentItem());
        window.resize(400, 600);
        window.show();
        auto *empty = tab->findChild<QQuickItem *>(u"emptyScreen"_s);
        QVERIFY(empty);
        // Retried because the load runs in the event loop; the caption is compared until it
        // matches or the time is up.
        QTRY_COMPARE(empty->findChild<QObject *>(u"caption"_s)->property("text").toString(), u"Keine Dateien vorhanden"_s);

        // One chooser answer holding one path. It must be queued before the command is sent,
        // because handling the command opens the chooser.
        m_ui->fileResults = {{pickable(u"Bericht.PDF"_s, "%PDF-1.4")}};
        imageNotifier().send(u"pickFiles"_s);
        QTRY_COMPARE(m_server->requestsWith(u"POST"_s).size(), 1);
        QVERIFY(imageNotifier().command().isEmpty());
        auto *rows = tab->findChild<QQuickItem *>(u"rows"_s);
        QTRY_COMPARE(rows->property("count").toInt(), 1);
        // The count can already be right before the view has created its delegates, so the row's
        // item is waited for separately.
        QTRY_VERIFY(findItem(rows, u"line0"_s));
        QCOMPARE(findItem(rows, u"line0"_s)->property("text").toString(), u"Bericht.PDF"_s);
        // The window was declared after the tab and would be destroyed first, with the tab's item
        // still inside it. Resetting the tab here keeps the order right.
        tab.reset();
    }

    // Several files in one upload: titles are the names, extensions keep their case with a dot
    // put in front; a failure stops the rest and is told by its kind. Files the chooser gives
    // that cannot be read send nothing at all.
    void upload_data()
    {
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<QStringList>("names");  // "-missing" / "-folder": a path that cannot be read
        QTest::addColumn<int>("failingPost");    // 0: none
        QTest::addColumn<bool>("serverError");   // the failing POST answers 500, else an answer that is no JSON
        QTest::addColumn<QList<QStringList>>("posted");
        QTest::addColumn<QString>("toast");

        // Three ways an extension is found: "Lageplan.PDF" keeps its upper case, "notiz.tar.txt"
        // gives only the part after the last dot, ".txt", and "LIESMICH", having no dot, gives its
        // whole name as ".LIESMICH".
        const QStringList three{u"Lageplan.PDF"_s, u"notiz.tar.txt"_s, u"LIESMICH"_s};
        QTest::newRow("all sent") << false << three << 0 << false
                                  << QList<QStringList>{{"Lageplan.PDF", ".PDF"},
                                                        {"notiz.tar.txt", ".txt"},
                                                        {"LIESMICH", ".LIESMICH"}}
                                  << QString();
        // The first file is stored, the second is sent and refused, and the third is never sent,
        // so two POSTs are expected. The next row differs only in the kind of failure and
        // therefore in the toast.
        QTest::newRow("second fails: server status")
            << false << three << 2 << true << QList<QStringList>{{"Lageplan.PDF", ".PDF"}, {"notiz.tar.txt", ".txt"}}
            << "Fehler beim Upload";
        QTest::newRow("second fails: no answer to read")
            << false << three << 2 << false << QList<QStringList>{{"Lageplan.PDF", ".PDF"}, {"notiz.tar.txt", ".txt"}}
            << "Datei kann nicht verwendet werden";
        // The readable file comes first and is still not sent, so all files have to be read before
        // the first POST goes out. The folder row has the unreadable one in front.
        QTest::newRow("one gone") << false << QStringList{u"a.pdf"_s, u"-missing"_s} << 0 << false << QList<QStringList>{}
                                  << "Datei kann nicht verwendet werden";
        QTest::newRow("one a folder") << false << QStringList{u"-folder"_s, u"a.pdf"_s} << 0 << false << QList<QStringList>{}
                                      << "Datei kann nicht verwendet werden";
        QTest::newRow("pictures") << true << QStringList{u"IMG_0001.JPG"_s, u"bild.png"_s} << 0 << false
                                  << QList<QStringList>{{"IMG_0001.JPG", ".JPG"}, {"bild.png", ".png"}} << QString();
        QTest::newRow("pictures: first fails") << true << QStringList{u"IMG_0001.JPG"_s, u"bild.png"_s} << 1 << true
                                               << QList<QStringList>{{"IMG_0001.JPG", ".JPG"}} << "Fehler beim Upload";
    }

    void upload()
    {
        QFETCH(bool, pictures);
        QFETCH(QStringList, names);
        QFETCH(int, failingPost);
        QFETCH(bool, serverError);
        QFETCH(QList<QStringList>, posted);
        QFETCH(QString, toast);
        QStringList paths;
        for (const QString &name : names) {
            // The name "weg.pdf" is never written to the folder, so the path points to nothing.
            if (name == u"-missing")
                paths << m_files.filePath(u"weg.pdf"_s);
            else if (name == u"-folder")
                paths << m_files.path();
            else
                paths << pickable(name, name.toUtf8() + " Inhalt");
        }
        if (pictures)
            m_ui->imageResults = {paths};
        else
            m_ui->fileResults = {paths};
        // Counts the POSTs that reach the replaced route, from 1, to match failingPost. The
        // handler captures it by reference together with other locals.
        int posts = 0;
        if (failingPost > 0) {
            // The other POSTs are stored as the server stores them.
            server().setRoute(u"POST"_s, u"operation-files"_s, [&](const RecordedRequest &request) {
                if (++posts == failingPost)
                    return serverError ? Response::json(500, QJsonObject{{u"message"_s, u"kaputt"_s}})
                                       : Response::bytes(201, "<html>kein JSON</html>", "text/html");
                const QJsonObject body = QJsonDocument::fromJson(request.body).object();
                server().putRecord(u"operation-files"_s, body);
                return Response::json(201, body);
            });
        }

        const auto list = makeList();
        await(list->reloadList());
        // Drops the first load's GET and UI calls. Otherwise the reload check below would always
        // find a list request, and the first UI call might not be the chooser.
        server().clearRequests();
        m_ui->calls.clear();
        await(list->upload(pictures));
        // The handler refers to locals of this method and must not outlive it. It is removed
        // before the first check because a failing check returns from the method at once.
        server().setRoute(u"POST"_s, u"operation-files"_s, {});

        QCOMPARE(m_ui->calls.first().kind, pictures ? UiKind::Images : UiKind::Files);
        // Expected in every row, also where a file cannot be read and nothing is sent.
        QCOMPARE(m_ui->callsOf(UiKind::Loading).first().texts, QStringList{u"Hochladen..."_s});
        QVERIFY(!m_ui->isLoadingShown());
        const QList<RecordedRequest> sent = m_server->requestsWith(u"POST"_s);
        QCOMPARE(postedFiles(sent), posted);
        for (const RecordedRequest &post : sent) {
            const QJsonObject body = QJsonDocument::fromJson(post.body).object();
            QCOMPARE(body.value(u"operation_id"_s).toString(), operationId);
            // The client makes the id itself: a random UUID in lower case without braces, with 4
            // as its version digit and 8, 9, a or b as the variant digit.
            QVERIFY(QRegularExpression(u"^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_s)
                        .match(body.value(u"id"_s).toString())
                        .hasMatch());
        }
        // The content arrives as chosen.
        const QList<QJsonObject> stored = server().records(u"operation-files"_s);
        // posted includes the request that failed, which is not stored. "second fails" gives 2 - 1
        // = 1, "pictures: first fails" 1 - 1 = 0 and "one gone" 0 - 0 = 0.
        const qsizetype storedCount = posted.size() - (failingPost > 0 ? 1 : 0);
        QCOMPARE(stored.size(), storedCount);
        for (const QJsonObject &record : stored) {
            const QString title = record.value(u"title"_s).toString();
            // Reads each record back through the program's own loader. Since the title is the file
            // name, the expected content follows from it: "bild.png" must hold "bild.png Inhalt".
            const OperationFile file = await(loadSingleRemoteFile(record.value(u"id"_s).toString()));
            QCOMPARE(file.content.value_or(QByteArray()), title.toUtf8() + " Inhalt");
        }

        const QList<UiCall> errors = m_ui->callsOf(UiKind::Error);
        if (toast.isEmpty()) {
            QVERIFY(errors.isEmpty());
            QCOMPARE(getLogMessages(), QString());
        } else {
            // Exactly one toast, however many files were left unsent.
            QCOMPARE(errors.size(), 1);
            QCOMPARE(errors.first().texts, QStringList{toast});
            QVERIFY2(getLogMessages().contains(logLine(u"pick files"_s)), qPrintable(getLogMessages()));
        }
        // The list shows what was stored: it loads again when anything was sent.
        QCOMPARE(list->rows()->rowCount(), storedCount);
        const QList<RecordedRequest> gets = m_server->requestsWith(u"GET"_s);
        // Compares the whole path, so the single-file GETs made by the content check above do not
        // count as a reload of the list.
        const bool reloaded =
            std::any_of(gets.cbegin(), gets.cend(), [](const RecordedRequest &get) { return get.path == u"operation-files/"; });
        // The reload depends on something having been stored: in "pictures: first fails" one POST
        // goes out, nothing is stored, and no list request is expected.
        QCOMPARE(reloaded, storedCount > 0);
    }

    // A cancelled chooser sends nothing and shows nothing.
    void cancelled_data()
    {
        QTest::addColumn<bool>("pictures");
        QTest::newRow("files") << false;
        QTest::newRow("pictures") << true;
    }

    void cancelled()
    {
        QFETCH(bool, pictures);
        const auto list = makeList();
        m_ui->calls.clear();
        server().clearRequests();
        await(list->upload(pictures));
        // No answer was queued for the chooser, which the fake port treats as a cancel. The
        // chooser is then the only UI call, so not even the loading display may appear.
        QCOMPARE(m_ui->kinds(), UiKinds{pictures ? UiKind::Images : UiKind::Files});
        QVERIFY(m_server->requestsWith(u"POST"_s).isEmpty());
    }

    // A picture is shown for exactly the lower-case picture extensions, with or without dot.
    void pictureDetection_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("picture");
        for (const char *extension : {"jpg", ".jpg", "jpeg", ".jpeg", "gif", ".gif", "png", ".png"})
            QTest::newRow(extension) << extension << true;
        // The whole text has to match: ".jpg " with its trailing space is not trimmed, and "x.jpg"
        // is refused although it ends in ".jpg". addRow() builds the row name from a format, which
        // newRow() cannot do.
        for (const char *extension : {".JPG", ".Png", "JPEG", ".pdf", ".txt", "", ".", ".jpg ", "x.jpg", ".bmp", ".webp"})
            QTest::addRow("not %s", extension) << extension << false;
    }

    void pictureDetection()
    {
        QFETCH(QString, extension);
        QFETCH(bool, picture);
        // The function is checked by itself and then through an editor, so that both give the same
        // answer.
        QCOMPARE(isPictureExtension(extension), picture);
        const auto editor = openEditor(listedFile(storedFile(u"f-1"_s, u"Foto"_s, extension, "x")));
        QCOMPARE(editor->isPicture(), picture);
    }

    // A tapped picture is loaded and shown as a picture; a failed load gives the tap text back.
    void pictureLoad()
    {
        const QByteArray png = onePixelPng();
        server().putRecord(u"operation-files"_s, storedFile(u"f-1"_s, u"Foto"_s, u".png"_s, png));
        const auto editor = openEditor(listedFile(storedFile(u"f-1"_s, u"Foto"_s, u".png"_s, png)));
        QVERIFY(editor->picture().isEmpty());
        await(editor->loadFile());
        QVERIFY(!editor->fileLoading());
        QCOMPARE(editor->picture().scheme(), u"data"_s);
        // Only the end of the data URL is compared, which proves that the bytes are unchanged and
        // leaves the media type in front of them open.
        QVERIFY(editor->picture().toString().endsWith(QString::fromLatin1(png.toBase64())));

        m_fixture->failWith500(u"GET"_s, u"operation-files/f-2"_s);
        const auto failing = openEditor(listedFile(storedFile(u"f-2"_s, u"Foto"_s, u".png"_s, png)));
        await(failing->loadFile());
        QVERIFY(!failing->fileLoading());
        QVERIFY(failing->picture().isEmpty());
        // The same tag is expected for a failed content load in downloadFailure() and a failed
        // PATCH in rename(), while the list load uses 1 and the delete uses 3.
        QVERIFY2(getLogMessages().contains(logLine(u"operation files 2"_s)), qPrintable(getLogMessages()));
    }

    // "Speicherort" only for an attachment with a document: its storage text once loaded,
    // "Laden..." while it is not known (or the document has none).
    void location_data()
    {
        QTest::addColumn<QString>("documentId");
        QTest::addColumn<QJsonValue>("location");  // undefined: no document stored
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("hint");
        QTest::newRow("with document") << "dok-1" << QJsonValue(u"\\\\srv-fw01\\Pläne\\Lageplan.pdf"_s) << true
                                       << "\\\\srv-fw01\\Pläne\\Lageplan.pdf";
        // An empty text is a stored document without a location and is different from the
        // undefined value in the next row, for which no document is stored at all. Both must end
        // in the same hint.
        QTest::newRow("document without storage text") << "dok-1" << QJsonValue(u""_s) << true << "Laden...";
        QTest::newRow("document gone") << "dok-1" << QJsonValue(QJsonValue::Undefined) << true << "Laden...";
        QTest::newRow("no document") << "" << QJsonValue(QJsonValue::Undefined) << false << "Laden...";
    }

    void location()
    {
        QFETCH(QString, documentId);
        QFETCH(QJsonValue, location);
        QFETCH(bool, shown);
        QFETCH(QString, hint);
        if (!location.isUndefined())
            server().putRecord(u"operation-documents"_s, QJsonObject{{u"id"_s, u"dok-1"_s},
                                                                     {u"idparent"_s, operationId},
                                                                     {u"bezeichnung"_s, u"Lageplan"_s},
                                                                     {u"dokument"_s, location}});
        const auto editor = openEditor(listedFile(storedFile(u"f-1"_s, u"Plan"_s, u".pdf"_s, "%PDF", documentId)));
        QCOMPARE(editor->hasDocument(), shown);
        QCOMPARE(editor->values().value(FilesEditPageController::titleKey).toString(), u"Plan"_s);
        // The request is started by opening the editor and is waited for here; without a document
        // there is none to wait for.
        if (shown)
            QTRY_COMPARE(m_server->requestsTo(u"operation-documents/dok-1"_s).size(), 1);
        // Gives the answer time to reach the hint after its request was seen, and gives an
        // unwanted request time to show up in the row without a document.
        QTest::qWait(50);
        QCOMPARE(editor->hints().value(FilesEditPageController::locationKey).toString(), hint);
        QCOMPARE(m_server->requestsTo(u"operation-documents/dok-1"_s).size(), shown ? 1 : 0);
        if (location.isUndefined() && shown)
            QVERIFY2(getLogMessages().contains(logLine(u"operation documents 1"_s)), qPrintable(getLogMessages()));
    }

    // The editor's view: "Speicherort" only with a document, the picture's tap text for a
    // picture, and no QML warning.
    void editorView_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("documentId");
        QTest::newRow("picture without document") << ".png"
                                                  << "";
        QTest::newRow("PDF with document") << ".pdf"
                                           << "dok-1";
    }

    void editorView()
    {
        QFETCH(QString, extension);
        QFETCH(QString, documentId);
        // The pattern matches any message that is not empty, so every warning fails this test, not
        // only those that name a QML file as in tabView().
        QTest::failOnWarning(QRegularExpression(u"."_s));
        // Stored for both rows, so the hidden field in the picture row follows from the attachment
        // having no link and not from a missing document.
        server().putRecord(u"operation-documents"_s, QJsonObject{{u"id"_s, u"dok-1"_s}, {u"dokument"_s, u"\\\\srv\\Plan.pdf"_s}});
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine, QUrl(u"qrc:/Torvel/screens/reports/FilesEditPage.qml"_s));
        const OperationFile file = listedFile(storedFile(u"f-1"_s, u"Plan"_s, extension, "x", documentId));
        std::unique_ptr<QObject> page(component.createWithInitialProperties(
            {{u"arguments"_s,
              QVariantMap{{u"operation"_s, QVariant::fromValue(shownOperation())}, {u"file"_s, QVariant::fromValue(file)}}},
             {u"width"_s, 400},
             {u"height"_s, 700}}));
        QVERIFY2(page, qPrintable(component.errorString()));
        QQuickWindow window;
        qobject_cast<QQuickItem *>(page.get())->setParentItem(window.contentItem());
        window.resize(400, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *root = qobject_cast<QQuickItem *>(page.get());
        // The replaced part of the sentence is only a placeholder for the operation's own title,
        // so the expected text stays right if shownOperation() changes.
        QCOMPARE(page->property("title").toString(), u"Datei bearbeiten: 2026/007: Brand Wohnung - Dokumentation"_s.replace(
                                                         u"2026/007: Brand Wohnung"_s, shownOperation().title()));
        QCOMPARE(findItem(root, u"locationField"_s)->isVisible(), !documentId.isEmpty());
        // In these rows the picture is the one without a document, so an empty documentId also
        // stands for "is a picture". A row with a linked picture would need a column of its own.
        QCOMPARE(findItem(root, u"picturePlace"_s)->isVisible(), documentId.isEmpty());
        QCOMPARE(findItem(root, u"titleField"_s)->property("text").toString(), u"Plan"_s);
        QVERIFY(findItem(root, u"downloadButton"_s)->isVisible());
        if (documentId.isEmpty()) {
            auto *screen = findItem(root, u"pictureScreen"_s);
            QCOMPARE(screen->findChild<QObject *>(u"caption"_s)->property("text").toString(), u"Tippen um Bild zu laden"_s);
        }
        if (!documentId.isEmpty()) {
            QTRY_COMPARE(findItem(root, u"locationField"_s)->property("hint").toString(), u"\\\\srv\\Plan.pdf"_s);
        } else {
            // A tap loads the picture and shows it in the screen's place.
            server().putRecord(u"operation-files"_s, storedFile(u"f-1"_s, u"Plan"_s, extension, onePixelPng()));
            // The point is given in the picture screen's own coordinates and mapped to the scene,
            // which is what the window expects. The window must already be exposed, as waited for
            // above.
            QTest::mouseClick(&window, Qt::LeftButton, {},
                              findItem(root, u"pictureScreen"_s)->mapToScene(QPointF(200, 60)).toPoint());
            // Waits for both the load and the decoding of the picture.
            QTRY_COMPARE(findItem(root, u"picture"_s)->property("status").toInt(), 1);  // Image.Ready
            QVERIFY(!findItem(root, u"pictureScreen"_s)->isVisible());
            QCOMPARE(filesGets(u"f-1"_s).size(), 1);
        }
        // Lets a running load finish before the page is destroyed. The page is then reset while
        // its window still exists, for the same reason as in tabView().
        QTRY_VERIFY(!m_ui->isLoadingShown());
        page.reset();
    }

    // "Downloaden" twice, after the picture was loaded too: one GET of the content per opening;
    // a new opening loads again.
    void downloadOnce()
    {
        // The space after \xe0 ends the escape; without it the "e" of "ein" would be read as
        // another hex digit.
        const QByteArray jpeg = "\xff\xd8\xff\xe0 ein Foto";
        server().putRecord(u"operation-files"_s, storedFile(u"f-1"_s, u"Foto"_s, u".jpg"_s, jpeg));
        const OperationFile listed = listedFile(storedFile(u"f-1"_s, u"Foto"_s, u".jpg"_s, jpeg));
        {
            const auto editor = openEditor(listed);
            await(editor->loadFile());
            await(editor->downloadFile());
            await(editor->downloadFile());
            QCOMPARE(filesGets(u"f-1"_s).size(), 1);
            // Each download launches the file again although the content is loaded only once.
            QCOMPARE(m_launched.size(), 2);
            QFile saved(editor->downloadedPath());
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(saved.readAll(), jpeg);
            // The file is named after the attachment's id and extension, not its title "Foto".
            QCOMPARE(QFileInfo(saved).fileName(), u"f-1.jpg"_s);
            QCOMPARE(QFileInfo(saved).absolutePath(), attachmentsDirectory());
        }
        {
            // Two steps at once share one load.
            const auto editor = openEditor(listed);
            // A QCoro task starts running when it is called, so its load is already under way when
            // downloadFile() begins and both have to wait for the same answer.
            QCoro::Task<void> picture = editor->loadFile();
            await(editor->downloadFile());
            // The task works on the editor and must end before the editor goes out of scope. It is
            // moved because a QCoro task cannot be copied.
            await(std::move(picture));
            // The request from the first opening is still counted, so two means one for each
            // opening.
            QCOMPARE(filesGets(u"f-1"_s).size(), 2);
            QVERIFY(!editor->picture().isEmpty());
        }
        QVERIFY(m_ui->callsOf(UiKind::Error).isEmpty());
        QCOMPARE(getLogMessages(), QString());
    }

    // The server's id and extension never make a path: the file lands directly in the
    // attachments folder under its plain encoded name, and nothing else is written.
    void downloadHostileNames_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("extension");
        QTest::newRow("climbing id") << "/../../x"
                                     << ".pdf";
        QTest::newRow("climbing extension") << "f-1"
                                            << "/../../../y";
        QTest::newRow("control characters") << "a\nb\x01\x7f"
                                            << ".t\tx\rt";
        QTest::newRow("backslashes") << "..\\..\\z"
                                     << "\\..\\w";
        // Even with nothing to build a name from, one file has to appear in the attachments
        // folder, so attachmentFileName() may not return an empty name here.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("only dots") << ".."
                                   << "..";
    }

    void downloadHostileNames()
    {
        QFETCH(QString, id);
        QFETCH(QString, extension);
        // The hostile id and extension arrive only in the answer; the editor is opened with the
        // plain f-1 and ".pdf" so that the request path stays the same. The file name must
        // therefore come from the loaded record.
        const QJsonObject hostile = storedFile(id, u"Datei"_s, extension, "Inhalt");
        server().setRoute(u"GET"_s, u"operation-files/f-1"_s, [hostile](const RecordedRequest &) {
            QJsonObject answer = hostile;
            // Sends the content in the form Node.js gives a Buffer in JSON, an object with the
            // bytes under "data", instead of the plain array from storedFile().
            answer.insert(u"content"_s, QJsonObject{{u"type"_s, u"Buffer"_s}, {u"data"_s, hostile.value(u"content"_s)}});
            return Response::json(200, answer);
        });
        const auto editor = openEditor(listedFile(storedFile(u"f-1"_s, u"Datei"_s, u".pdf"_s, "x")));
        await(editor->downloadFile());
        server().setRoute(u"GET"_s, u"operation-files/f-1"_s, {});

        QVERIFY2(m_ui->callsOf(UiKind::Error).isEmpty(), qPrintable(getLogMessages()));
        const QString path = editor->downloadedPath();
        QCOMPARE(QFileInfo(path).absolutePath(), attachmentsDirectory());
        // Compared with attachmentFileName() itself, so the encoding is not spelled out here. What
        // this row pins down is the folder and that a single file is in it.
        QCOMPARE(QFileInfo(path).fileName(), attachmentFileName(id, extension));
        QCOMPARE(entries(attachmentsDirectory()), QStringList{attachmentFileName(id, extension)});
        // A path that climbed out of the attachments folder by one level would leave a second
        // entry here. init() deleted this folder, so whatever is listed comes from this row.
        QCOMPARE(entries(documentsDirectory()), QStringList{u"Anhänge"_s});
        QCOMPARE(m_launched, QStringList{path});
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("Inhalt"));
    }

    // A download whose content cannot be loaded says so and opens nothing.
    void downloadFailure()
    {
        m_fixture->failWith500(u"GET"_s, u"operation-files/f-1"_s);
        const auto editor = openEditor(listedFile(storedFile(u"f-1"_s, u"Datei"_s, u".pdf"_s, "x")));
        await(editor->downloadFile());
        // The calls were not cleared after opening, so this also shows that opening the editor
        // makes no UI call. The loading display is closed before the error appears.
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Error}));
        QCOMPARE(m_ui->calls.last().texts, QStringList{u"Fehler beim Laden"_s});
        QVERIFY(m_launched.isEmpty());
        QVERIFY2(getLogMessages().contains(logLine(u"operation files 2"_s)), qPrintable(getLogMessages()));
    }

    // Renaming PATCHes the title alone; an empty one is refused with its message; a failure is
    // logged and keeps the editor open.
    void rename_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<UiKinds>("kinds");
        QTest::newRow("saved") << "Lageplan neu" << false
                               << UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Success, UiKind::Pop};
        QTest::newRow("failed") << "Lageplan neu" << true << UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Error};
        // No UI call at all is expected: the refusal appears in the editor's errors() for the
        // title field and not as a toast.
        QTest::newRow("empty") << "" << false << UiKinds{};
    }

    void rename()
    {
        QFETCH(QString, title);
        QFETCH(bool, fails);
        QFETCH(UiKinds, kinds);
        server().putRecord(u"operation-files"_s, storedFile(u"f-1"_s, u"Lageplan"_s, u".pdf"_s, "%PDF"));
        if (fails)
            m_fixture->failWith500(u"PATCH"_s, u"operation-files/f-1"_s);
        const auto editor = openEditor(listedFile(storedFile(u"f-1"_s, u"Lageplan"_s, u".pdf"_s, "%PDF")));
        m_ui->calls.clear();
        editor->setValue(FilesEditPageController::titleKey, title);
        await(editor->saveRecord());

        QCOMPARE(m_ui->kinds(), kinds);
        const QList<RecordedRequest> patches = m_server->requestsWith(u"PATCH"_s);
        QCOMPARE(patches.size(), title.isEmpty() ? 0 : 1);
        if (title.isEmpty()) {
            QCOMPARE(editor->errors().value(FilesEditPageController::titleKey).toString(),
                     u"Bitte geben Sie eine Bezeichnung ein"_s);
            // Leaves before the checks on the first PATCH, since first() must not be called on an
            // empty list.
            return;
        }
        QCOMPARE(patches.first().path, u"operation-files/f-1"_s);
        // The body is compared byte for byte, so sending any further field, the content included,
        // would fail.
        QCOMPARE(patches.first().body, QByteArray(R"({"title":"Lageplan neu"})"));
        // The replaced route answers 500 without touching the record, so the old title must still
        // be stored after a failure.
        QCOMPARE(server().record(u"operation-files"_s, u"f-1"_s)->value(u"title"_s).toString(),
                 fails ? u"Lageplan"_s : u"Lageplan neu"_s);
        if (fails) {
            QCOMPARE(m_ui->calls.last().texts, QStringList{u"Fehler beim Speichern"_s});
            QVERIFY2(getLogMessages().contains(logLine(u"operation files 2"_s)), qPrintable(getLogMessages()));
        } else {
            QCOMPARE(getLogMessages(), QString());
        }
    }

    // A confirmed delete closes the page without a success message, unlike a rename. A refused one
    // stops after the question, and a failed one shows the error without a Pop, so the editor
    // stays open.
    void deleting_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<UiKinds>("kinds");
        QTest::newRow("Ja") << true << false << UiKinds{UiKind::Confirm, UiKind::Loading, UiKind::Dismiss, UiKind::Pop};
        QTest::newRow("Nein") << false << false << UiKinds{UiKind::Confirm};
        QTest::newRow("failed") << true << true << UiKinds{UiKind::Confirm, UiKind::Loading, UiKind::Dismiss, UiKind::Error};
    }

    void deleting()
    {
        QFETCH(bool, confirmed);
        QFETCH(bool, fails);
        QFETCH(UiKinds, kinds);
        server().putRecord(u"operation-files"_s, storedFile(u"f-1"_s, u"Lageplan"_s, u".pdf"_s, "%PDF"));
        if (fails)
            m_fixture->failWith500(u"DELETE"_s, u"operation-files/f-1"_s);
        const auto editor = openEditor(listedFile(storedFile(u"f-1"_s, u"Lageplan"_s, u".pdf"_s, "%PDF")));
        QVERIFY(editor->canDelete());
        m_ui->calls.clear();
        // Queued before deleteRecord(), which asks the question and waits for this answer.
        m_ui->confirmAnswers = {confirmed};
        await(editor->deleteRecord());

        QCOMPARE(m_ui->kinds(), kinds);
        QCOMPARE(m_ui->calls.first().texts,
                 (QStringList{u"Löschen?"_s, u"Sind Sie sicher, dass Sie diesen Eintrag löschen möchten?"_s, u"Nein"_s, u"Ja"_s}));
        QCOMPARE(m_server->requestsWith(u"DELETE"_s).size(), confirmed ? 1 : 0);
        // The record is gone only after a confirmed delete that worked: "Ja" gives false, "Nein"
        // and "failed" both give true.
        QCOMPARE(server().record(u"operation-files"_s, u"f-1"_s).has_value(), !confirmed || fails);
        if (fails) {
            QCOMPARE(m_ui->calls.last().texts, QStringList{u"Fehler beim Löschen"_s});
            QVERIFY2(getLogMessages().contains(logLine(u"operation files 3"_s)), qPrintable(getLogMessages()));
        }
    }
};

// Provides main() with the application object that the QML tests need. The moc file is included
// below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestFilePages)
#include "tst_file_pages.moc"
