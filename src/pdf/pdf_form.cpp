#include "pdf_form.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <set>
#include <stdexcept>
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

// Real forms nest their fields a few levels deep. A template is refused beyond this: every
// field is walked up its parents for its name and each inherited value (and QPDF's form helper
// follows the fields down no further itself).
constexpr int maxFieldLevels = 100;

// What the streams a filling decodes (the object streams, the appearances drawn anew) may
// expand to together. Those of a real template take a few kilobytes; the bound keeps a template
// whose streams are compressed over and over (a kilobyte of them expands to gigabytes) from
// holding the filling for seconds or filling the memory.
constexpr std::size_t maxDecodedBytes = std::size_t(16) << 20;

PdfError tooDeep()
{
    return PdfError(u"PDF-Formular: Felder tiefer als %1 Ebenen verschachtelt"_s.arg(maxFieldLevels));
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
// a list of its own rather than by recursion: the depth comes from the document.
std::vector<QPDFObjectHandle> formFields(QPDF &pdf)
{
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

// Counts what a stream decodes to against the document's budget and stops the decoding past it.
class DecodeBudget : public Pipeline {
public:
    DecodeBudget() : Pipeline("decode budget", nullptr) {}

    struct Exceeded : std::runtime_error {
        Exceeded() : std::runtime_error("decode budget exceeded") {}
    };

    void write(unsigned char const *, size_t length) override
    {
        if (length > maxDecodedBytes - m_used) {
            m_exceeded = true;
            throw Exceeded();
        }
        m_used += length;
    }
    void finish() override {}

    // Decodes the stream as QPDF would (its failures left to QPDF) and throws PdfError when the
    // budget does not last; a stream is counted once.
    void decode(QPDFObjectHandle stream)
    {
        if (!stream.isStream() || (stream.isIndirect() && !m_counted.insert(stream.getObjGen()).second))
            return;
        try {
            stream.pipeStreamData(this, 0, qpdf_dl_specialized, true);
        } catch (const Exceeded &) {
        } catch (const std::exception &) {
            // A stream QPDF cannot decode fails, or is written as it is, where QPDF meets it.
        }
        if (m_exceeded)
            throw PdfError(u"PDF-Formular: ein Datenstrom ist entpackt größer als %1 MiB"_s.arg(maxDecodedBytes >> 20));
    }

private:
    std::size_t m_used = 0;
    bool m_exceeded = false;
    std::set<QPDFObjGen> m_counted;
};

// The object streams, which QPDF decodes whole when it reads an object inside one.
void decodeObjectStreams(QPDF &pdf, DecodeBudget &budget)
{
    std::set<int> streams;
    for (const auto &[object, entry] : pdf.getXRefTable()) {
        if (entry.getType() == 2)
            streams.insert(entry.getObjStreamNumber());
    }
    for (int number : streams)
        budget.decode(pdf.getObjectByID(number, 0));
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
// few, the appearances QPDF draws anew (those of the fields other than buttons) are decoded
// within the budget, and every other stream present now is written as it came, neither decoded
// nor compressed anew.
void prepareForWriting(QPDF &pdf, DecodeBudget &budget)
{
    std::set<QPDFObjGen> redrawn;
    for (QPDFAnnotationObjectHelper &widget : pageWidgets(pdf)) {
        requireFewParents(widget.getObjectHandle());
        if (QPDFFormFieldObjectHelper(widget.getObjectHandle()).getFieldType() == "/Btn")
            continue;
        QPDFObjectHandle appearance = widget.getAppearanceStream("/N");
        budget.decode(appearance);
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

PdfError failure(const std::exception &error)
{
    return PdfError(u"PDF-Formular: %1"_s.arg(QString::fromStdString(error.what())));
}

}  // namespace

QList<PdfFormField> pdfFormFields(const QByteArray &pdf)
{
    try {
        OpenedPdf opened(pdf);
        DecodeBudget budget;
        decodeObjectStreams(opened.pdf, budget);
        QList<PdfFormField> list;
        for (QPDFObjectHandle &node : formFields(opened.pdf)) {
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
        DecodeBudget budget;
        decodeObjectStreams(opened.pdf, budget);
        std::vector<QPDFObjectHandle> fields = formFields(opened.pdf);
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
        prepareForWriting(opened.pdf, budget);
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
