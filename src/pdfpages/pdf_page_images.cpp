/*
 * Draws single PDF pages for Qt Quick on the global thread pool. A request's id is split into key
 * and page, and the key is looked up in a mutex-guarded table of weak pointers. The strong pointer
 * found there travels with a pool task, which renders the page and signals the image back to the
 * response. An atomic flag shared by both carries a cancellation to the task. A lookup that finds
 * nothing takes the same path and ends as a null image with an error text.
 */
#include "pdf_page_images.h"

#include <cctype>

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <cmath>

namespace torvel {

namespace {

QMutex listMutex;
// Weak, so that an entry alone keeps no document in memory; a key whose document is gone gives
// null just as an unknown key does.
QHash<QString, std::weak_ptr<PdfPagesDocument>> listed;
// Counts up under listMutex and is not reset, so a late request with a withdrawn key cannot reach
// a newer document.
quint64 lastKey = 0;

std::shared_ptr<PdfPagesDocument> listedDocument(const QString &key)
{
    const QMutexLocker lock(&listMutex);
    return listed.value(key).lock();
}

// The last holder may be a drawing on the pool: the document's objects go on their own thread.
void deleteDocument(PdfPagesDocument *document)
{
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application object there is no event loop to post to, so the document is deleted
    // right here.
    if (!app || QThread::currentThread() == document->pdf.thread())
        delete document;
    else
        QMetaObject::invokeMethod(
            app, [document] { delete document; }, Qt::QueuedConnection);
}

// The width in points must be above zero, as the aspect divides by it; drawPdfPage checks this
// first. A page of 600 x 800 points asked for with width 300 and height 0 becomes 300 x 400.
QSize pageSize(QSizeF points, QSize requested)
{
    const qreal aspect = points.height() / points.width();
    QSizeF size = points * (96.0 / 72.0);
    if (requested.width() > 0 && requested.height() > 0)
        size = points.scaled(QSizeF(requested), Qt::KeepAspectRatio);
    else if (requested.width() > 0)
        size = QSizeF(requested.width(), requested.width() * aspect);
    else if (requested.height() > 0)
        size = QSizeF(requested.height() / aspect, requested.height());
    const qreal pixels = size.width() * size.height();
    if (pixels > maxPdfPagePixels) {
        // Both sides shrink by the square root of the excess, which keeps the proportions: 6000 x
        // 8000 is 48 million pixels, the factor is 0.5 and the result 3000 x 4000. The sides are
        // then cut, not rounded, as rounding up could pass the limit.
        size *= std::sqrt(maxPdfPagePixels / pixels);
        return QSize(qMax(1, int(size.width())), qMax(1, int(size.height())));
    }
    return QSize(qMax(1, qRound(size.width())), qMax(1, qRound(size.height())));
}

// Draws on the pool and hands the picture to its response (on the response's thread; a
// response already gone gets nothing).
class PageDrawing : public QObject, public QRunnable {
    Q_OBJECT
public:
    PageDrawing(std::shared_ptr<PdfPagesDocument> document, int page, QSize requested, std::shared_ptr<std::atomic_bool> cancelled)
        : m_document(std::move(document)), m_page(page), m_requested(requested), m_cancelled(std::move(cancelled))
    {
    }

    void run() override
    {
        QImage image;
        // The flag is read once, before drawing; a page already being rendered is finished even
        // when cancelled meanwhile.
        if (m_document && !*m_cancelled)
            image = drawPdfPage(*m_document, m_page, m_requested);
        // Released before the signal, so that the task no longer holds the document while the
        // image is delivered.
        m_document.reset();
        emit drawn(image);
    }

signals:
    void drawn(const QImage &image);

private:
    std::shared_ptr<PdfPagesDocument> m_document;
    const int m_page;
    const QSize m_requested;
    const std::shared_ptr<std::atomic_bool> m_cancelled;
};

class PageResponse : public QQuickImageResponse {
    Q_OBJECT
public:
    PageResponse(std::shared_ptr<PdfPagesDocument> document, int page, QSize requested)
    {
        auto *drawing = new PageDrawing(std::move(document), page, requested, m_cancelled);
        // Connected before the start, as the pool may run the drawing at once and deletes it
        // afterwards. The signal comes from a pool thread, so the automatic connection queues it
        // to the response's thread.
        connect(drawing, &PageDrawing::drawn, this, &PageResponse::take);
        QThreadPool::globalInstance()->start(drawing);
    }

    QQuickTextureFactory *textureFactory() const override { return QQuickTextureFactory::textureFactoryForImage(m_image); }
    QString errorString() const override { return m_error; }
    void cancel() override { *m_cancelled = true; }

private:
    void take(const QImage &image)
    {
        m_image = image;
        if (image.isNull() && !*m_cancelled)
            m_error = QStringLiteral("Die Seite kann nicht gezeigt werden");
        // Emitted for failed and cancelled drawings too, as Qt Quick waits for this signal before
        // it disposes of the response.
        emit finished();
    }

    // Shared with the drawing, which may still read it after the response is gone.
    const std::shared_ptr<std::atomic_bool> m_cancelled = std::make_shared<std::atomic_bool>(false);
    QImage m_image;
    QString m_error;
};

// Whether a cross-reference table holds an entry with a negative offset ("-000000015 00000 n").
// The renderer of Qt 6.4 stops the process on such an entry instead of refusing the document.
// Only the classic tables are looked at (from "xref" to "trailer"); a cross-reference stream
// has no text to look at.
bool hasNegativeCrossReference(const QByteArray &bytes)
{
    static const QByteArray table = QByteArrayLiteral("xref");
    static const QByteArray trailer = QByteArrayLiteral("trailer");
    const auto endOfLine = [](char c) { return c == '\n' || c == '\r'; };
    for (qsizetype at = bytes.indexOf(table); at >= 0; at = bytes.indexOf(table, at + table.size())) {
        // A table begins with "xref" on a line of its own ("startxref" names where one starts).
        qsizetype after = at + table.size();
        while (after < bytes.size() && bytes[after] == ' ')
            ++after;
        if ((at > 0 && !endOfLine(bytes[at - 1])) || after >= bytes.size() || !endOfLine(bytes[after]))
            continue;
        // Without a "trailer" after it, the table is taken to reach to the end of the bytes.
        const qsizetype end = bytes.indexOf(trailer, at);
        const QByteArrayView entries = QByteArrayView(bytes).sliced(at, (end < 0 ? bytes.size() : end) - at);
        for (qsizetype sign = entries.indexOf('-'); sign >= 0; sign = entries.indexOf('-', sign + 1)) {
            if (sign + 1 < entries.size() && std::isdigit(static_cast<unsigned char>(entries[sign + 1])))
                return true;
        }
    }
    return false;
}

}  // namespace

std::shared_ptr<PdfPagesDocument> readPdfPagesDocument(const QByteArray &bytes)
{
    // The deleter is attached from the start, so the early returns below also go through
    // deleteDocument.
    std::shared_ptr<PdfPagesDocument> document(new PdfPagesDocument, deleteDocument);
    document->bytes = bytes;
    // The buffer reads the struct's own copy of the bytes. Members are destroyed in reverse order,
    // so the pdf goes before the buffer it reads and the buffer before the bytes.
    document->buffer.setBuffer(&document->bytes);
    if (bytes.isEmpty() || hasNegativeCrossReference(bytes) || !document->buffer.open(QIODevice::ReadOnly))
        return nullptr;
    // All bytes are there: the document is read before load returns, or it cannot be read.
    document->pdf.load(&document->buffer);
    if (document->pdf.status() != QPdfDocument::Status::Ready || document->pdf.pageCount() <= 0)
        return nullptr;
    return document;
}

QString listPdfPagesDocument(const std::shared_ptr<PdfPagesDocument> &document)
{
    const QMutexLocker lock(&listMutex);
    const QString key = QString::number(++lastKey);
    listed.insert(key, document);
    return key;
}

void withdrawPdfPagesDocument(const QString &key)
{
    const QMutexLocker lock(&listMutex);
    listed.remove(key);
}

QImage drawPdfPage(PdfPagesDocument &document, int page, QSize requested)
{
    if (page < 0 || page >= document.pdf.pageCount())
        return QImage();
    const QSizeF points = document.pdf.pagePointSize(page);
    // Written as a negated test so that a size that is not a number is refused along with zero and
    // negative ones.
    if (!(points.width() > 0 && points.height() > 0))
        return QImage();
    return document.pdf.render(page, pageSize(points, requested));
}

QQuickImageResponse *PdfPageImages::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    const qsizetype slash = id.lastIndexOf(u'/');
    bool number = false;
    // "12/3" gives key "12" and page 3. An id without a key or with no number after the last slash
    // leaves the document null.
    const int page = slash > 0 ? id.mid(slash + 1).toInt(&number) : -1;
    std::shared_ptr<PdfPagesDocument> document = number ? listedDocument(id.left(slash)) : nullptr;
    return new PageResponse(std::move(document), page, requestedSize);
}

}  // namespace torvel

#include "pdf_page_images.moc"
