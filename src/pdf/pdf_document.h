#pragma once

// A PDF document drawn page by page with the standard Helvetica fonts, which are not embedded:
// viewers supply them, and widths come from their standard metrics. Positions are PDF points
// (1/72 inch) from the top-left corner of the page. Every failure of the PDF library is thrown
// as PdfError.

#include "pdf_error.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace torvel {

enum class PdfFont { Helvetica, HelveticaBold };

class PdfDocument {
public:
    // A4 portrait.
    static constexpr double pageWidth = 595.276;
    static constexpr double pageHeight = 841.89;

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

    // The width of the text drawn in the font and size.
    double textWidth(PdfFont font, double size, const QString &text) const;

    // The complete file. The document may be drawn on and saved again afterwards.
    QByteArray save();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace torvel
