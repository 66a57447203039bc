// A certificate template from the server: its form's fields, every text field filled (with a
// text long enough to be set smaller in a narrow field) and the form flattened; a template with the certificate's seven fields
// also as the certificate.

#include "fuzz_support.h"

#include "operation_model.h"
#include "operation_personal_model.h"
#include "pdf_error.h"
#include "pdf_form.h"
#include "personal_certificate_pdf.h"

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

void readTemplate(const QByteArray &pdf)
{
    const QList<PdfFormField> fields = pdfFormFields(pdf);
    if (fields.size() == 7) {
        Operation operation;
        operation.city = u"Altenbrück"_s;
        OperationPersonal registration;
        registration.name1 = u"Jan"_s;
        registration.name2 = u"Meyer"_s;
        registration.startTime = QDateTime(QDate(2026, 3, 5), QTime(14, 0));
        registration.endTime = QDateTime(QDate(2026, 3, 5), QTime(17, 30));
        personalCertificatePdf(operation, registration, pdf, QDate(2026, 3, 6));
        return;
    }
    QMap<int, QString> texts;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields[i].text)
            texts.insert(int(i), fields[i].name + u" äöü € Şahin Löwenstein-Wertheim-Rosenberg"_s);
    }
    fillPdfForm(pdf, texts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::prepare();
    try {
        readTemplate(fuzz::bytesOf(data, size));
    } catch (const PdfError &) {
        // The template is refused with its error.
    }
    fuzz::forgetInput();
    return 0;
}
