// A document handed to the PDF preview (a report from the server, a generated one): read as the
// preview's page model reads it, then its first pages drawn small as the preview's pictures.

#include "fuzz_support.h"

#include "pdf_page_images.h"

using namespace torvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::prepare();
    const std::shared_ptr<PdfPagesDocument> document = readPdfPagesDocument(fuzz::bytesOf(data, size));
    if (document) {
        const int pages = qMin(document->pdf.pageCount(), 3);
        for (int page = 0; page < pages; ++page)
            drawPdfPage(*document, page, QSize(120, 0));
        // A page that is not there, and a size far beyond the limit.
        drawPdfPage(*document, pages, QSize(120, 0));
        drawPdfPage(*document, 0, QSize(1 << 20, 1 << 20));
    }
    fuzz::forgetInput();
    return 0;
}
