#include "pdf_form.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <set>
#include <vector>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

// The library reads the bytes in place: they stay alive as long as the document.
struct OpenedPdf {
    explicit OpenedPdf(const QByteArray &data) : bytes(data)
    {
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("form.pdf", bytes.constData(), size_t(bytes.size()));
    }
    QByteArray bytes;
    QPDF pdf;
};

bool isField(QPDFObjectHandle node)
{
    return node.isDictionary() && node.hasKey("/T");
}

void collectFields(QPDFObjectHandle node, std::vector<QPDFObjectHandle> &fields, std::set<QPDFObjGen> &seen)
{
    if (!node.isDictionary() || (node.isIndirect() && !seen.insert(node.getObjGen()).second))
        return;
    std::vector<QPDFObjectHandle> children;
    QPDFObjectHandle kids = node.getKey("/Kids");
    if (kids.isArray()) {
        for (QPDFObjectHandle &kid : kids.getArrayAsVector()) {
            if (isField(kid))
                children.push_back(kid);
        }
    }
    // Kids without a name are the field's widgets on the pages.
    if (children.empty()) {
        fields.push_back(node);
        return;
    }
    for (QPDFObjectHandle &child : children)
        collectFields(child, fields, seen);
}

// Bounds of a form this reader takes. The library's time grows faster than the size of the
// form for both: its name of a field is rebuilt for every level above it, and flattening looks
// through the page's resources once for every annotation (3,000 widgets took seconds).
constexpr int maxAnnotations = 500;
constexpr int maxFieldDepth = 32;

// Refuses a document whose pages hold more annotations, or one of whose fields lies deeper
// below its top field (by /Parent), than the bounds.
void refuseOversizedForm(QPDF &pdf, const std::vector<QPDFObjectHandle> &fields)
{
    std::size_t annotations = 0;
    for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        QPDFObjectHandle annots = page.getObjectHandle().getKey("/Annots");
        if (annots.isArray())
            annotations += std::size_t(annots.getArrayNItems());
    }
    if (annotations > maxAnnotations)
        throw PdfError(u"PDF-Formular: %1 Anmerkungen, mehr als %2"_s.arg(annotations).arg(maxAnnotations));
    for (QPDFObjectHandle field : fields) {
        std::set<QPDFObjGen> seen;
        int depth = 0;
        for (QPDFObjectHandle node = field.getKey("/Parent"); node.isDictionary(); node = node.getKey("/Parent")) {
            if (node.isIndirect() && !seen.insert(node.getObjGen()).second)
                break;
            if (++depth > maxFieldDepth)
                throw PdfError(u"PDF-Formular: ein Feld liegt mehr als %1 Ebenen tief"_s.arg(maxFieldDepth));
        }
    }
}

std::vector<QPDFObjectHandle> formFields(QPDF &pdf)
{
    std::vector<QPDFObjectHandle> fields;
    std::set<QPDFObjGen> seen;
    QPDFObjectHandle list = pdf.getRoot().getKey("/AcroForm").getKey("/Fields");
    if (list.isArray()) {
        for (QPDFObjectHandle &field : list.getArrayAsVector())
            collectFields(field, fields, seen);
    }
    return fields;
}

// Appearances of text are encoded for the font they draw with; a standard font whose
// dictionary names no encoding would get only ASCII, every other character as "?".
void drawStandardFontsInWinAnsi(QPDF &pdf)
{
    QPDFObjectHandle fonts = pdf.getRoot().getKey("/AcroForm").getKey("/DR").getKey("/Font");
    if (!fonts.isDictionary())
        return;
    for (const std::string &key : fonts.getKeys()) {
        QPDFObjectHandle font = fonts.getKey(key);
        const bool standard =
            font.isDictionary() && font.getKey("/Subtype").isNameAndEquals("/Type1") && !font.hasKey("/FontDescriptor");
        if (standard)
            font.replaceKey("/Encoding", QPDFObjectHandle::newName("/WinAnsiEncoding"));
    }
}

QByteArray written(QPDF &pdf)
{
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

PdfError failure(const std::exception &error)
{
    return PdfError(u"PDF-Formular: %1"_s.arg(QString::fromStdString(error.what())));
}

}  // namespace

QList<PdfFormField> pdfFormFields(const QByteArray &pdf)
{
    try {
        OpenedPdf opened(pdf);
        const std::vector<QPDFObjectHandle> fields = formFields(opened.pdf);
        refuseOversizedForm(opened.pdf, fields);
        QList<PdfFormField> list;
        for (QPDFObjectHandle node : fields) {
            QPDFFormFieldObjectHelper field(node);
            list << PdfFormField{QString::fromStdString(field.getFullyQualifiedName()), field.getFieldType() == "/Tx"};
        }
        return list;
    } catch (const PdfError &) {
        throw;
    } catch (const std::exception &error) {
        throw failure(error);
    }
}

QByteArray fillPdfForm(const QByteArray &pdf, const QMap<int, QString> &textByPosition)
{
    try {
        OpenedPdf opened(pdf);
        std::vector<QPDFObjectHandle> fields = formFields(opened.pdf);
        refuseOversizedForm(opened.pdf, fields);
        for (auto it = textByPosition.cbegin(); it != textByPosition.cend(); ++it) {
            if (it.key() < 0 || std::size_t(it.key()) >= fields.size())
                throw PdfError(u"PDF-Formular: kein Feld an Position %1 (%2 Felder)"_s.arg(it.key()).arg(fields.size()));
            QPDFFormFieldObjectHelper field(fields[std::size_t(it.key())]);
            if (field.getFieldType() != "/Tx") {
                throw PdfError(u"PDF-Formular: das Feld \"%1\" an Position %2 ist kein Textfeld"_s
                                   .arg(QString::fromStdString(field.getFullyQualifiedName()))
                                   .arg(it.key()));
            }
            field.setV(it.value().toStdString());
        }
        drawStandardFontsInWinAnsi(opened.pdf);
        QPDFAcroFormDocumentHelper(opened.pdf).generateAppearancesIfNeeded();
        QPDFPageDocumentHelper(opened.pdf).flattenAnnotations();
        return written(opened.pdf);
    } catch (const PdfError &) {
        throw;
    } catch (const std::exception &error) {
        throw failure(error);
    }
}

}  // namespace torvel
