#pragma once

// A PDF document drawn page by page with the standard Helvetica fonts, which are not embedded:
// viewers supply them, and widths come from their standard metrics. Positions are PDF points
// (1/72 inch) from the top-left corner of the page. Every failure of the PDF library is thrown
// as PdfError.

#include "pdf_error.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>

namespace torvel {

enum class PdfFont { Helvetica, HelveticaBold };

enum class PdfAlign { Left, Center };

struct PdfRgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct PdfCmyk {
    double cyan = 0;
    double magenta = 0;
    double yellow = 0;
    double black = 0;
};

// A text in one font and size, converted to the fonts' WinAnsi bytes once and broken into lines
// no wider than a width (PdfDocument::breakLines). Drawing and measuring work on the bytes.
struct PdfLines {
    struct Line {
        qsizetype start = 0;
        qsizetype length = 0;
        int width = 0;  // in thousandths of the font size
    };

    PdfFont font = PdfFont::Helvetica;
    double size = 0;
    QByteArray bytes{};
    QList<Line> lines{};

    qsizetype count() const { return lines.size(); }
    // The text of one line as drawn (a character the fonts lack is "?").
    QString line(qsizetype index) const;
};

class PdfDocument {
public:
    // A4 portrait in whole points, as printing forms lay it out.
    static constexpr double pageWidth = 595;
    static constexpr double pageHeight = 842;

    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument &) = delete;
    PdfDocument &operator=(const PdfDocument &) = delete;

    // Adds an A4 page at the end and returns its index, counted from 0.
    int addPage();
    int pageCount() const;

    // Draws one line of text on the page (which may be an earlier one): its baseline starts at x
    // and lies `baseline` below the top edge of the page. Characters the font cannot draw show
    // as "?" (see toWinAnsi).
    void drawText(int page, PdfFont font, double size, double x, double baseline, const QString &text);

    // The width of the text drawn in the font and size (the same in every document).
    static double textWidth(PdfFont font, double size, const QString &text);

    // The distance from one line of text to the next: the height of the font's bounding box.
    static double lineHeight(PdfFont font, double size);
    // How far the font's bounding box reaches above the baseline.
    static double ascent(PdfFont font, double size);

    // The text broken into lines no wider than `width`: at line feeds (a paragraph), and at the
    // blanks between words, which vanish at the break; a word wider than the line is broken
    // between its characters. A tab counts as a blank, other control characters show as "?". An
    // empty text has no line.
    PdfLines breakLines(PdfFont font, double size, const QString &text, double width) const;

    // Draws the lines [first, first + count) below each other, the first line's box (one line
    // height, the baseline at the top of the font's bounding box) starting at `top`; aligned
    // within [x, x + width].
    void drawLines(int page, const PdfLines &lines, qsizetype first, qsizetype count, double x, double top, double width,
                   PdfAlign align = PdfAlign::Left);

    // Draws the text wrapped within the rectangle: the lines that fit into its height, at most
    // maxLines of them (no limit when negative). Returns the height of the lines drawn.
    double drawTextBox(int page, PdfFont font, double size, const QRectF &rect, const QString &text,
                       PdfAlign align = PdfAlign::Left, int maxLines = -1);
    // The same in a colour of the CMYK space (each part from 0 to 1); other text stays black.
    double drawTextBox(int page, PdfFont font, double size, const QRectF &rect, const QString &text, PdfAlign align,
                       PdfCmyk colour);

    // Outlines the rectangle with a black line of the width.
    void strokeRect(int page, const QRectF &rect, double lineWidth = 1);
    // Fills the rectangle with the colour and outlines it with a black line of width 1.
    void fillRect(int page, const QRectF &rect, PdfRgb fill);
    // A black straight line.
    void drawLine(int page, QPointF from, QPointF to, double lineWidth = 1);

    // The complete file. The document may be drawn on and saved again afterwards.
    QByteArray save();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace torvel
