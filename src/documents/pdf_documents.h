#pragma once

// The PDF documents the app makes. Where the build makes the PDF layer a module of its own
// (TORVEL_PDF_MODULE, the default on Linux), the layer and its libraries (libharu, and QPDF with
// GnuTLS and what that brings) are loaded when the first document is made, not at start-up; the
// app finds libtorvel_pdf.so in its run path. Elsewhere the layer is linked in. Both functions
// may run on any thread; every failure, also a module that cannot be loaded or belongs to another
// build, is thrown as PdfError.

#include "operation_engine_model.h"
#include "operation_model.h"
#include "operation_personal_model.h"
#include "pdf_error.h"
#include "report_operation_model.h"

#include <QByteArray>
#include <QDate>
#include <QList>

#include <QCoro/QCoroTask>

namespace torvel {

// The printable report of one operation (operation_report_pdf.h).
QByteArray makeOperationReportPdf(const QList<OperationEngine> &vehicles, const ReportOperation &operation);

// An employer certificate filled in from the server's template (personal_certificate_pdf.h).
QByteArray makePersonalCertificatePdf(const Operation &operation, const OperationPersonal &registration,
                                      const QByteArray &templatePdf, const QDate &today);

// The same, made on a worker thread of the global pool so that the window stays responsive
// while a large report is drawn or a template is filled; a failure is thrown as PdfError in the
// coroutine that awaits it.
QCoro::Task<QByteArray> operationReportPdfOnWorker(QList<OperationEngine> vehicles, ReportOperation operation);
QCoro::Task<QByteArray> personalCertificatePdfOnWorker(Operation operation, OperationPersonal registration,
                                                       QByteArray templatePdf, QDate today);

}  // namespace torvel
