#include "pdf_form.h"

#include "pdf_decode_budget.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <set>
#include <vector>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

PdfError tooLarge()
{
    return PdfError(u"PDF-Formular: die Datenströme sind entpackt größer als %1 MiB"_s.arg(DecodeBudget::maxBytes >> 20));
}

// The library reads the bytes in place: they stay alive as long as the document. What it
// decodes of them counts against the budget made before it on this thread.
struct OpenedPdf {
    OpenedPdf(const QByteArray &data, const DecodeBudget &budget) : budget(budget), bytes(data)
    {
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("form.pdf", bytes.constData(), size_t(bytes.size()));
        requireWithinBudget();
    }
    // QPDF takes a stopped decoding for damaged data and carries on: each step asks afterwards.
    void requireWithinBudget() const
    {
        if (budget.exceeded())
            throw tooLarge();
    }
    const DecodeBudget &budget;
    QByteArray bytes;
    QPDF pdf;
};

// Real forms nest their fields a few levels deep. A template is refused beyond this: every
// field is walked up its parents for its name and each inherited value (and QPDF's form helper
// follows the fields down no further itself).
constexpr int maxFieldLevels = 100;

PdfError tooDeep()
{
    return PdfError(u"PDF-Formular: Felder tiefer als %1 Ebenen verschachtelt"_s.arg(maxFieldLevels));
}

// Flattening looks through a page's resources once for every annotation, so its time grows with
// their square: a template of 3,000 widgets took seconds. Real forms have a few dozen.
constexpr std::size_t maxAnnotations = 500;

void requireFewAnnotations(QPDF &pdf)
{
    std::size_t annotations = 0;
    for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        QPDFObjectHandle annots = page.getObjectHandle().getKey("/Annots");
        if (annots.isArray())
            annotations += std::size_t(annots.getArrayNItems());
    }
    if (annotations > maxAnnotations)
        throw PdfError(u"PDF-Formular: %1 Anmerkungen, mehr als %2"_s.arg(annotations).arg(maxAnnotations));
}

bool isField(QPDFObjectHandle node)
{
    return node.isDictionary() && node.hasKey("/T");
}

// Throws when the node lies more than maxFieldLevels levels below the top of its /Parent chain
// (a loop ends the chain, as it does for QPDF).
void requireFewParents(QPDFObjectHandle node)
{
    std::set<QPDFObjGen> seen;
    int levels = 1;
    while (node.isDictionary() && node.hasKey("/Parent") && (!node.isIndirect() || seen.insert(node.getObjGen()).second)) {
        if (++levels > maxFieldLevels)
            throw tooDeep();
        node = node.getKey("/Parent");
    }
}

// The fields in the form's order: each field of /Fields, a field with named kids replaced by
// them in their order (kids without a name are the field's widgets on the pages). Walked with
// a list of its own rather than by recursion: the depth comes from the document. A document
// with more annotations than a form has is refused first.
std::vector<QPDFObjectHandle> formFields(QPDF &pdf)
{
    requireFewAnnotations(pdf);
    std::vector<QPDFObjectHandle> fields;
    QPDFObjectHandle list = pdf.getRoot().getKey("/AcroForm").getKey("/Fields");
    if (!list.isArray())
        return fields;
    std::set<QPDFObjGen> seen;
    // The nodes still to visit with their level, the next one last.
    std::vector<std::pair<QPDFObjectHandle, int>> pending;
    const std::vector<QPDFObjectHandle> top = list.getArrayAsVector();
    for (auto it = top.rbegin(); it != top.rend(); ++it)
        pending.emplace_back(*it, 1);
    while (!pending.empty()) {
        auto [node, level] = std::move(pending.back());
        pending.pop_back();
        if (!node.isDictionary() || (node.isIndirect() && !seen.insert(node.getObjGen()).second))
            continue;
        if (level > maxFieldLevels)
            throw tooDeep();
        std::vector<QPDFObjectHandle> children;
        QPDFObjectHandle kids = node.getKey("/Kids");
        if (kids.isArray()) {
            for (QPDFObjectHandle &kid : kids.getArrayAsVector()) {
                if (isField(kid))
                    children.push_back(kid);
            }
        }
        if (children.empty()) {
            requireFewParents(node);
            fields.push_back(node);
            continue;
        }
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.emplace_back(*it, level + 1);
    }
    return fields;
}

// The widgets of the pages, which drawing the appearances and flattening go through.
std::vector<QPDFAnnotationObjectHelper> pageWidgets(QPDF &pdf)
{
    std::vector<QPDFAnnotationObjectHelper> widgets;
    for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        for (QPDFAnnotationObjectHelper &widget : page.getAnnotations("/Widget"))
            widgets.push_back(widget);
    }
    return widgets;
}

// Readies the document for drawing the appearances and writing: every widget's parents are
// few, and every stream present now but the appearances QPDF draws anew (those of the fields
// other than buttons) is written as it came, neither decoded nor compressed anew.
void prepareForWriting(QPDF &pdf)
{
    std::set<QPDFObjGen> redrawn;
    for (QPDFAnnotationObjectHelper &widget : pageWidgets(pdf)) {
        requireFewParents(widget.getObjectHandle());
        if (QPDFFormFieldObjectHelper(widget.getObjectHandle()).getFieldType() == "/Btn")
            continue;
        QPDFObjectHandle appearance = widget.getAppearanceStream("/N");
        if (appearance.isStream() && appearance.isIndirect())
            redrawn.insert(appearance.getObjGen());
    }
    for (QPDFObjectHandle &object : pdf.getAllObjects()) {
        if (object.isStream() && !redrawn.count(object.getObjGen()))
            object.setFilterOnWrite(false);
    }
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

// A failure of the library, or of the budget where a stopped decoding led to it.
PdfError failure(const std::exception &error, const DecodeBudget &budget)
{
    if (budget.exceeded())
        return tooLarge();
    if (budget.lzwLeft())
        return PdfError(u"PDF-Formular: LZW-komprimierte Datenströme werden nicht gelesen"_s);
    return PdfError(u"PDF-Formular: %1"_s.arg(QString::fromStdString(error.what())));
}

}  // namespace

QList<PdfFormField> pdfFormFields(const QByteArray &pdf)
{
    DecodeBudget budget;
    try {
        OpenedPdf opened(pdf, budget);
        QList<PdfFormField> list;
        for (QPDFObjectHandle &node : formFields(opened.pdf)) {
            QPDFFormFieldObjectHelper field(node);
            list << PdfFormField{QString::fromStdString(field.getFullyQualifiedName()), field.getFieldType() == "/Tx"};
        }
        opened.requireWithinBudget();
        return list;
    } catch (const PdfError &) {
        if (budget.exceeded())
            throw tooLarge();
        throw;
    } catch (const std::exception &error) {
        throw failure(error, budget);
    }
}

QByteArray fillPdfForm(const QByteArray &pdf, const QMap<int, QString> &textByPosition)
{
    DecodeBudget budget;
    try {
        OpenedPdf opened(pdf, budget);
        std::vector<QPDFObjectHandle> fields = formFields(opened.pdf);
        opened.requireWithinBudget();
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
        prepareForWriting(opened.pdf);
        QPDFAcroFormDocumentHelper(opened.pdf).generateAppearancesIfNeeded();
        QPDFPageDocumentHelper(opened.pdf).flattenAnnotations();
        const QByteArray result = written(opened.pdf);
        opened.requireWithinBudget();
        return result;
    } catch (const PdfError &) {
        if (budget.exceeded())
            throw tooLarge();
        throw;
    } catch (const std::exception &error) {
        throw failure(error, budget);
    }
}

}  // namespace torvel
