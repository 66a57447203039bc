#include "pdf_document.h"

#include "win_ansi.h"

#include <hpdf.h>

#include <vector>

namespace torvel {

using namespace Qt::StringLiterals;

struct PdfDocument::Private {
    HPDF_Doc doc = nullptr;
    HPDF_Font helvetica = nullptr;
    HPDF_Font helveticaBold = nullptr;
    std::vector<HPDF_Page> pages;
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
    if (page)
        HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
    d->check(u"Seite anlegen"_s);
    d->pages.push_back(page);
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
    if (HPDF_Page_SetFontAndSize(target, d->font(font), HPDF_REAL(size)) == HPDF_OK)
        HPDF_Page_TextOut(target, HPDF_REAL(x), HPDF_Page_GetHeight(target) - HPDF_REAL(baseline), bytes.constData());
    // The text object is closed whatever failed inside it, so the page stays usable.
    const QString failure = d->takeError(u"Text zeichnen"_s);
    HPDF_Page_EndText(target);
    d->check(u"Text zeichnen"_s);
    if (!failure.isEmpty())
        throw PdfError(failure);
}

double PdfDocument::textWidth(PdfFont font, double size, const QString &text) const
{
    const QByteArray bytes = toWinAnsi(text);
    const HPDF_TextWidth width =
        HPDF_Font_TextWidth(d->font(font), reinterpret_cast<const HPDF_BYTE *>(bytes.constData()), HPDF_UINT(bytes.size()));
    d->check(u"Text messen"_s);
    return width.width * size / 1000.0;
}

QByteArray PdfDocument::save()
{
    HPDF_SaveToStream(d->doc);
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
