/*
 * Offers the two document makers as a table of function pointers behind an unmangled C symbol.
 * Each wrapper runs its maker and turns a std::exception into text.
 */
#include "pdf_module_api.h"

#include "operation_report_pdf.h"
#include "personal_certificate_pdf.h"

#include <QtGlobal>

namespace torvel {

namespace {

QByteArray operationReport(const QList<OperationEngine> &vehicles, const ReportOperation &operation, QString &failure)
{
    try {
        return OperationReportPDF(vehicles, operation).documentBytes();
    } catch (const std::exception &error) {
        // Written only on an exception; after a success `failure` still holds what the caller
        // passed in.
        failure = QString::fromUtf8(error.what());
        return {};
    }
}

QByteArray personalCertificate(const Operation &operation, const OperationPersonal &registration, const QByteArray &templatePdf,
                               const QDate &today, QString &failure)
{
    try {
        return personalCertificatePdf(operation, registration, templatePdf, today);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
        return {};
    }
}

}  // namespace

}  // namespace torvel

extern "C" Q_DECL_EXPORT const torvel::PdfModule *torvel_pdf_module()
{
    // The build record takes the version and sizes compiled in here. The table is static, so
    // callers must not free it.
    static const torvel::PdfModule module{torvel::PdfModuleBuild(), torvel::operationReport, torvel::personalCertificate};
    return &module;
}
