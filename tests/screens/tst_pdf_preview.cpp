// The PDF preview page: its page model reads a generated operation report and stored documents
// (every page, drawn off the user-interface thread, not blank), a drawing outlives the model it
// was asked of, the page shows the pages with the page number, and a document it cannot show
// (damaged bytes) goes to the system's viewer with the error toast while the page closes.

#include "fake_ui_port.h"

#include "app_routing.h"
#include "clock_helper.h"
#include "file_opener_mobile.h"
#include "operation_report_model.h"
#include "pdf_documents.h"
#include "pdf_page_images.h"
#include "pdf_pages.h"
#include "pdf_preview_page.h"
#include "ui_port.h"

#include "../pdf/pdf_tools.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageResponse>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

// An operation whose report runs over several pages.
QByteArray generatedReport()
{
    ReportOperation operation;
    operation.id = u"op1"_s;
    operation.begin = QDateTime(QDate(2026, 3, 5), QTime(14, 7));
    operation.end = QDateTime(QDate(2026, 3, 5), QTime(18, 0));
    operation.year = 2026;
    operation.number = 51;
    operation.subcase = u"Tier in Notlage"_s;
    operation.city = u"Altenbrück"_s;
    QStringList lines;
    for (int line = 1; line <= 160; ++line)
        lines << u"Zeile %1 des Berichts: Anfahrt, Erkundung und Übergabe an den Eigentümer."_s.arg(line);
    operation.report = lines.join(u'\n');
    return makeOperationReportPdf({}, operation);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page count as poppler reads the document.
int pdfinfoPages(const QByteArray &pdf)
{
    QTemporaryDir folder;
    const std::optional<QString> info = toolOutput(u"pdfinfo"_s, {savedPdf(folder, pdf, u"document.pdf"_s)});
    for (const QString &line : info.value_or(QString()).split(u'\n')) {
        if (line.startsWith(u"Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.alpha() > 0 && (colour.red() < 200 || colour.green() < 200 || colour.blue() < 200))
                return true;
        }
    }
    return false;
}

// The picture the module's provider draws for the address of a page row.
QImage drawnPicture(const QString &address, QSize size)
{
    const QString prefix = u"image://"_s + pdfPagesProvider + u"/"_s;
    if (!address.startsWith(prefix))
        return QImage();
    PdfPageImages provider;
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(address.mid(prefix.size()), size));
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    if (!finished.wait(10000))
        return QImage();
    std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
    return texture ? texture->image() : QImage();
}

// Delegates are items of their view, not its children as objects.
QQuickItem *itemNamed(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = itemNamed(child, name))
            return found;
    }
    return nullptr;
}

QString pageAddress(const PdfPages &pages, int page)
{
    return pages.data(pages.index(page), PdfPages::ImageRole).toString();
}

QVariantMap previewArguments(const QByteArray &document, const QString &name = QString())
{
    QVariantMap arguments{{u"document"_s, document}};
    if (!name.isEmpty())
        arguments.insert(u"name"_s, name);
    return arguments;
}

}  // namespace

class TestPdfPreview : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeUiPort> ui;
    QTemporaryDir home;
    QStringList launched;

    // The route's view made in a window of its own, as the page stack makes it.
    struct ShownPage {
        QQmlEngine engine;
        QQuickWindow window;
        std::unique_ptr<QObject> page;
    };

    std::unique_ptr<ShownPage> show(const QVariantMap &arguments, const QString &importPath = QString())
    {
        auto shown = std::make_unique<ShownPage>();
        if (!importPath.isEmpty())
            shown->engine.addImportPath(importPath);
        shown->engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&shown->engine, *routeView(Routes::pdfPreview, arguments));
        shown->page.reset(component.createWithInitialProperties({{u"arguments"_s, arguments}}));
        if (!shown->page) {
            qWarning() << component.errors();
            return nullptr;
        }
        auto *item = qobject_cast<QQuickItem *>(shown->page.get());
        shown->window.resize(420, 700);
        item->setParentItem(shown->window.contentItem());
        item->setSize(QSizeF(420, 700));
        shown->window.show();
        return shown;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", home.filePath(u"data"_s).toLocal8Bit());
        setFileLauncher([this](const QString &path) { launched << path; });
    }

    void cleanupTestCase() { setFileLauncher({}); }

    void init()
    {
        ui = installFakeUiPort();
        launched.clear();
        setCurrentDateTime(QDateTime(QDate(2026, 3, 6), QTime(9, 30)));
    }

    void cleanup() { setCurrentDateTime(std::nullopt); }

    // What the page hands its viewer is the document itself, and Qt's renderer reads every page
    // of it and draws the first with ink on it; the page shows as many pages, numbered "1 / y",
    // and does not fall back.
    void showsTheDocument_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::newRow("generated report") << generatedReport();
        QTest::newRow("stored certificate template")
            << fileBytes(QStringLiteral(DEVSERVER_ASSETS "/template_personal_certificate.pdf"));
        QTest::newRow("stored form") << fileBytes(QStringLiteral(TEST_PDFS "/form.pdf"));
    }

    void showsTheDocument()
    {
        QFETCH(QByteArray, document);
        QVERIFY(document.startsWith("%PDF-"));
        const int pages = pdfinfoPages(document);
        QVERIFY(pages > 0);

        PdfPreviewPageController controller;
        controller.setArguments(previewArguments(document));
        QCOMPARE(controller.document(), document);
        PdfPages model;
        model.setDocument(controller.document());
        QCOMPARE(model.status(), PdfPages::Status::Ready);
        QCOMPARE(model.rowCount(), pages);
        const qreal width = model.data(model.index(0), PdfPages::PointWidthRole).toReal();
        const qreal height = model.data(model.index(0), PdfPages::PointHeightRole).toReal();
        QVERIFY(width > 100 && height > 100);
        QVERIFY(model.widestPage() >= width);
        const QImage first = drawnPicture(pageAddress(model, 0), QSize(300, 0));
        QCOMPARE(first.width(), 300);
        QCOMPARE(first.height(), qRound(300 * height / width));
        QVERIFY(hasInk(first));
        const QImage last = drawnPicture(pageAddress(model, pages - 1), QSize(300, 0));
        QVERIFY(!last.isNull());

        std::unique_ptr<ShownPage> shown = show(previewArguments(document));
        QVERIFY(shown);
        auto *list = shown->page->findChild<QObject *>(u"pdfPages"_s);
        QVERIFY(list);
        QTRY_COMPARE(list->property("count").toInt(), pages);
        auto *number = shown->page->findChild<QObject *>(u"pageNumber"_s);
        QVERIFY(number);
        QTRY_COMPARE(number->property("text").toString(), u"1 / %1"_s.arg(pages));
        QQuickItem *picture = nullptr;
        QTRY_VERIFY((picture = itemNamed(shown->window.contentItem(), u"pdfPage"_s)));
        QTRY_COMPARE(picture->property("status").toInt(), 1);  // Image.Ready
        QTest::qWait(50);
        QCOMPARE(ui->kinds(), UiKinds());
        QVERIFY(launched.isEmpty());
    }

    // A picture asked for keeps its document: the model may go (the page closed) before it is
    // drawn. Once the model is gone, no new picture finds the document; nor does an address
    // that names no page; and a picture asked far too large is drawn at the pixel limit.
    void picturesOutliveTheirModel()
    {
        PdfPageImages provider;
        auto pages = std::make_unique<PdfPages>();
        pages->setDocument(generatedReport());
        const QString prefix = u"image://"_s + pdfPagesProvider + u"/"_s;
        const QString first = pageAddress(*pages, 0).mid(prefix.size());
        std::vector<std::unique_ptr<QQuickImageResponse>> responses;
        std::vector<std::unique_ptr<QSignalSpy>> finished;
        for (int copy = 0; copy < 8; ++copy) {
            responses.emplace_back(provider.requestImageResponse(first, QSize(1200, 0)));
            finished.push_back(std::make_unique<QSignalSpy>(responses.back().get(), &QQuickImageResponse::finished));
        }
        pages.reset();
        for (std::size_t at = 0; at < responses.size(); ++at) {
            QTRY_COMPARE_WITH_TIMEOUT(finished.at(at)->count(), 1, 10000);
            std::unique_ptr<QQuickTextureFactory> texture(responses.at(at)->textureFactory());
            QVERIFY(texture);
            QCOMPARE(texture->image().width(), 1200);
        }
        QVERIFY(drawnPicture(prefix + first, QSize(300, 0)).isNull());

        PdfPages other;
        other.setDocument(generatedReport());
        const QString address = pageAddress(other, 0);
        const QString key = address.mid(prefix.size()).section(u'/', 0, 0);
        for (const QString &wrong : {u"%1/9"_s.arg(key), u"%1/-1"_s.arg(key), u"%1/x"_s.arg(key), key, QString()})
            QVERIFY2(drawnPicture(prefix + wrong, QSize(300, 0)).isNull(), qPrintable(wrong));
        const QImage huge = drawnPicture(address, QSize(100000, 0));
        QVERIFY(!huge.isNull());
        QVERIFY(qint64(huge.width()) * huge.height() <= maxPdfPagePixels);
        QVERIFY(huge.width() > 2000);
    }

    // Bytes that are no document: status Failed, no pages.
    void unreadableDocumentHasNoPages()
    {
        PdfPages pages;
        QCOMPARE(pages.status(), PdfPages::Status::Empty);
        for (const QByteArray &bytes : {QByteArray(), QByteArray("%PDF-1.7\n"), QByteArray("<html>502</html>")}) {
            pages.setDocument(bytes);
            QCOMPARE(pages.status(), PdfPages::Status::Failed);
            QCOMPARE(pages.rowCount(), 0);
            QCOMPARE(pages.widestPage(), 0.0);
        }
        pages.setDocument(generatedReport());
        QCOMPARE(pages.status(), PdfPages::Status::Ready);
        QVERIFY(pages.rowCount() > 1);
    }

    // The bar button: the document saved under the given name (or "Druckvorschau.pdf") and
    // handed to the system's viewer; the page stays.
    void opensInTheSystemViewer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("saved");
        QTest::newRow("default name") << QString() << u"Druckvorschau.pdf"_s;
        QTest::newRow("given name") << u"Bericht 2026-051.pdf"_s << u"Bericht 2026-051.pdf"_s;
    }

    void opensInTheSystemViewer()
    {
        QFETCH(QString, name);
        QFETCH(QString, saved);
        const QByteArray document = generatedReport();
        std::unique_ptr<ShownPage> shown = show(previewArguments(document, name));
        QVERIFY(shown);
        auto *controller = shown->page->findChild<PdfPreviewPageController *>();
        QVERIFY(controller);
        QCOMPARE(controller->title(), QFileInfo(saved).completeBaseName());
        auto *button = shown->page->findChild<QObject *>(u"openExternallyButton"_s);
        QVERIFY(button);
        QMetaObject::invokeMethod(button, "clicked");
        QTRY_COMPARE(launched.size(), 1);
        QCOMPARE(QFileInfo(launched.first()).fileName(), saved);
        QCOMPARE(fileBytes(launched.first()), document);
        QCOMPARE(ui->kinds(), UiKinds());
    }

    // A document the viewer cannot read: saved and opened in the system's viewer as it came,
    // the error toast, and the page closes, once.
    void damagedDocumentFallsBack_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::newRow("no PDF") << QByteArray("<html>Fehler 502</html>");
        QTest::newRow("empty") << QByteArray();
        QByteArray scrambled = generatedReport();
        for (qsizetype at = 0; at < scrambled.size(); at += 7)
            scrambled[at] = char(~scrambled.at(at));
        QTest::newRow("scrambled report") << scrambled;
        QTest::newRow("header only") << QByteArray("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
        // Qt's renderer stops the process on a negative offset in the cross-reference table.
        QByteArray negative = fileBytes(QStringLiteral(TEST_PDFS "/form.pdf"));
        const qsizetype entry = negative.indexOf("\n0000000016 00000 n");
        QVERIFY(entry > 0);
        negative[entry + 1] = '-';
        QTest::newRow("negative cross-reference offset") << negative;
    }

    void damagedDocumentFallsBack()
    {
        QFETCH(QByteArray, document);
        std::unique_ptr<ShownPage> shown = show(previewArguments(document));
        QVERIFY(shown);
        QTRY_COMPARE(ui->callsOf(UiKind::Pop).size(), 1);
        QCOMPARE(ui->kinds(), (UiKinds{UiKind::Error, UiKind::Pop}));
        QCOMPARE(ui->calls.first().texts, QStringList{u"Fehler beim Laden der Einsatzdaten"_s});
        QTRY_COMPARE(launched.size(), 1);
        QCOMPARE(QFileInfo(launched.first()).fileName(), u"Druckvorschau.pdf"_s);
        QCOMPARE(fileBytes(launched.first()), document);
        QTest::qWait(50);
        QCOMPARE(ui->callsOf(UiKind::Pop).size(), 1);
    }
};

QTEST_MAIN(TestPdfPreview)
#include "tst_pdf_preview.moc"
