#pragma once

// The printable report of one operation: on every page a header with the operation's type,
// number, alarm keyword and date and the footer "Seite x/y"; in the body the boxes of times,
// place and classification, one framed table for each list the operation has, the report text
// and the signature block.

#include "operation_engine_model.h"
#include "pdf_error.h"
#include "report_operation_model.h"

#include <QByteArray>
#include <QList>

namespace torvel {

class OperationReportPDF {
public:
    // Draws the whole document. `vehicles` is the vehicle list the caller holds: only its length
    // is shown (the vehicles' table lists the operation's own vehicles). Throws PdfError when the
    // PDF library fails. Uses no shared state, so it may run on any thread.
    OperationReportPDF(const QList<OperationEngine> &vehicles, const ReportOperation &operation);

    // The complete PDF file.
    const QByteArray &documentBytes() const { return m_documentBytes; }
    int pageCount() const { return m_pageCount; }

private:
    QByteArray m_documentBytes;
    int m_pageCount = 0;
};

}  // namespace torvel
