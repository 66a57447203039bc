#include "pdf_layout.h"

#include <algorithm>
#include <cmath>

namespace torvel {

namespace {

// Lets an element exactly as high as the space left fit despite rounding.
constexpr double allowance = 1e-6;

}  // namespace

int nextPage(PdfDocument &document, int page)
{
    return page + 1 < document.pageCount() ? page + 1 : document.addPage();
}

// A cell laid out: its place in the table and its text broken into lines.
struct PdfTable::Cell {
    double x = 0;  // from the table's left edge
    double width = 0;
    PdfPadding padding{};
    PdfCellStyle style{};
    PdfLines lines{};

    // A cell shows at least one line's height, empty or not.
    qsizetype lineSlots() const { return std::max<qsizetype>(1, lines.count()); }
};

// A row laid out. Its text lines are drawn in slots of one line height, the same for all cells;
// a row broken over pages shows the slots [offset, offset + n) of every cell on a page.
struct PdfTable::Laid {
    QList<Cell> cells;
    double lineHeight = 0;
    double minHeight = 0;

    qsizetype lineSlots() const
    {
        qsizetype n = 1;
        for (const Cell &cell : cells)
            n = std::max(n, cell.lineSlots());
        return n;
    }

    double maxTopPadding() const
    {
        double top = 0;
        for (const Cell &cell : cells)
            top = std::max(top, cell.padding.top);
        return top;
    }

    // The height of the row from the slot `offset` on to its end.
    double heightFrom(qsizetype offset) const
    {
        double height = offset == 0 ? minHeight : 0;
        for (const Cell &cell : cells) {
            const qsizetype left = std::max<qsizetype>(0, cell.lineSlots() - offset);
            height = std::max(height, cell.padding.top + left * lineHeight + cell.padding.bottom);
        }
        return height;
    }

    // Draws `count` slots from `offset` on with their top at y (relative to the area), `height`
    // high; the bottom lines only when the row ends here.
    void draw(PdfDocument &document, const PdfArea &area, int page, double x, double y, qsizetype offset, qsizetype count,
              double height, bool ends) const
    {
        for (const Cell &cell : cells) {
            const double left = x + cell.x;
            document.drawLines(page, cell.lines, offset, count, area.left + left + cell.padding.left,
                               area.top + y + cell.padding.top, cell.width - cell.padding.left - cell.padding.right,
                               cell.style.center ? PdfAlign::Center : PdfAlign::Left);
            if (cell.style.left)
                document.drawLine(page, area.map(QPointF(left, y)), area.map(QPointF(left, y + height)));
            if (cell.style.bottom && ends)
                document.drawLine(page, area.map(QPointF(left, y + height)), area.map(QPointF(left + cell.width, y + height)));
        }
    }
};

PdfTable::PdfTable(QList<double> columnWidths, PdfPadding padding) : m_columnWidths(std::move(columnWidths)), m_padding(padding)
{
}

void PdfTable::setHeader(PdfRow row, PdfFont font, double size)
{
    m_header = std::move(row);
    m_headerFont = font;
    m_headerSize = size;
}

void PdfTable::setBodyFont(PdfFont font, double size)
{
    m_bodyFont = font;
    m_bodySize = size;
}

void PdfTable::addRow(PdfRow row)
{
    m_rows.append(std::move(row));
}

// Where the columns lie in a table of the width.
struct PdfTable::Columns {
    QList<double> lefts;
    QList<double> widths;
};

PdfTable::Columns PdfTable::columns(double width) const
{
    double fixed = 0;
    int shared = 0;
    for (const double column : m_columnWidths) {
        fixed += column;
        shared += column <= 0 ? 1 : 0;
    }
    const double share = shared > 0 ? std::max(0.0, width - fixed) / shared : 0;
    Columns columns;
    double x = 0;
    for (const double column : m_columnWidths) {
        columns.lefts << x;
        columns.widths << (column <= 0 ? share : column);
        x += columns.widths.last();
    }
    return columns;
}

// Rows are laid out one at a time, while they are drawn: a long table never holds the broken
// lines of all its rows at once.
PdfTable::Laid PdfTable::lay(const PdfDocument &document, const Columns &columns, const PdfRow &row, bool header) const
{
    const PdfFont font = header ? m_headerFont : m_bodyFont;
    const double size = header ? m_headerSize : m_bodySize;
    Laid laid;
    laid.lineHeight = document.lineHeight(font, size);
    laid.minHeight = row.minHeight;
    laid.cells.reserve(row.cells.size());
    const qsizetype count = columns.lefts.size();
    qsizetype column = 0;
    for (const PdfCell &source : row.cells) {
        if (column >= count)
            break;
        const qsizetype span = std::clamp<qsizetype>(source.span, 1, count - column);
        Cell cell;
        cell.x = columns.lefts.at(column);
        for (qsizetype i = column; i < column + span; ++i)
            cell.width += columns.widths.at(i);
        cell.padding = source.style.padding.value_or(m_padding);
        cell.style = source.style;
        cell.lines = document.breakLines(font, size, source.text, cell.width - cell.padding.left - cell.padding.right);
        laid.cells.append(std::move(cell));
        column += span;
    }
    return laid;
}

double PdfTable::height(const PdfDocument &document, double width) const
{
    const Columns geometry = columns(width);
    double height = m_header ? lay(document, geometry, *m_header, true).heightFrom(0) : 0;
    for (const PdfRow &row : m_rows)
        height += lay(document, geometry, row, false).heightFrom(0);
    return height;
}

double PdfTable::startHeight(const PdfDocument &document, double width) const
{
    const Columns geometry = columns(width);
    double height = m_header ? lay(document, geometry, *m_header, true).heightFrom(0) : 0;
    if (!m_rows.isEmpty()) {
        const Laid first = lay(document, geometry, m_rows.first(), false);
        height += first.maxTopPadding() + first.lineHeight;
    }
    return height;
}

PdfLayoutResult PdfTable::draw(PdfDocument &document, const PdfArea &area, int page, double x, double y, double width) const
{
    const Columns geometry = columns(width);
    const std::optional<Laid> header = m_header ? std::optional(lay(document, geometry, *m_header, true)) : std::nullopt;
    const double headerHeight = header ? header->heightFrom(0) : 0;
    const double bottom = area.height + allowance;

    auto startPage = [&] {
        if (header)
            header->draw(document, area, page, x, y, 0, header->lineSlots(), headerHeight, true);
        y += headerHeight;
    };

    if (y > 0 && y + startHeight(document, width) > bottom) {
        page = nextPage(document, page);
        y = 0;
    }
    double top = y;
    startPage();
    bool pageHasRows = false;
    Laid row = m_rows.isEmpty() ? Laid() : lay(document, geometry, m_rows.first(), false);

    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        if (r > 0)
            row = lay(document, geometry, m_rows.at(r), false);
        const qsizetype lineCount = row.lineSlots();
        qsizetype offset = 0;
        while (true) {
            const double rest = row.heightFrom(offset);
            qsizetype fitting = qsizetype(std::floor((bottom - y - row.maxTopPadding()) / row.lineHeight + allowance));
            if (!pageHasRows)
                fitting = std::max<qsizetype>(fitting, 1);  // a page takes at least one line
            // The rest of the row fits; or all its lines do and only its padding or least height
            // does not, on a page without rows yet, where it could not fit any better.
            if (y + rest <= bottom || (!pageHasRows && fitting >= lineCount - offset)) {
                row.draw(document, area, page, x, y, offset, lineCount - offset, rest, true);
                y += rest;
                pageHasRows = true;
                break;
            }
            // Otherwise the row is broken after the lines that fit, or moves to the next page
            // whole when none does (or all of them but not its padding).
            if (fitting > 0 && fitting < lineCount - offset) {
                row.draw(document, area, page, x, y, offset, fitting, row.maxTopPadding() + fitting * row.lineHeight, false);
                offset += fitting;
            }
            page = nextPage(document, page);
            y = 0;
            top = 0;
            pageHasRows = false;
            startPage();
        }
    }
    return {page, QRectF(x, top, width, y - top)};
}

PdfLayoutResult flowText(PdfDocument &document, const PdfArea &area, int page, double x, double y, double width, PdfFont font,
                         double size, const QString &text)
{
    const PdfLines lines = document.breakLines(font, size, text, width);
    const double lineHeight = document.lineHeight(font, size);
    double top = y;
    qsizetype drawn = 0;
    while (drawn < lines.count()) {
        qsizetype fitting = qsizetype(std::floor((area.height - y) / lineHeight + allowance));
        if (fitting < 1 && y <= 0)
            fitting = 1;  // a page takes at least one line
        fitting = std::min(fitting, lines.count() - drawn);
        if (fitting > 0) {
            document.drawLines(page, lines, drawn, fitting, area.left + x, area.top + y, width);
            drawn += fitting;
            y += fitting * lineHeight;
        }
        if (drawn < lines.count()) {
            page = nextPage(document, page);
            y = 0;
            top = 0;
        }
    }
    return {page, QRectF(x, top, width, y - top)};
}

}  // namespace torvel
