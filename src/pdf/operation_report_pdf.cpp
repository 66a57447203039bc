#include "operation_report_pdf.h"

#include "format_helper.h"
#include "pdf_document.h"
#include "pdf_layout.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

// Page set-up: A4 with a margin of 40 on every side, a header area of 80 at the top and a
// footer area of 50 at the bottom of every page; the body fills the rest.
constexpr double margin = 40;
constexpr double headerHeight = 80;
constexpr double footerHeight = 50;
constexpr double contentWidth = 515;
// The frames' title labels, and the width of tables and text inside the frames.
constexpr double titleWidth = 247.5;
constexpr double tableWidth = 505;
constexpr double reportTextWidth = 495;
constexpr PdfRgb titleFill{252, 252, 252};

// One cell of a row before the row's default style is applied: the text, and a style of its own
// where the cell has one.
struct Entry {
    QString text;
    std::optional<PdfCellStyle> style{};
    int span = 1;
};

PdfCellStyle cellStyle(bool bottom = false, bool center = false, bool left = false)
{
    return PdfCellStyle{bottom, left, center, std::nullopt};
}

QString timeOrEmpty(const std::optional<QDateTime> &dateTime)
{
    return dateTime ? formatTime(*dateTime) : QString();
}

class ReportBuilder {
public:
    ReportBuilder(const QList<OperationEngine> &vehicles, const ReportOperation &operation)
        : m_vehicles(vehicles), m_operation(operation)
    {
    }

    QByteArray build()
    {
        m_currentPage = m_document.addPage();
        m_currentTop = 10;

        m_currentTop += addBoxContents(m_currentTop, u"Alarm- und Einsatzende"_s,
                                       {{u"Einsatz am"_s, formatDate(m_operation.begin, true)},
                                        {u"Einsatzende"_s, m_operation.end ? formatDateTime(*m_operation.end) : QString()},
                                        {u"Alarmierungszeit"_s, formatTime(m_operation.begin)},
                                        {u"Einsatzdauer"_s, m_operation.duration}});
        m_currentTop += addBoxContents(m_currentTop, u"Einsatzort/Objekt"_s,
                                       {{u"Ort"_s, m_operation.reportLocation()},
                                        {u"Einsatzobjekt"_s, m_operation.objectName},
                                        {u"Straße"_s, m_operation.street + u' ' + m_operation.streetNumber},
                                        {u"Anforderung durch"_s, m_operation.reportedBy}});
        m_currentTop +=
            addBoxContents(m_currentTop, u"Einsatzklassifizierung"_s,
                           {{u"Einsatztyp"_s, m_operation.operationKind}, {u"Einsatzobjekt"_s, m_operation.objectName}});

        if (!m_operation.addresses.isEmpty())
            addresses();
        if (!m_operation.strips.isEmpty()) {
            checkForPageBreak();
            strips();
        }
        if (!m_operation.engines.isEmpty()) {
            checkForPageBreak();
            engines();
        }
        if (!m_operation.organisations.isEmpty()) {
            checkForPageBreak();
            organisations();
        }
        if (!m_operation.materials.isEmpty()) {
            checkForPageBreak();
            materials();
        }
        if (!m_operation.documents.isEmpty()) {
            checkForPageBreak();
            documents();
        }
        if (!m_operation.personal.isEmpty()) {
            checkForPageBreak();
            personal();
        }
        if (!m_operation.messages.isEmpty()) {
            checkForPageBreak();
            messages();
        }
        checkForPageBreak();
        reportText();
        checkForPageBreak();
        signature();

        // Header and page numbers once every page exists.
        const int pages = m_document.pageCount();
        for (int page = 0; page < pages; ++page) {
            createHeader(page);
            createFooter(page, pages);
        }
        return m_document.save();
    }

    int pageCount() const { return m_document.pageCount(); }

private:
    const QList<OperationEngine> &m_vehicles;
    const ReportOperation &m_operation;
    PdfDocument m_document;
    const PdfArea m_area{margin, margin + headerHeight, contentWidth,
                         PdfDocument::pageHeight - 2 * margin - headerHeight - footerHeight};
    const PdfArea m_headerArea{margin, margin, contentWidth, headerHeight};
    const PdfArea m_footerArea{margin, PdfDocument::pageHeight - margin - footerHeight, contentWidth, footerHeight};
    int m_currentPage = 0;
    double m_currentTop = 0;

    double lineHeight(PdfFont font, double size) const { return m_document.lineHeight(font, size); }

    // Four outlined cells with the operation's type and alarm line (bold) at the left, its number
    // and date at the right; the lowest 30 points of the header area stay empty.
    void createHeader(int page)
    {
        constexpr double cellWidth = contentWidth / 2;
        constexpr double cellHeight = 25;
        const struct {
            double x;
            double y;
            PdfFont font;
            QString text;
        } cells[] = {
            {0, 0, PdfFont::HelveticaBold, m_operation.operationType},
            {cellWidth, 0, PdfFont::Helvetica, u"Lfd. Einsatz-Nummer: "_s + m_operation.fullNumber()},
            {0, cellHeight, PdfFont::HelveticaBold, m_operation.subcaseWithNumer()},
            {cellWidth, cellHeight, PdfFont::Helvetica, u"Einsatz am: "_s + formatDate(m_operation.begin)},
        };
        for (const auto &cell : cells) {
            const QRectF rect = m_headerArea.map(QRectF(cell.x, cell.y, cellWidth, cellHeight));
            m_document.strokeRect(page, rect);
            drawHeaderText(page, cell.font, rect, cell.text);
        }
    }

    // A header cell's text in 12 points from 3 right of and 4 below the cell's corner. A text
    // wider than the cell is set smaller on the same baseline, down to 8 points, and beyond
    // that in two lines of 8 points in the middle of the cell: a long alarm keyword is read whole.
    void drawHeaderText(int page, PdfFont font, const QRectF &cell, const QString &text)
    {
        constexpr double inset = 3;
        constexpr double size = 12;
        constexpr double smallest = 8;
        const double room = cell.width() - 2 * inset;
        const double width = m_document.textWidth(font, size, text);
        if (width <= room) {
            m_document.drawTextBox(page, font, size, QRectF(cell.x() + inset, cell.y() + 4, cell.width(), cell.height()), text);
            return;
        }
        // Widths grow with the size; a tenth of a point less keeps the text inside.
        const double fitted = std::floor(size * room / width * 10) / 10;
        if (fitted >= smallest) {
            const double baseline = cell.y() + 4 + PdfDocument::ascent(font, size);
            const double top = baseline - PdfDocument::ascent(font, fitted);
            m_document.drawTextBox(page, font, fitted, QRectF(cell.x() + inset, top, room, lineHeight(font, fitted)), text);
            return;
        }
        const double twoLines = 2 * lineHeight(font, smallest);
        m_document.drawTextBox(page, font, smallest,
                               QRectF(cell.x() + inset, cell.y() + (cell.height() - twoLines) / 2, room, twoLines), text,
                               PdfAlign::Left, 2);
    }

    // "Seite x/y" centred on the bottom line of the footer area, in the black of the CMYK space.
    void createFooter(int page, int pages)
    {
        const double height = lineHeight(PdfFont::Helvetica, 8);
        m_document.drawTextBox(page, PdfFont::Helvetica, 8,
                               m_footerArea.map(QRectF(0, footerHeight - height, contentWidth, height)),
                               u"Seite %1/%2"_s.arg(page + 1).arg(pages), PdfAlign::Center, PdfCmyk{1, 1, 1, 1});
    }

    void newPage() { m_currentPage = nextPage(m_document, m_currentPage); }

    void checkForPageBreak()
    {
        if (m_area.height - m_currentTop < 30) {
            newPage();
            m_currentTop = 10;
        }
    }

    // A section's frame, 515 wide, and unless noHeader its title on a label across the top line.
    void drawHeaderBox(int page, const QString &title, double top, double labelWidth, double height, bool noHeader = false)
    {
        m_document.strokeRect(page, m_area.map(QRectF(0, top, contentWidth, height)));
        if (noHeader)
            return;
        const double labelHeight = lineHeight(PdfFont::HelveticaBold, 10) + 2;
        const double labelTop = top - labelHeight / 2;
        m_document.fillRect(page, m_area.map(QRectF(10, labelTop, labelWidth, labelHeight)), titleFill);
        m_document.drawTextBox(page, PdfFont::HelveticaBold, 10,
                               m_area.map(QRectF(12, labelTop + 1, labelWidth - 4, labelHeight)), title);
    }

    // A framed box of label/value pairs, two to a row; the label column is as wide as the widest
    // label, "Anforderung durch", and a value shows at most four lines. Returns the height to add
    // to currentTop.
    double addBoxContents(double top, const QString &title, const QList<std::pair<QString, QString>> &pairs)
    {
        const double labelWidth = m_document.textWidth(PdfFont::Helvetica, 10, u"Anforderung durch"_s);
        const double valueX = labelWidth + 15;
        const double valueWidth = titleWidth - labelWidth - 10;
        const double cellHeight = 4 * lineHeight(PdfFont::HelveticaBold, 10);
        // Every label is one line; the row is at least as high in the values' bold font.
        const double labelHeight = lineHeight(PdfFont::HelveticaBold, 10);
        double y = top + lineHeight(PdfFont::Helvetica, 10) + 2;
        double rowHeight = 0;
        for (qsizetype i = 0; i < pairs.size(); ++i) {
            const bool leftColumn = i % 2 == 0;
            const double x = leftColumn ? 10 : titleWidth + 20;
            m_document.drawTextBox(m_currentPage, PdfFont::Helvetica, 10, m_area.map(QRectF(x, y, labelWidth, cellHeight)),
                                   pairs[i].first);
            const QRectF valueRect =
                leftColumn ? QRectF(valueX, y, valueWidth, cellHeight) : QRectF(x + valueX, y, valueWidth - 10, cellHeight);
            const double height = m_document.drawTextBox(m_currentPage, PdfFont::HelveticaBold, 10, m_area.map(valueRect),
                                                         pairs[i].second, PdfAlign::Left, 4);
            if (leftColumn && i != pairs.size() - 1) {
                rowHeight = height;
            } else {
                // A last pair alone in the left column closes its row with the previous row's height.
                rowHeight = std::max(rowHeight, height);
                y += std::max(rowHeight, labelHeight) + 5;
            }
        }
        drawHeaderBox(m_currentPage, title, top, titleWidth, y - top);
        return y - top + 20;
    }

    // A table of the columns (0 for a column sharing the rest of the width), its header row
    // repeated on every page it continues on.
    PdfTable createTableGrid(const QList<double> &columnWidths)
    {
        m_currentTop += 10;
        return PdfTable(columnWidths, PdfPadding{1, 0.5, 0.5, 0.5});
    }

    PdfTable createGridWithHeader(const QList<Entry> &header, QList<double> columnWidths)
    {
        columnWidths.resize(header.size());
        PdfTable table = createTableGrid(columnWidths);
        table.setHeader(addContentsToGridRow(header, true), PdfFont::HelveticaBold, 10);
        return table;
    }

    static PdfRow addContentsToGridRow(const QList<Entry> &entries, bool header = false)
    {
        PdfRow row;
        for (const Entry &entry : entries)
            row.cells.append(PdfCell{entry.text, entry.style.value_or(defaultStyle(header)), entry.span});
        return row;
    }

    // A header cell has a line below it, a data cell no line at all.
    static PdfCellStyle defaultStyle(bool header) { return header ? cellStyle(true) : cellStyle(); }

    static void setRowPadding(PdfRow &row)
    {
        for (PdfCell &cell : row.cells)
            cell.style.padding = PdfPadding{5, 0.5, 0.5, 0.5};
    }

    // A table that cannot start below currentTop (its header row and the first line of its
    // first row) starts its section on the next page: no titled frame stays empty.
    void drawTable(PdfTable &table, double sectionTop, const QString &title, const QString &footerText = QString())
    {
        if (table.rowCount() > 0)
            setRowPadding(table.row(0));
        if (m_currentTop + table.startHeight(m_document, tableWidth) > m_area.height) {
            newPage();
            sectionTop = 10;
            m_currentTop = 20;
        }
        const PdfLayoutResult result = table.draw(m_document, m_area, m_currentPage, 10, m_currentTop, tableWidth);
        drawContentBoxWithFooter(result, title, sectionTop, footerText);
    }

    // The frame around a table or text that started at sectionTop and ended as `result` says,
    // with the footer line below it where there is one. The frame runs to the bottom of the
    // page where the element leaves the page, pages it covers whole get none, and on its last
    // page it starts at the top without title. A footer line that does not fit below the
    // element goes to a new page in a frame titled again. A frame never reaches below the
    // usable area.
    void drawContentBoxWithFooter(const PdfLayoutResult &result, const QString &title, double sectionTop,
                                  const QString &footerText = QString())
    {
        double frameTop = sectionTop;
        bool titled = true;
        if (result.page != m_currentPage) {
            drawHeaderBox(m_currentPage, title, sectionTop, titleWidth, m_area.height - sectionTop);
            m_currentPage = result.page;
            m_currentTop = 0;
            frameTop = 0;
            titled = false;
        }
        m_currentTop += result.bounds.height() + 5;
        if (!footerText.isEmpty()) {
            const double footerLine = lineHeight(PdfFont::Helvetica, 8) + 5;
            if (m_area.height < m_currentTop + footerLine) {
                drawHeaderBox(m_currentPage, title, frameTop, titleWidth, m_area.height - frameTop, !titled);
                newPage();
                m_currentTop = 10 + lineHeight(PdfFont::Helvetica, 10) + 2;
                frameTop = 10;
                titled = true;
            }
            m_document.drawTextBox(m_currentPage, PdfFont::Helvetica, 8, m_area.map(QRectF(10, m_currentTop, contentWidth, 50)),
                                   footerText);
            m_currentTop += footerLine;
        }
        drawHeaderBox(m_currentPage, title, frameTop, titleWidth, std::min(m_currentTop, m_area.height) - frameTop, !titled);
        m_currentTop += 20;
    }

    void addresses()
    {
        const double sectionTop = m_currentTop;
        PdfTable table = createGridWithHeader({{u"Name/Ansprechpartner"_s},
                                               {u"Adresse"_s},
                                               {u"K"_s, cellStyle(true, true)},
                                               {u"E"_s, cellStyle(true, true, true)},
                                               {u"G"_s, cellStyle(true, true, true)},
                                               {u"V"_s, cellStyle(true, true, true)}},
                                              {0, 0, 18, 18, 18, 18});
        for (const OperationAddress &address : m_operation.addresses) {
            // The line below an address goes under its remark when it has one.
            const bool last = address.remark.isEmpty();
            auto mark = [](bool set) { return set ? u"X"_s : QString(); };
            PdfRow row = addContentsToGridRow(
                {{address.name(), cellStyle(last)},
                 {address.street + u' ' + address.houseNumber + u' ' + address.postalCode + u' ' + address.city, cellStyle(last)},
                 {mark(address.costBearer), cellStyle(last, true)},
                 {mark(address.owner), cellStyle(last, true, true)},
                 {mark(address.injuredParty), cellStyle(last, true, true)},
                 {mark(address.causer), cellStyle(last, true, true)}});
            setRowPadding(row);
            table.addRow(row);
            if (!last) {
                table.addRow(addContentsToGridRow({{address.remark, cellStyle(true), 2},
                                                   {QString(), cellStyle(true, true)},
                                                   {QString(), cellStyle(true, true, true)},
                                                   {QString(), cellStyle(true, true, true)},
                                                   {QString(), cellStyle(true, true, true)}}));
            }
        }
        drawTable(table, sectionTop, u"Adressen"_s, u"K = Kostenträger, E = Eigentümer, G = Geschädigter, V = Verursacher"_s);
    }

    void strips()
    {
        const double sectionTop = m_currentTop;
        PdfTable table = createGridWithHeader({{u"Beschreibung"_s}, {u"Kodierung"_s}, {u"Zeit"_s}, {u"Datum"_s}}, {0, 0, 50, 50});
        for (const Strip &strip : m_operation.strips) {
            table.addRow(addContentsToGridRow(
                {{strip.description}, {strip.name}, {formatTime(strip.dateTime)}, {formatDate(strip.dateTime)}}));
        }
        drawTable(table, sectionTop, u"Alarmierung"_s);
    }

    void engines()
    {
        const double sectionTop = m_currentTop;
        PdfTable table = createGridWithHeader(
            {{u"Funkrufname"_s}, {u"Ausrücken"_s}, {u"Eintreffen"_s}, {u"Rückfahrt"_s}, {u"Einsatzende"_s}, {u"Besatzung"_s}}, {});
        // The standby crew shows no crew of its own, but counts in the total. Each count is read up
        // to INT_MAX, so the total is kept wider than one.
        qint64 crew = 0;
        for (const OperationEngine &engine : m_operation.engines) {
            crew += engine.crew;
            const QString crewText = engine.name == u"Bereitschaft"_s ? QString() : QString::number(engine.crew);
            table.addRow(addContentsToGridRow({{engine.name},
                                               {timeOrEmpty(engine.status3)},
                                               {timeOrEmpty(engine.status4)},
                                               {timeOrEmpty(engine.status1)},
                                               {timeOrEmpty(engine.status2)},
                                               {crewText}}));
        }
        drawTable(table, sectionTop, u"Eingesetzte Fahrzeuge"_s,
                  u"Anzahl Fahrzeuge: %1, Anzahl Einsatzkräfte: %2"_s.arg(m_vehicles.size()).arg(crew));
    }

    void organisations()
    {
        const double sectionTop = m_currentTop;
        PdfTable table = createGridWithHeader({{u"Organisation/Behörde/Firma"_s}}, {});
        for (const OperationOrganisation &organisation : m_operation.organisations)
            table.addRow(addContentsToGridRow({{organisation.name}}));
        drawTable(table, sectionTop, u"Unterstützende Organisationen/Behörden/Firmen"_s);
    }

    void materials()
    {
        const double sectionTop = m_currentTop;
        PdfTable table = createGridWithHeader({{u"Bezeichnung"_s}, {u"Anzahl"_s}}, {});
        for (const OperationMaterial &material : m_operation.materials)
            table.addRow(addContentsToGridRow({{material.name}, {formatNumber(material.count) + u' ' + material.unit}}));
        drawTable(table, sectionTop, u"Material"_s);
    }

    void documents()
    {
        const double sectionTop = m_currentTop;
        PdfTable table = createGridWithHeader({{u"Name"_s}, {u"Speicherort"_s}}, {});
        for (const Document &document : m_operation.documents)
            table.addRow(addContentsToGridRow({{document.name}, {document.location}}));
        drawTable(table, sectionTop, u"Dokumente"_s);
    }

    // The persons grouped by the radio name of the vehicle they are registered on (the first of
    // the operation's vehicles with that record), the groups ordered by name, a group in the
    // registrations' natural order. A person on none of the vehicles is left out.
    void personal()
    {
        const double sectionTop = m_currentTop;
        PdfTable table = createGridWithHeader({{u"Fahrzeug"_s}, {u"Funktion"_s}, {u"Name"_s}, {u"AGB"_s}}, {0, 0, 0, 50});
        QHash<QString, QString> vehicleNames;
        for (const OperationEngine &engine : m_operation.engines)
            if (!vehicleNames.contains(engine.id))
                vehicleNames.insert(engine.id, engine.name);
        struct Listed {
            QString vehicle;
            const OperationPersonal *person = nullptr;
        };
        QList<Listed> listed;
        listed.reserve(m_operation.personal.size());
        for (const OperationPersonal &person : m_operation.personal) {
            const auto vehicle = vehicleNames.constFind(person.idgeraet);
            if (vehicle != vehicleNames.cend())
                listed.append({*vehicle, &person});
        }
        std::stable_sort(listed.begin(), listed.end(), [](const Listed &a, const Listed &b) {
            if (a.vehicle != b.vehicle)
                return a.vehicle < b.vehicle;
            return *a.person < *b.person;
        });
        for (const Listed &entry : listed) {
            table.addRow(addContentsToGridRow({{entry.vehicle},
                                               {entry.person->funktion},
                                               {entry.person->personName()},
                                               {entry.person->certificateRequired ? u"X"_s : QString()}}));
        }
        drawTable(table, sectionTop, u"Eingesetzte Kräfte"_s, u"AGB = Arbeitgeberbescheinigung"_s);
    }

    void messages()
    {
        const double sectionTop = m_currentTop;
        PdfTable table = createGridWithHeader({{u"Absender"_s}, {u"Nachricht"_s}, {u"Zeit"_s}, {u"Datum"_s}}, {80, 0, 50, 50});
        for (const Message &message : m_operation.messages) {
            table.addRow(addContentsToGridRow(
                {{message.sender}, {message.message}, {formatTime(message.dateTime)}, {formatDate(message.dateTime)}}));
        }
        drawTable(table, sectionTop, u"Meldungen"_s);
    }

    void reportText()
    {
        const double sectionTop = m_currentTop;
        m_currentTop += 10;
        const PdfLayoutResult result = flowText(m_document, m_area, m_currentPage, 10, m_currentTop, reportTextWidth,
                                                PdfFont::Helvetica, 8, m_operation.report);
        drawContentBoxWithFooter(result, u"Einsatzverlauf"_s, sectionTop);
    }

    // Two columns without lines: the leader and the brigade's head, each with a line to sign on.
    // The block is never broken: when it does not fit on the page it starts a new one.
    void signature()
    {
        double sectionTop = m_currentTop;
        PdfTable table = createTableGrid({0, 0});
        const PdfPadding noTop{0, 0.5, 0.5, 0.5};
        const QString line(55, u'_');
        table.addRow(addContentsToGridRow({{u"Verantwortlicher Einsatzleiter"_s}, {u"Wehrleiter"_s}}));
        table.addRow(addContentsToGridRow({{m_operation.leaderName(), PdfCellStyle{false, false, false, noTop}}, {QString()}}));
        PdfRow space = addContentsToGridRow({{QString()}, {QString()}});
        space.minHeight = 40;
        table.addRow(space);
        table.addRow(addContentsToGridRow({{line}, {line}}));
        table.addRow(addContentsToGridRow({{u"Datum, Unterschrift"_s, PdfCellStyle{false, false, false, noTop}},
                                           {u"Datum, Unterschrift"_s, PdfCellStyle{false, false, false, noTop}}}));
        // Measured as it will be drawn, the first row's padding included.
        setRowPadding(table.row(0));
        if (table.height(m_document, tableWidth) + 5 > m_area.height - m_currentTop) {
            newPage();
            m_currentTop = 20;
            sectionTop = 10;
        }
        drawTable(table, sectionTop, u"Ausfertigung"_s);
    }
};

}  // namespace

OperationReportPDF::OperationReportPDF(const QList<OperationEngine> &vehicles, const ReportOperation &operation)
{
    ReportBuilder builder(vehicles, operation);
    m_documentBytes = builder.build();
    m_pageCount = builder.pageCount();
}

}  // namespace torvel
