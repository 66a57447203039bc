// The file and picture choosers and opening a saved file. The app's port asks Main.qml, whose
// file dialog answers the awaiting coroutine; the scripted fake answers from its queues.

#include "await.h"
#include "fake_ui_port.h"

#include "http_helper.h"
#include "personal_model.h"
#include "my_app.h"
#include "qml_ui_port.h"
#include "secure_store.h"

#include <QDesktopServices>
#include <QJSEngine>
#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <optional>

Q_IMPORT_QML_PLUGIN(TorvelPlugin)

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

template<typename T>
QCoro::Task<void> keepResult(QCoro::Task<T> request, std::optional<T> *result)
{
    *result = co_await std::move(request);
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
        MyApp app;
        QQmlApplicationEngine engine;
        engine.addImportPath(u"qrc:/"_s);  // the module's qmldir lies at qrc:/Torvel/qmldir
        QVERIFY(app.load(engine));
        auto *port = dynamic_cast<QmlUiPort *>(&uiPort());
        QVERIFY(port);
        const QString path = makeFile(u"Einsatzstelle 1.jpg"_s);

        std::optional<QStringList> chosen;
        QCoro::Task<QStringList> request = images ? port->pickImages() : port->pickFiles();
        QCoro::Task<void> waiting = keepResult(std::move(request), &chosen);
        QObject *window = engine.rootObjects().first();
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
            // Chosen in the dialog's own window content (offscreen there is no native one), as
            // its "Open" button does.
            QObject *shown = nullptr;
            for (QObject *object : window->findChildren<QObject *>()) {
                if (object->inherits("QQuickFileDialogImpl"))
                    shown = object;
            }
            QVERIFY(shown);
            shown->setProperty("currentFolder", QUrl::fromLocalFile(m_dir.path()));
            shown->setProperty("selectedFile", QUrl::fromLocalFile(path));
            QTRY_COMPARE(shown->property("selectedFile").toUrl(), QUrl::fromLocalFile(path));
            QVERIFY(QMetaObject::invokeMethod(shown, "accept"));
        } else {
            QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
        }
        QTRY_VERIFY(chosen);
        QCOMPARE(*chosen, accept ? QStringList{path} : QStringList());
        QTRY_VERIFY(!window->findChild<QObject *>(u"fileDialog"_s));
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
