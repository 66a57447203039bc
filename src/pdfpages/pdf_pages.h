#pragma once

// The pages of a PDF document for a view: one row per page with its size in points and the
// address of its picture ("image://pdfpages/<document>/<page>"), which the picture provider of
// this module draws off the user-interface thread at the size the view asks for. The document
// is read once, from the bytes given; a document that cannot be read has status Failed and no
// pages. The pictures being drawn keep the document they draw from: a view that goes away while
// its pages are drawn takes nothing from under them.

#include <QAbstractListModel>
#include <QByteArray>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QSizeF>

#include <memory>

namespace torvel {

struct PdfPagesDocument;

class PdfPages : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QByteArray document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    // The width of the widest page in points (what "as wide as the view" fits); 0 without pages.
    Q_PROPERTY(qreal widestPage READ widestPage NOTIFY statusChanged)
public:
    enum class Status { Empty, Ready, Failed };
    Q_ENUM(Status)
    enum Role { PointWidthRole = Qt::UserRole + 1, PointHeightRole, ImageRole };

    explicit PdfPages(QObject *parent = nullptr);
    ~PdfPages() override;

    const QByteArray &document() const { return m_document; }
    void setDocument(const QByteArray &document);
    Status status() const { return m_status; }
    qreal widestPage() const { return m_widest; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override {}
    void componentComplete() override { addProvider(); }

signals:
    void documentChanged();
    void statusChanged();

private:
    // The picture provider is added to the engine of the first view that shows pages, before
    // its images ask for them.
    void addProvider();

    QByteArray m_document;
    Status m_status = Status::Empty;
    std::shared_ptr<PdfPagesDocument> m_pdf;
    QString m_key;
    QList<QSizeF> m_sizes;
    qreal m_widest = 0;
};

}  // namespace torvel
