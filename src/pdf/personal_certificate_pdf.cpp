/*
 * Maps the records to the positions of the certificate template and leaves the filling to
 * fillPdfForm(); a form of another size is returned before anything is set.
 */
#include "personal_certificate_pdf.h"

#include "format_helper.h"
#include "pdf_form.h"

#include <QMap>

namespace torvel {

namespace {
constexpr qsizetype certificateFields = 7;
}

QByteArray personalCertificatePdf(const Operation &operation, const OperationPersonal &registration,
                                  const QByteArray &templatePdf, const QDate &today)
{
    if (pdfFormFields(templatePdf).size() != certificateFields)
        return templatePdf;
    const QString issued = formatDate(QDateTime(today, QTime(0, 0)));
    QMap<int, QString> fields{{0, issued}, {1, registration.personName()}, {5, operation.city}, {6, issued}};
    // A position missing from the map keeps the template's value, so an end time alone fills 4 and
    // leaves 2 and 3 untouched.
    if (registration.startTime) {
        fields.insert(2, formatDate(*registration.startTime));
        fields.insert(3, formatTime(*registration.startTime));
    }
    if (registration.endTime)
        fields.insert(4, formatTime(*registration.endTime));
    return fillPdfForm(templatePdf, fields);
}

}  // namespace torvel
