// The operation with every list embedded, read from a server answer and drawn as the printable
// report.

#include "fuzz_support.h"

#include "operation_report_pdf.h"
#include "pdf_error.h"
#include "report_operation_model.h"

using namespace torvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::prepare();
    const std::optional<QJsonValue> answer = fuzz::answerOf(fuzz::bytesOf(data, size));
    if (answer && answer->isObject()) {
        try {
            const ReportOperation operation = ReportOperation::fromJson(answer->toObject());
            const OperationReportPDF report(operation.engines, operation);
            if (!report.documentBytes().startsWith("%PDF-") || report.pageCount() < 1)
                __builtin_trap();
        } catch (const ConversionError &) {
        } catch (const PdfError &) {
        }
    }
    fuzz::forgetInput();
    return 0;
}
