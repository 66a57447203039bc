#pragma once

// The documents of the PDF layer as one table of functions. Where the layer is a module of its
// own (libtorvel_pdf.so, loaded when the first document is made), the app finds the table by
// the symbol "torvel_pdf_module". The table speaks Qt types and the records only, and a failure
// comes back as its text: no exception crosses between the app and the module.

#include "operation_engine_model.h"
#include "operation_model.h"
#include "operation_personal_model.h"
#include "report_operation_model.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <cstring>

namespace torvel {

// The app and the module exchange records by reference, so both must come from one build: each
// side compiles this with its own view of the version (TORVEL_VERSION) and of the records.
struct PdfModuleBuild {
    const char *version = TORVEL_VERSION;
    size_t operationSize = sizeof(Operation);
    size_t operationPersonalSize = sizeof(OperationPersonal);
    size_t operationEngineSize = sizeof(OperationEngine);
    size_t reportOperationSize = sizeof(ReportOperation);

    bool operator==(const PdfModuleBuild &other) const
    {
        return std::strcmp(version, other.version) == 0 && operationSize == other.operationSize
               && operationPersonalSize == other.operationPersonalSize && operationEngineSize == other.operationEngineSize
               && reportOperationSize == other.reportOperationSize;
    }
};

struct PdfModule {
    PdfModuleBuild build;
    // The operation report (see OperationReportPDF).
    QByteArray (*operationReport)(const QList<OperationEngine> &vehicles, const ReportOperation &operation, QString &failure);
    // An employer certificate filled in from its template (see personalCertificatePdf).
    QByteArray (*personalCertificate)(const Operation &operation, const OperationPersonal &registration,
                                      const QByteArray &templatePdf, const QDate &today, QString &failure);
};

}  // namespace torvel

extern "C" const torvel::PdfModule *torvel_pdf_module();
