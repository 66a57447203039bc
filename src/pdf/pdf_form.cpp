#include "pdf_form.h"

#include "pdf_decode_budget.h"
#include "pdf_document.h"
#include "win_ansi.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <cmath>
#include <optional>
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

// The text size of a default appearance: the operands of its last Tf, which is the one that
// counts, with where the size stands in the text.
struct TextSize {
    QByteArray font;  // the resource name, "/Helv"
    double size = 0;
    qsizetype start = 0;
    qsizetype length = 0;
};

bool isPdfSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\0';
}

bool isPdfDelimiter(char c)
{
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' || c == '%';
}

std::optional<TextSize> textSize(const QByteArray &appearance)
{
    struct Token {
        qsizetype start;
        qsizetype length;
    };
    std::optional<TextSize> found;
    // The two tokens before the current one.
    std::optional<Token> beforeLast;
    std::optional<Token> last;
    qsizetype i = 0;
    const qsizetype end = appearance.size();
    while (i < end) {
        if (isPdfSpace(appearance[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        if (appearance[i] == '/') {
            ++i;
            while (i < end && !isPdfSpace(appearance[i]) && !isPdfDelimiter(appearance[i]))
                ++i;
        } else if (isPdfDelimiter(appearance[i])) {
            ++i;
        } else {
            while (i < end && !isPdfSpace(appearance[i]) && !isPdfDelimiter(appearance[i]))
                ++i;
        }
        const Token token{start, i - start};
        if (appearance.sliced(token.start, token.length) == "Tf" && beforeLast && last && appearance[beforeLast->start] == '/'
            && beforeLast->length > 1) {
            bool number = false;
            const double size = appearance.sliced(last->start, last->length).toDouble(&number);
            if (number && std::isfinite(size))
                found = TextSize{appearance.sliced(beforeLast->start, beforeLast->length), size, last->start, last->length};
        }
        beforeLast = last;
        last = token;
    }
    return found;
}

QByteArray withTextSize(const QByteArray &appearance, const TextSize &old, double size)
{
    return appearance.left(old.start) + QByteArray::number(size, 'g', 6) + appearance.mid(old.start + old.length);
}

// The default appearance a widget is drawn with: its own, else the nearest of its parents', else
// the form's.
std::optional<QByteArray> defaultAppearance(QPDF &pdf, QPDFObjectHandle node)
{
    std::set<QPDFObjGen> seen;
    for (int level = 0; level <= maxFieldLevels + 1 && node.isDictionary(); ++level) {
        if (node.isIndirect() && !seen.insert(node.getObjGen()).second)
            break;
        QPDFObjectHandle appearance = node.getKey("/DA");
        if (appearance.isString())
            return QByteArray::fromStdString(appearance.getStringValue());
        node = node.getKey("/Parent");
    }
    QPDFObjectHandle appearance = pdf.getRoot().getKey("/AcroForm").getKey("/DA");
    if (appearance.isString())
        return QByteArray::fromStdString(appearance.getStringValue());
    return std::nullopt;
}

// The font resource QPDF draws the widget's text with: the one of its appearance stream, else
// the form's.
QPDFObjectHandle widgetFont(QPDF &pdf, QPDFAnnotationObjectHelper widget, const QByteArray &name)
{
    const std::string key = name.toStdString();
    QPDFObjectHandle appearance = widget.getAppearanceStream("/N");
    if (appearance.isStream()) {
        QPDFObjectHandle fonts = appearance.getDict().getKey("/Resources").getKey("/Font");
        if (fonts.isDictionary() && fonts.hasKey(key))
            return fonts.getKey(key);
    }
    QPDFObjectHandle fonts = pdf.getRoot().getKey("/AcroForm").getKey("/DR").getKey("/Font");
    return fonts.isDictionary() ? fonts.getKey(key) : QPDFObjectHandle::newNull();
}

// The width of the text drawn at size 1, from the font's own widths, or the standard metrics of
// Helvetica and Helvetica-Bold; nothing for any other font.
std::optional<double> unitTextWidth(QPDFObjectHandle font, const QString &text)
{
    if (!font.isDictionary())
        return std::nullopt;
    QPDFObjectHandle widths = font.getKey("/Widths");
    QPDFObjectHandle first = font.getKey("/FirstChar");
    if (widths.isArray() && first.isInteger()) {
        QPDFObjectHandle missing = font.getKey("/FontDescriptor").getKey("/MissingWidth");
        const double missingWidth = missing.isNumber() ? missing.getNumericValue() : 0;
        const long long firstChar = first.getIntValue();
        const long long count = widths.getArrayNItems();
        double total = 0;
        for (const char byte : toWinAnsi(text)) {
            const long long index = static_cast<long long>(uchar(byte)) - firstChar;
            QPDFObjectHandle width = index >= 0 && index < count ? widths.getArrayItem(int(index)) : QPDFObjectHandle::newNull();
            total += width.isNumber() ? width.getNumericValue() : missingWidth;
        }
        if (!std::isfinite(total))
            return std::nullopt;
        return std::max(total, 0.0) / 1000;
    }
    if (!font.getKey("/Subtype").isNameAndEquals("/Type1"))
        return std::nullopt;
    QPDFObjectHandle base = font.getKey("/BaseFont");
    if (base.isNameAndEquals("/Helvetica"))
        return PdfDocument::textWidth(PdfFont::Helvetica, 1, text);
    if (base.isNameAndEquals("/Helvetica-Bold"))
        return PdfDocument::textWidth(PdfFont::HelveticaBold, 1, text);
    return std::nullopt;
}

// QPDF draws a field's text on one line from 1 point right of its left edge, whatever its border;
// the same is kept free on the right. The line is 1.2 times the size high, centred, and kept 1
// point off the top and bottom edges as well.
constexpr double textInset = 1;
constexpr double lineFactor = 1.2;
constexpr double smallestSize = 4;
constexpr double largestAutoSize = 12;

// The size the text must be drawn at in the widget to fit its width (for a size of 0, "auto",
// also its height); nothing when the size it has fits or the widths of its font are not known.
// QPDF draws a size it does not take (up to 1, from 1000) at 11.
std::optional<double> fittingSize(QPDF &pdf, QPDFAnnotationObjectHelper widget, const TextSize &appearance, const QString &text)
{
    QPDFObjectHandle rect = widget.getObjectHandle().getKey("/Rect");
    if (!rect.isRectangle())
        return std::nullopt;
    const QPDFObjectHandle::Rectangle box = rect.getArrayAsRectangle();
    const double width = std::abs(box.urx - box.llx) - 2 * textInset;
    const double height = std::abs(box.ury - box.lly) - 2 * textInset;
    const std::optional<double> unitWidth = unitTextWidth(widgetFont(pdf, widget, appearance.font), text);
    if (!unitWidth || !std::isfinite(width) || !std::isfinite(height) || width <= 0)
        return std::nullopt;
    double largest = *unitWidth > 0 ? width / *unitWidth : HUGE_VAL;
    if (appearance.size == 0) {
        largest = std::min({largest, height / lineFactor, largestAutoSize});
    } else {
        const double drawn = appearance.size > 1 && appearance.size < 1000 ? appearance.size : 11;
        if (drawn <= largest)
            return std::nullopt;
    }
    // Two decimals, rounded down so that the text stays inside.
    return std::max(std::floor(largest * 100) / 100, smallestSize);
}

// The widgets of a field: its kids that are no fields, or the field itself.
std::vector<QPDFObjectHandle> fieldWidgets(QPDFObjectHandle field)
{
    std::vector<QPDFObjectHandle> widgets;
    QPDFObjectHandle kids = field.getKey("/Kids");
    if (kids.isArray()) {
        for (QPDFObjectHandle &kid : kids.getArrayAsVector()) {
            if (kid.isDictionary() && !isField(kid))
                widgets.push_back(kid);
        }
    } else {
        widgets.push_back(field);
    }
    return widgets;
}

// Sets the text size of the field's widgets so that the text fits each of them: in a widget's own
// default appearance where it has one, else in the field's, which the other widgets share (the
// size that fits all of them). Sizes that fit stay as they are.
void fitTextSize(QPDF &pdf, QPDFObjectHandle field, const QString &text)
{
    std::optional<double> sharedSize;
    std::optional<std::pair<QByteArray, TextSize>> shared;
    for (QPDFObjectHandle &node : fieldWidgets(field)) {
        const std::optional<QByteArray> appearance = defaultAppearance(pdf, node);
        const std::optional<TextSize> size = appearance ? textSize(*appearance) : std::nullopt;
        if (!size)
            continue;
        const std::optional<double> fitting = fittingSize(pdf, QPDFAnnotationObjectHelper(node), *size, text);
        if (!fitting)
            continue;
        if (node.getKey("/DA").isString()) {
            node.replaceKey("/DA", QPDFObjectHandle::newString(withTextSize(*appearance, *size, *fitting).toStdString()));
            continue;
        }
        shared = std::pair(*appearance, *size);
        sharedSize = sharedSize ? std::min(*sharedSize, *fitting) : *fitting;
    }
    if (shared)
        field.replaceKey("/DA",
                         QPDFObjectHandle::newString(withTextSize(shared->first, shared->second, *sharedSize).toStdString()));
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
        // A Type1 font with a descriptor keeps its own encoding; one without gets WinAnsi even if
        // it already names another.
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
    // The buffer exists only after write(). The returned array copies it, as this pointer releases
    // it on return.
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
            const QString printable = printableWinAnsi(it.value());
            field.setV(printable.toStdString());
            fitTextSize(opened.pdf, fields[std::size_t(it.key())], printable);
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
