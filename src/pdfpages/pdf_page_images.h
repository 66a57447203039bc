#pragma once

// The pictures of the pages of the documents that PdfPages read: a document is listed under a
// key while its model lives; a picture asked for finds it by that key and holds it until the
// page is drawn (on Qt's thread pool), so the document goes only when the model and every
// drawing are done. It is then deleted on the thread that read it.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPdfDocument>
#include <QQuickAsyncImageProvider>
#include <QSize>
#include <QString>

#include <memory>

namespace torvel {

struct PdfPagesDocument {
    QByteArray bytes;
    QBuffer buffer;
    QPdfDocument pdf;
};

// Read from the bytes; nothing when they are no document the renderer can open, or one known to
// stop the renderer (a cross-reference table with a negative offset).
std::shared_ptr<PdfPagesDocument> readPdfPagesDocument(const QByteArray &bytes);

// The key under which pictures of the document are asked for, until it is withdrawn.
QString listPdfPagesDocument(const std::shared_ptr<PdfPagesDocument> &document);
void withdrawPdfPagesDocument(const QString &key);

// The page drawn to fit the size asked for (its proportions kept; a side of 0 follows the
// other, no size at all draws 96 pixels per inch) and at most maxPdfPagePixels pixels; what the
// page does not cover is transparent. A null image for a page that is not there.
inline constexpr qint64 maxPdfPagePixels = 12'000'000;
QImage drawPdfPage(PdfPagesDocument &document, int page, QSize requested);

inline const QString pdfPagesProvider = QStringLiteral("pdfpages");

class PdfPageImages : public QQuickAsyncImageProvider {
public:
    // id: "<key>/<page>".
    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;
};

}  // namespace torvel
