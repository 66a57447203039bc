/*
 * A list model with one row for each page of a PDF, giving the page's size in points and the URL
 * of its picture. Setting a document withdraws the old key, reads the new bytes, lists the result
 * under a fresh key and measures the pages, all within one model reset. The image provider later
 * finds the document by the key in the URL.
 */
#include "pdf_pages.h"

#include "pdf_page_images.h"

namespace torvel {

PdfPages::PdfPages(QObject *parent) : QAbstractListModel(parent) {}

PdfPages::~PdfPages()
{
    if (!m_key.isEmpty())
        withdrawPdfPagesDocument(m_key);
}

void PdfPages::setDocument(const QByteArray &document)
{
    // Bytes that failed to read are not tried again when set a second time.
    if (document == m_document && m_status != Status::Empty)
        return;
    beginResetModel();
    if (!m_key.isEmpty())
        withdrawPdfPagesDocument(m_key);
    m_key.clear();
    m_sizes.clear();
    m_widest = 0;
    m_document = document;
    m_pdf = readPdfPagesDocument(document);
    if (m_pdf) {
        m_key = listPdfPagesDocument(m_pdf);
        const int count = m_pdf->pdf.pageCount();
        m_sizes.reserve(count);
        for (int page = 0; page < count; ++page) {
            const QSizeF size = m_pdf->pdf.pagePointSize(page);
            m_sizes.append(size.isValid() ? size : QSizeF());
            m_widest = qMax(m_widest, m_sizes.constLast().width());
        }
    }
    m_status = m_pdf ? Status::Ready : Status::Failed;
    // Registered before the reset ends, as views may then ask for pictures at once.
    addProvider();
    endResetModel();
    emit documentChanged();
    emit statusChanged();
}

int PdfPages::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sizes.size());
}

QVariant PdfPages::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_sizes.size())
        return QVariant();
    const QSizeF size = m_sizes.at(index.row());
    switch (role) {
    case PointWidthRole:
        return size.width();
    case PointHeightRole:
        return size.height();
    case ImageRole:
        return QStringLiteral("image://%1/%2/%3").arg(pdfPagesProvider, m_key).arg(index.row());
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> PdfPages::roleNames() const
{
    return {{PointWidthRole, "pointWidth"}, {PointHeightRole, "pointHeight"}, {ImageRole, "image"}};
}

void PdfPages::addProvider()
{
    // Null while no QML engine is tied to this object; the engine owns the provider it is given.
    QQmlEngine *engine = qmlEngine(this);
    if (engine && !engine->imageProvider(pdfPagesProvider))
        engine->addImageProvider(pdfPagesProvider, new PdfPageImages);
}

}  // namespace torvel
