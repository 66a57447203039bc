#pragma once

// Elements that flow over pages: tables whose rows continue on the next page below their
// repeated header row, and running text. Both are placed in the usable area of the pages (the
// part inside the margins and the header and footer); their positions are relative to its
// top-left corner. When an element reaches the bottom of the area it goes on at the area's top on
// the next page, which is added when there is none yet.

#include "pdf_document.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

namespace torvel {

// The usable area of every page, in page coordinates.
struct PdfArea {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    // A rectangle given relative to the area, in page coordinates.
    QRectF map(const QRectF &rect) const { return rect.translated(left, top); }
    QPointF map(QPointF point) const { return point + QPointF(left, top); }
};

// Where a flowing element ended: its last page and what it covers there (relative to the area).
struct PdfLayoutResult {
    int page = 0;
    QRectF bounds{};
};

struct PdfPadding {
    double top = 0;
    double left = 0;
    double right = 0;
    double bottom = 0;
};

struct PdfCellStyle {
    bool bottom = false;                  // a black line of width 1 along the cell's bottom edge
    bool left = false;                    // and along its left edge
    bool center = false;                  // the text centred, else aligned left
    std::optional<PdfPadding> padding{};  // the table's padding when not set
};

struct PdfCell {
    QString text{};
    PdfCellStyle style{};
    int span = 1;  // the number of columns the cell covers
};

struct PdfRow {
    QList<PdfCell> cells{};
    double minHeight = 0;
};

// A table of fixed columns. Text wraps within its cell; a row is as high as its highest cell.
// Rows that do not fit on a page continue on the next one, a row higher than the rest of the
// page broken between its lines; the header row starts the table on every page it covers.
class PdfTable {
public:
    // One entry a column: its width, or 0 for a column that shares what the others leave of the
    // table's width equally with the other such columns.
    PdfTable(QList<double> columnWidths, PdfPadding padding);

    void setHeader(PdfRow row, PdfFont font, double size);
    // The font of the data rows.
    void setBodyFont(PdfFont font, double size);
    void addRow(PdfRow row);
    qsizetype rowCount() const { return m_rows.size(); }
    PdfRow &row(qsizetype index) { return m_rows[index]; }

    // The height of all rows (and the header row) laid out in one piece at the width.
    double height(const PdfDocument &document, double width) const;
    // The least a page must hold of the table for it to start there: the header row and the
    // first line of the first row.
    double startHeight(const PdfDocument &document, double width) const;

    // Draws the table from (x, y) of the page's area, `width` wide, over as many pages as it
    // takes; from the next page's top when less than startHeight is left below y.
    PdfLayoutResult draw(PdfDocument &document, const PdfArea &area, int page, double x, double y, double width) const;

private:
    struct Cell;
    struct Laid;
    struct Columns;
    Columns columns(double width) const;
    Laid lay(const PdfDocument &document, const Columns &columns, const PdfRow &row, bool header) const;

    QList<double> m_columnWidths;
    PdfPadding m_padding;
    std::optional<PdfRow> m_header;
    PdfFont m_headerFont = PdfFont::HelveticaBold;
    double m_headerSize = 10;
    PdfFont m_bodyFont = PdfFont::Helvetica;
    double m_bodySize = 8;
    QList<PdfRow> m_rows;
};

// Draws the text in the font wrapped within `width` from (x, y) of the page's area down to the
// area's bottom, and on over the next pages from the area's top.
PdfLayoutResult flowText(PdfDocument &document, const PdfArea &area, int page, double x, double y, double width, PdfFont font,
                         double size, const QString &text);

// The page after `page`, added when `page` is the last one.
int nextPage(PdfDocument &document, int page);

}  // namespace torvel
