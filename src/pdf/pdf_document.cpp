#include "pdf_document.h"

#include "win_ansi.h"

#include <hpdf.h>

#include <array>
#include <string>
#include <vector>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

// The standard metrics of the two fonts, the same for every document: per font the width of
// every WinAnsi byte in thousandths of the font size (the standard metrics have no kerning, so a
// text's width is the sum) and the bounding box's top and bottom. Read from the library once.
struct FontMetrics {
    std::array<std::array<int, 256>, 2> widths{};
    std::array<double, 2> boxTop{};
    std::array<double, 2> boxBottom{};

    static std::size_t index(PdfFont which) { return which == PdfFont::HelveticaBold ? 1 : 0; }

    int width(PdfFont which, const char *bytes, qsizetype length) const
    {
        const auto &table = widths[index(which)];
        int sum = 0;
        for (qsizetype i = 0; i < length; ++i)
            sum += table[uchar(bytes[i])];
        return sum;
    }
};

FontMetrics readFontMetrics()
{
    HPDF_Doc doc = HPDF_New(nullptr, nullptr);
    if (!doc)
        throw PdfError(u"PDF: Schriften konnten nicht gemessen werden"_s);
    FontMetrics metrics;
    const std::array<const char *, 2> names{"Helvetica", "Helvetica-Bold"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        HPDF_Font font = HPDF_GetFont(doc, names[i], "WinAnsiEncoding");
        if (!font) {
            HPDF_Free(doc);
            throw PdfError(u"PDF: Schriften konnten nicht gemessen werden"_s);
        }
        for (int byte = 0; byte < 256; ++byte) {
            const HPDF_BYTE c = HPDF_BYTE(byte);
            metrics.widths[i][std::size_t(byte)] = int(HPDF_Font_TextWidth(font, &c, 1).width);
        }
        const HPDF_Box box = HPDF_Font_GetBBox(font);
        metrics.boxTop[i] = box.top;
        metrics.boxBottom[i] = box.bottom;
    }
    HPDF_Free(doc);
    return metrics;
}

const FontMetrics &fontMetrics()
{
    static const FontMetrics metrics = readFontMetrics();
    return metrics;
}

}  // namespace

struct PdfDocument::Private {
    HPDF_Doc doc = nullptr;
    HPDF_Font helvetica = nullptr;
    HPDF_Font helveticaBold = nullptr;
    std::vector<HPDF_Page> pages;
    const FontMetrics &metrics = fontMetrics();
    // A line's bytes with the terminating zero the library wants.
    std::string line;
    // The font and size each page's text state holds: it lasts from one text object to the next,
    // so it is set only when it changes.
    struct TextState {
        int font = -1;
        double size = 0;
    };
    std::vector<TextState> textStates;
    // The first error the library reported since the last check.
    HPDF_STATUS error = HPDF_OK;
    HPDF_STATUS detail = HPDF_OK;

    static void HPDF_STDCALL onError(HPDF_STATUS error, HPDF_STATUS detail, void *data)
    {
        auto *d = static_cast<Private *>(data);
        if (d->error == HPDF_OK) {
            d->error = error;
            d->detail = detail;
        }
    }

    // The text of what the library reported while `step` ran (empty when nothing); clears it, as
    // the library does nothing more while an error is pending.
    QString takeError(const QString &step)
    {
        if (error == HPDF_OK)
            return QString();
        const QString text = u"PDF: %1 fehlgeschlagen (Fehler 0x%2, Detail %3)"_s.arg(step)
                                 .arg(qulonglong(error), 4, 16, QChar(u'0'))
                                 .arg(qulonglong(detail));
        error = HPDF_OK;
        detail = HPDF_OK;
        HPDF_ResetError(doc);
        return text;
    }

    void check(const QString &step)
    {
        const QString failure = takeError(step);
        if (!failure.isEmpty())
            throw PdfError(failure);
    }

    HPDF_Font font(PdfFont which) const { return which == PdfFont::HelveticaBold ? helveticaBold : helvetica; }
    static std::size_t index(PdfFont which) { return FontMetrics::index(which); }

    int width(PdfFont which, const char *bytes, qsizetype length) const { return metrics.width(which, bytes, length); }

    bool setFont(int index, HPDF_Page page, PdfFont which, double size)
    {
        TextState &state = textStates[std::size_t(index)];
        if (state.font == int(Private::index(which)) && state.size == size)
            return true;
        if (HPDF_Page_SetFontAndSize(page, font(which), HPDF_REAL(size)) != HPDF_OK)
            return false;
        state = {int(Private::index(which)), size};
        return true;
    }

    HPDF_Page page(int index) const
    {
        if (index < 0 || std::size_t(index) >= pages.size())
            throw PdfError(u"PDF: Seite %1 gibt es nicht (%2 Seiten)"_s.arg(index + 1).arg(pages.size()));
        return pages[std::size_t(index)];
    }
};

PdfDocument::PdfDocument() : d(std::make_unique<Private>())
{
    d->doc = HPDF_New(&Private::onError, d.get());
    if (!d->doc)
        throw PdfError(u"PDF: Dokument konnte nicht angelegt werden"_s);
    HPDF_SetCompressionMode(d->doc, HPDF_COMP_ALL);
    d->helvetica = HPDF_GetFont(d->doc, "Helvetica", "WinAnsiEncoding");
    d->helveticaBold = HPDF_GetFont(d->doc, "Helvetica-Bold", "WinAnsiEncoding");
    d->check(u"Schriften laden"_s);
}

PdfDocument::~PdfDocument()
{
    HPDF_Free(d->doc);
}

int PdfDocument::addPage()
{
    HPDF_Page page = HPDF_AddPage(d->doc);
    if (page) {
        HPDF_Page_SetWidth(page, HPDF_REAL(pageWidth));
        HPDF_Page_SetHeight(page, HPDF_REAL(pageHeight));
    }
    d->check(u"Seite anlegen"_s);
    d->pages.push_back(page);
    d->textStates.push_back({});
    return int(d->pages.size()) - 1;
}

int PdfDocument::pageCount() const
{
    return int(d->pages.size());
}

void PdfDocument::drawText(int page, PdfFont font, double size, double x, double baseline, const QString &text)
{
    HPDF_Page target = d->page(page);
    const QByteArray bytes = toWinAnsi(text);
    HPDF_Page_BeginText(target);
    if (d->setFont(page, target, font, size)) {
        HPDF_Page_MoveTextPos(target, HPDF_REAL(x), HPDF_Page_GetHeight(target) - HPDF_REAL(baseline));
        HPDF_Page_ShowText(target, bytes.constData());
    }
    // The text object is closed whatever failed inside it, so the page stays usable.
    const QString failure = d->takeError(u"Text zeichnen"_s);
    HPDF_Page_EndText(target);
    d->check(u"Text zeichnen"_s);
    if (!failure.isEmpty())
        throw PdfError(failure);
}

double PdfDocument::textWidth(PdfFont font, double size, const QString &text)
{
    const QByteArray bytes = toWinAnsi(text);
    return fontMetrics().width(font, bytes.constData(), bytes.size()) * size / 1000.0;
}

double PdfDocument::lineHeight(PdfFont font, double size)
{
    const FontMetrics &metrics = fontMetrics();
    const std::size_t i = FontMetrics::index(font);
    return (metrics.boxTop[i] - metrics.boxBottom[i]) * size / 1000.0;
}

double PdfDocument::ascent(PdfFont font, double size)
{
    return fontMetrics().boxTop[FontMetrics::index(font)] * size / 1000.0;
}

namespace {

// The bytes as the line breaking sees them: a tab is a blank, and the other control characters
// but the line ends, which the fonts cannot show, turn into a visible "?".
QByteArray layoutBytes(const QString &text)
{
    QByteArray bytes = toWinAnsi(text);
    for (char &c : bytes) {
        if (uchar(c) >= 0x20 || c == '\n' || c == '\r')
            continue;
        c = c == '\t' ? ' ' : '?';
    }
    return bytes;
}

}  // namespace

PdfLines PdfDocument::breakLines(PdfFont font, double size, const QString &text, double width) const
{
    PdfLines result;
    result.font = font;
    result.size = size;
    result.bytes = layoutBytes(text);
    if (result.bytes.isEmpty() || size <= 0)
        return result;
    const auto &table = d->metrics.widths[Private::index(font)];
    // Widths are compared in thousandths of the size; the allowance keeps a text exactly as wide
    // as the line on it despite rounding.
    const double limit = width * 1000.0 / size + 0.01;
    const char *bytes = result.bytes.constData();
    const qsizetype total = result.bytes.size();

    // Adds the line [start, end) without its trailing blanks.
    auto addLine = [&](qsizetype start, qsizetype end) {
        while (end > start && bytes[end - 1] == ' ')
            --end;
        result.lines.append({start, end - start, d->width(font, bytes + start, end - start)});
    };

    qsizetype paragraph = 0;
    while (paragraph <= total) {
        qsizetype end = paragraph;
        while (end < total && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        // The paragraph [paragraph, end), broken at the last blank before the first character that
        // does not fit, or before that character when the line has no blank after a word.
        qsizetype start = paragraph;
        qsizetype blank = -1;  // the last blank of the line that follows a word
        bool word = false;     // the line has a character other than a blank before `i`
        int lineWidth = 0;
        for (qsizetype i = paragraph; i < end;) {
            const char c = bytes[i];
            if (c == ' ') {
                if (word)
                    blank = i;
                lineWidth += table[uchar(c)];
                ++i;
                continue;
            }
            const int w = table[uchar(c)];
            if (lineWidth + w > limit && word) {
                if (blank > start) {
                    addLine(start, blank);
                    start = blank + 1;
                } else {
                    addLine(start, i);
                    start = i;
                }
                lineWidth = d->width(font, bytes + start, i - start);
                blank = -1;
                word = start < i;
                continue;
            }
            lineWidth += w;
            word = true;
            ++i;
        }
        addLine(start, end);
        if (end >= total)
            break;
        // A CR LF pair ends one line.
        paragraph = end + (bytes[end] == '\r' && end + 1 < total && bytes[end + 1] == '\n' ? 2 : 1);
        if (paragraph == total) {
            addLine(total, total);
            break;
        }
    }
    return result;
}

QString PdfLines::line(qsizetype index) const
{
    const Line &l = lines.at(index);
    // WinAnsi back to text: Latin-1 below 0x80 and from 0xA0, the table of 0x80 to 0x9F between.
    QString text;
    text.reserve(l.length);
    for (qsizetype i = l.start; i < l.start + l.length; ++i)
        text += fromWinAnsi(uchar(bytes.at(i)));
    return text;
}

void PdfDocument::drawLines(int page, const PdfLines &lines, qsizetype first, qsizetype count, double x, double top, double width,
                            PdfAlign align)
{
    first = qMax<qsizetype>(first, 0);
    count = qMin(count, lines.count() - first);
    if (count <= 0)
        return;
    HPDF_Page target = d->page(page);
    const double height = HPDF_Page_GetHeight(target);
    const double step = lineHeight(lines.font, lines.size);
    const double ascent = PdfDocument::ascent(lines.font, lines.size);
    HPDF_Page_BeginText(target);
    if (d->setFont(page, target, lines.font, lines.size)) {
        // Each line's start is given relative to the previous one's (a text object starts at the
        // origin); the library's absolute placement costs several times as much.
        double lastX = 0;
        double lastY = 0;
        for (qsizetype i = 0; i < count; ++i) {
            const PdfLines::Line &line = lines.lines.at(first + i);
            if (line.length == 0)
                continue;
            double left = x;
            if (align == PdfAlign::Center)
                left += (width - line.width * lines.size / 1000.0) / 2;
            const double y = height - (top + i * step + ascent);
            d->line.assign(lines.bytes.constData() + line.start, std::size_t(line.length));
            HPDF_Page_MoveTextPos(target, HPDF_REAL(left - lastX), HPDF_REAL(y - lastY));
            HPDF_Page_ShowText(target, d->line.c_str());
            lastX = left;
            lastY = y;
        }
    }
    const QString failure = d->takeError(u"Text zeichnen"_s);
    HPDF_Page_EndText(target);
    d->check(u"Text zeichnen"_s);
    if (!failure.isEmpty())
        throw PdfError(failure);
}

double PdfDocument::drawTextBox(int page, PdfFont font, double size, const QRectF &rect, const QString &text, PdfAlign align,
                                int maxLines)
{
    const PdfLines lines = breakLines(font, size, text, rect.width());
    const double step = lineHeight(font, size);
    // The allowance lets a box exactly as high as n lines hold them despite rounding.
    qsizetype shown = qMin(lines.count(), qsizetype(qMax(0.0, rect.height() + 1e-6) / step));
    if (maxLines >= 0)
        shown = qMin<qsizetype>(shown, maxLines);
    drawLines(page, lines, 0, shown, rect.x(), rect.y(), rect.width(), align);
    return shown * step;
}

double PdfDocument::drawTextBox(int page, PdfFont font, double size, const QRectF &rect, const QString &text, PdfAlign align,
                                PdfCmyk colour)
{
    HPDF_Page target = d->page(page);
    // The colour, and the font set inside, last until the state is restored: the page's text
    // state is unknown afterwards.
    HPDF_Page_GSave(target);
    HPDF_Page_SetCMYKFill(target, HPDF_REAL(colour.cyan), HPDF_REAL(colour.magenta), HPDF_REAL(colour.yellow),
                          HPDF_REAL(colour.black));
    d->check(u"Farbe setzen"_s);
    double height = 0;
    try {
        height = drawTextBox(page, font, size, rect, text, align);
    } catch (const PdfError &) {
        HPDF_Page_GRestore(target);
        d->textStates[std::size_t(page)] = {};
        throw;
    }
    HPDF_Page_GRestore(target);
    d->textStates[std::size_t(page)] = {};
    d->check(u"Farbe setzen"_s);
    return height;
}

void PdfDocument::strokeRect(int page, const QRectF &rect, double lineWidth)
{
    HPDF_Page target = d->page(page);
    HPDF_Page_SetLineWidth(target, HPDF_REAL(lineWidth));
    HPDF_Page_Rectangle(target, HPDF_REAL(rect.x()), HPDF_REAL(HPDF_Page_GetHeight(target) - rect.bottom()),
                        HPDF_REAL(rect.width()), HPDF_REAL(rect.height()));
    HPDF_Page_Stroke(target);
    d->check(u"Rechteck zeichnen"_s);
}

void PdfDocument::fillRect(int page, const QRectF &rect, PdfRgb fill)
{
    HPDF_Page target = d->page(page);
    // The fill colour stays inside this step: text keeps drawing in black.
    HPDF_Page_GSave(target);
    HPDF_Page_SetLineWidth(target, 1);
    HPDF_Page_SetRGBFill(target, HPDF_REAL(fill.red / 255.0), HPDF_REAL(fill.green / 255.0), HPDF_REAL(fill.blue / 255.0));
    HPDF_Page_Rectangle(target, HPDF_REAL(rect.x()), HPDF_REAL(HPDF_Page_GetHeight(target) - rect.bottom()),
                        HPDF_REAL(rect.width()), HPDF_REAL(rect.height()));
    HPDF_Page_FillStroke(target);
    HPDF_Page_GRestore(target);
    d->check(u"Fläche zeichnen"_s);
}

void PdfDocument::drawLine(int page, QPointF from, QPointF to, double lineWidth)
{
    HPDF_Page target = d->page(page);
    const double height = HPDF_Page_GetHeight(target);
    HPDF_Page_SetLineWidth(target, HPDF_REAL(lineWidth));
    HPDF_Page_MoveTo(target, HPDF_REAL(from.x()), HPDF_REAL(height - from.y()));
    HPDF_Page_LineTo(target, HPDF_REAL(to.x()), HPDF_REAL(height - to.y()));
    HPDF_Page_Stroke(target);
    d->check(u"Linie zeichnen"_s);
}

QByteArray PdfDocument::save()
{
    HPDF_SaveToStream(d->doc);
    // Saving again replaces the stream's buffers but leaves its read position on the old, freed
    // first one: the position is reset before reading.
    HPDF_ResetStream(d->doc);
    d->check(u"Speichern"_s);
    QByteArray bytes(qsizetype(HPDF_GetStreamSize(d->doc)), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        HPDF_UINT32 chunk = HPDF_UINT32(bytes.size() - filled);
        const HPDF_STATUS status = HPDF_ReadFromStream(d->doc, reinterpret_cast<HPDF_BYTE *>(bytes.data() + filled), &chunk);
        filled += chunk;
        if (chunk == 0 || (status != HPDF_OK && status != HPDF_STREAM_EOF))
            break;
    }
    HPDF_ResetStream(d->doc);
    d->check(u"Speichern"_s);
    if (filled != bytes.size())
        throw PdfError(u"PDF: Speichern unvollständig (%1 von %2 Bytes)"_s.arg(filled).arg(bytes.size()));
    return bytes;
}

}  // namespace torvel
