// The file and picture choosers, sheets, dialogs and notes, and opening a saved file. The app's
// port asks Main.qml, whose dialogs answer the awaiting coroutines; the scripted fake answers
// from its queues.

#include "app_window.h"
#include "await.h"
#include "fake_ui_port.h"

#include "http_helper.h"
#include "personal_model.h"
#include "secure_store.h"

#include <QDesktopServices>
#include <QJSEngine>
#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <optional>

Q_IMPORT_QML_PLUGIN(TorvelPlugin)

using namespace torvel;

namespace {

// The visual descendant with the object name (a popup's parts are no QObject children of it).
QQuickItem *visualChild(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = visualChild(child, name))
            return found;
    }
    return nullptr;
}

}  // namespace
using namespace Qt::StringLiterals;

namespace {

QCoro::Task<void> keepDone(QCoro::Task<void> request, bool *done)
{
    co_await std::move(request);
    *done = true;
}


}  // namespace

class TestUiPortFiles : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QList<QUrl> m_opened;

    QString makeFile(const QString &name)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
            qFatal("cannot write %s", qPrintable(file.fileName()));
        return file.fileName();
    }

public slots:
    // Stands in for the system's application while the test runs.
    void open(const QUrl &url) { m_opened << url; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A home of its own, with the pictures folder the picture chooser opens in.
        qputenv("HOME", m_dir.path().toLocal8Bit());
        QVERIFY(QDir(m_dir.path()).mkpath(u"Pictures"_s));
        QQuickStyle::setStyle(u"Material"_s);
        // The start page must reach nothing: requests fail at once, nothing is stored.
        qputenv("TORVEL_SERVER_URL", "https://127.0.0.1:1/");
        resetNetworkAccess();
        setSecureStore(std::make_unique<MemoryStore>());
    }

    void chooserInMainQml_data()
    {
        QTest::addColumn<bool>("images");
        QTest::addColumn<bool>("accept");
        QTest::newRow("files") << false << true;
        QTest::newRow("files cancelled") << false << false;
        QTest::newRow("pictures") << true << true;
        QTest::newRow("pictures cancelled") << true << false;
    }

    void chooserInMainQml()
    {
        QFETCH(bool, images);
        QFETCH(bool, accept);
        AppWindow app;
        QVERIFY(app.load());
        const QString path = makeFile(u"Einsatzstelle 1.jpg"_s);

        std::optional<QStringList> chosen;
        QCoro::Task<QStringList> request = images ? app.port->pickImages() : app.port->pickFiles();
        QCoro::Task<void> waiting = keepResult(std::move(request), &chosen);
        QObject *window = app.window;
        QObject *dialog = nullptr;
        QTRY_VERIFY((dialog = window->findChild<QObject *>(u"fileDialog"_s)));
        QVERIFY(dialog->property("visible").toBool());
        QVERIFY(!chosen);

        QCOMPARE(dialog->property("title").toString(), images ? u"Bilder auswählen"_s : u"Dateien auswählen"_s);
        QCOMPARE(dialog->property("fileMode").toInt(), 1);  // FileDialog.OpenFiles
        const QStringList filters = dialog->property("nameFilters").toStringList();
        if (images) {
            QCOMPARE(filters, QStringList{u"Bilder (*.jpg *.jpeg *.png *.gif *.JPG *.JPEG *.PNG *.GIF)"_s});
            const QString pictures = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0);
            QCOMPARE(dialog->property("currentFolder").toUrl(), QUrl::fromLocalFile(pictures));
        } else {
            // Every file: no filter, or the dialog's own one for all files.
            QVERIFY2(filters.isEmpty() || (filters.size() == 1 && filters[0].endsWith(u"(*)"_s)),
                     qPrintable(filters.join(u", "_s)));
        }

        if (accept) {
            // Two files ticked by taps on their rows (a folder above them, and for pictures a
            // file that is none left out), then "Öffnen".
            const QString second = makeFile(images ? u"Einsatzstelle 2.PNG"_s : u"Bericht.pdf"_s);
            makeFile(u"notiz.txt"_s);
            if (!images)
                QCOMPARE(dialog->property("currentFolder").toUrl(), QUrl::fromLocalFile(m_dir.path()));
            dialog->setProperty("currentFolder", QUrl::fromLocalFile(m_dir.path()));
            auto *quickWindow = qobject_cast<QQuickWindow *>(window);
            QVERIFY(quickWindow);
            auto *entries = visualChild(dialog->property("contentItem").value<QQuickItem *>(), u"entries"_s);
            QVERIFY(entries);
            auto row = [entries](const QString &name) -> QQuickItem * {
                const auto *content = entries->property("contentItem").value<QQuickItem *>();
                for (QQuickItem *item : content->childItems()) {
                    if (item->property("fileName").toString() == name)
                        return item;
                }
                return nullptr;
            };
            const QString first = QFileInfo(path).fileName();
            const QString secondName = QFileInfo(second).fileName();
            QTRY_VERIFY(row(first) && row(secondName));
            QVERIFY(row(u"Pictures"_s));
            QCOMPARE(row(u"notiz.txt"_s) != nullptr, !images);
            auto tap = [quickWindow](QQuickItem *item) {
                QVERIFY(item);
                const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
                QTest::mouseClick(quickWindow, Qt::LeftButton, {}, centre);
            };
            tap(row(secondName));
            tap(row(first));
            // Ticked and unticked again; a picture unticked and ticked again, which puts it last.
            const QString other = images ? first : u"notiz.txt"_s;
            tap(row(other));
            tap(row(other));
            QCOMPARE(
                visualChild(dialog->property("contentItem").value<QQuickItem *>(), u"chosenCount"_s)->property("text").toString(),
                u"2 Dateien ausgewählt"_s);
            QQuickItem *open = visualChild(dialog->property("footer").value<QQuickItem *>(), u"openButton"_s);
            QVERIFY(open);
            QVERIFY(open->isEnabled());
            tap(open);
            QTRY_VERIFY(chosen);
            QCOMPARE(*chosen, (QStringList{second, path}));
        } else {
            QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
            QTRY_VERIFY(chosen);
            QCOMPARE(*chosen, QStringList());
        }
        QTRY_VERIFY(!window->findChild<QObject *>(u"fileDialog"_s));
    }

    // Without a pictures folder the picture chooser opens in the home folder, not in whatever
    // folder the app was started from.
    void picturesWithoutPicturesFolder()
    {
        const QString pictures = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0);
        QVERIFY(QDir(pictures).removeRecursively());
        AppWindow app;
        QVERIFY(app.load());
        std::optional<QStringList> chosen;
        QCoro::Task<void> waiting = keepResult(app.port->pickImages(), &chosen);
        QObject *dialog = nullptr;
        QTRY_VERIFY((dialog = app.window->findChild<QObject *>(u"fileDialog"_s)));
        const QUrl shown = dialog->property("currentFolder").toUrl();
        QVERIFY(QDir().mkpath(pictures));
        QCOMPARE(shown, QUrl::fromLocalFile(m_dir.path()));
        QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
        QTRY_VERIFY(chosen);
    }

    // A sheet asked of the app's port opens in Main.qml with its arguments, and what its content
    // is done with reaches the awaiting coroutine.
    void sheetInMainQml()
    {
        AppWindow app;
        QVERIFY(app.load());
        QFile content(m_dir.filePath(u"Sheet.qml"_s));
        QVERIFY(content.open(QIODevice::WriteOnly));
        content.write(
            "import QtQuick\n"
            "Item { objectName: \"testSheet\"; property var sheetArgs; signal done(var result); implicitHeight: 40 }\n");
        content.close();

        std::optional<QVariant> result;
        QCoro::Task<void> waiting = keepResult(
            app.port->showBottomSheet(QUrl::fromLocalFile(content.fileName()), {{u"name"_s, u"Löschzug 1"_s}}), &result);
        QObject *sheet = nullptr;
        QTRY_VERIFY((sheet = app.window->findChild<QObject *>(u"testSheet"_s)));
        QCOMPARE(sheet->property("sheetArgs").toMap().value(u"name"_s).toString(), u"Löschzug 1"_s);
        QObject *popup = app.find("QQuickPopup", "sheet");
        QVERIFY(popup);
        QTRY_VERIFY(popup->property("opened").toBool());
        QVERIFY(!result);
        QVERIFY(QMetaObject::invokeMethod(sheet, "done", Q_ARG(QVariant, QVariant(u"gewählt"_s))));
        QTRY_VERIFY(result);
        QCOMPARE(result->toString(), u"gewählt"_s);
    }

    // The loading overlay, the notes, a confirmation and an alert asked of the app's port show in
    // Main.qml, and the answers reach the awaiting coroutines.
    void dialogsAndNotesInMainQml()
    {
        AppWindow app;
        QVERIFY(app.load());

        app.port->showLoading(u"Speichern..."_s);
        QObject *overlay = nullptr;
        QTRY_VERIFY((overlay = app.find("QQuickPopup", "shown")));
        QCOMPARE(overlay->property("text").toString(), u"Speichern..."_s);
        QTRY_VERIFY(overlay->property("opened").toBool());
        app.port->dismissLoading();
        QTRY_VERIFY(!overlay->property("visible").toBool());

        app.port->showError(u"Fehler beim Speichern"_s);
        QObject *notes = nullptr;
        QTRY_VERIFY((notes = app.find("QQuickPopup", "duration")));
        QCOMPARE(notes->property("count").toInt(), 1);
        QTRY_VERIFY(notes->property("opened").toBool());

        std::optional<bool> confirmed;
        QCoro::Task<void> confirming =
            keepResult(app.port->confirm(u"Löschen"_s, u"Wirklich löschen?"_s, u"Nein"_s, u"Ja"_s), &confirmed);
        QObject *confirm = nullptr;
        QTRY_VERIFY((confirm = app.window->findChild<QObject *>(u"confirmButton"_s)));
        QCOMPARE(confirm->property("text").toString(), u"Ja"_s);
        QTRY_VERIFY(app.find("QQuickPopup", "confirmLabel")->property("opened").toBool());
        QVERIFY(QMetaObject::invokeMethod(confirm, "clicked"));
        QTRY_VERIFY(confirmed);
        QVERIFY(*confirmed);

        bool alerted = false;
        QCoro::Task<void> alerting = keepDone(app.port->myAlertDialog(true, u"Hinweis"_s, u"Gespeichert"_s), &alerted);
        QObject *ok = nullptr;
        QTRY_VERIFY((ok = app.window->findChild<QObject *>(u"okButton"_s)));
        QTRY_VERIFY(app.find("QQuickPopup", "dismissible")->property("opened").toBool());
        QVERIFY(!alerted);
        QVERIFY(QMetaObject::invokeMethod(ok, "clicked"));
        QTRY_VERIFY(alerted);
    }

    // Closing the page in front and the one below it: of three pages pushed above the start
    // page the first stays in front, its push still awaiting; the two closed pushes complete
    // without a result. With one page pushed only it closes: the start page stays.
    void popPageAndBelowInMainQml_data()
    {
        QTest::addColumn<int>("pushed");
        QTest::addColumn<int>("closed");
        QTest::newRow("three pushed") << 3 << 2;
        QTest::newRow("one pushed") << 1 << 1;
    }

    void popPageAndBelowInMainQml()
    {
        QFETCH(int, pushed);
        QFETCH(int, closed);
        AppWindow app;
        QVERIFY(app.load());
        QObject *stack = app.window->findChild<QObject *>(u"pageStack"_s);
        QVERIFY(stack);
        const auto current = [stack] { return stack->property("currentItem").value<QObject *>(); };
        QTRY_COMPARE(stack->property("depth").toInt(), 1);  // the start page, once the first frame is shown
        QList<QObject *> pages{current()};

        std::vector<std::optional<QVariant>> results(pushed);
        std::vector<QCoro::Task<void>> pushes;
        for (int i = 0; i < pushed; ++i) {
            pushes.push_back(keepResult(app.port->pushRoute(u"/debug"_s, {}), &results[i]));
            QTRY_COMPARE(stack->property("depth").toInt(), i + 2);
            pages << current();
        }
        app.port->popPageAndBelow();
        QTRY_COMPARE(stack->property("depth").toInt(), pushed + 1 - closed);
        QCOMPARE(current(), pages.at(pushed - closed));
        for (int i = 0; i < pushed; ++i) {
            if (i < pushed - closed) {
                QVERIFY(!results[i]);
            } else {
                QTRY_VERIFY(results[i]);
                QVERIFY(!results[i]->isValid());
            }
        }
    }

    // A sheet's result reaches the awaiting coroutine as plain values: a list made in QML (a
    // script value) as a list, a record as the record.
    void sheetResults()
    {
        QmlUiPort port(nullptr);
        QList<int> ids;
        connect(&port, &QmlUiPort::sheetRequested, this, [&](int id) { ids << id; });
        QJSEngine script;
        const Personal person{u"pv-7"_s, u"1007"_s, u"Jan"_s, u"Meyer"_s, false};
        const QList<QVariant> answers{QVariant::fromValue(script.evaluate(u"[2, true]"_s)), QVariant::fromValue(person),
                                      QVariant()};
        for (qsizetype i = 0; i < answers.size(); ++i) {
            const QVariant &answer = answers.at(i);
            std::optional<QVariant> result;
            QCoro::Task<void> waiting = keepResult(port.showBottomSheet(QUrl(u"qrc:/sheet.qml"_s), QVariantMap()), &result);
            QCOMPARE(ids.size(), i + 1);
            port.finish(ids.last(), answer);
            QTRY_VERIFY(result);
            if (answer.metaType() == QMetaType::fromType<QJSValue>())
                QCOMPARE(*result, QVariant(QVariantList{2, true}));
            else
                QCOMPARE(*result, answer);
        }
    }

    void openFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opened");
        QTest::newRow("saved file") << u"Druckvorschau.pdf"_s << true;
        QTest::newRow("missing file") << u"fehlt.pdf"_s << false;
        QTest::newRow("folder") << QString() << false;
    }

    void openFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, opened);
        const QString path = name == u"fehlt.pdf"_s ? m_dir.filePath(name) : name.isEmpty() ? m_dir.path() : makeFile(name);
        m_opened.clear();
        QDesktopServices::setUrlHandler(u"file"_s, this, "open");
        QmlUiPort port(nullptr);
        const bool result = port.openFile(path);
        QDesktopServices::unsetUrlHandler(u"file"_s);
        QCOMPARE(result, opened);
        QCOMPARE(m_opened, opened ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>());
    }

    // Chooser answers come in the order they were scripted; an empty queue is a cancel, and
    // opening succeeds unless scripted otherwise.
    void fakeAnswersFromItsQueues()
    {
        auto ui = installFakeUiPort();
        const QStringList files{u"/daten/bericht.pdf"_s, u"/daten/liste.txt"_s};
        const QStringList pictures{u"/bilder/einsatz.jpg"_s};
        ui->fileResults << files;
        ui->imageResults << pictures;
        ui->openResults << false;
        QCOMPARE(await(uiPort().pickFiles()), files);
        QCOMPARE(await(uiPort().pickImages()), pictures);
        QCOMPARE(await(uiPort().pickFiles()), QStringList());
        QCOMPARE(await(uiPort().pickImages()), QStringList());
        QVERIFY(!uiPort().openFile(u"/daten/bericht.pdf"_s));
        QVERIFY(uiPort().openFile(u"/daten/liste.txt"_s));
        QCOMPARE(ui->kinds(),
                 (UiKinds{UiKind::Files, UiKind::Images, UiKind::Files, UiKind::Images, UiKind::OpenFile, UiKind::OpenFile}));
        QCOMPARE(ui->calls[0].result.toStringList(), files);
        QCOMPARE(ui->calls[2].result.toStringList(), QStringList());
        QCOMPARE(ui->calls[4].texts, QStringList{u"/daten/bericht.pdf"_s});
        QCOMPARE(ui->calls[4].result, QVariant(false));
        QCOMPARE(ui->calls[5].result, QVariant(true));
    }
};

QTEST_MAIN(TestUiPortFiles)
#include "tst_ui_port_files.moc"
