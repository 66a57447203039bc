/*
 * Checks that the template's form has the expected shape, then builds a map from field position to
 * text and hands it to the form filler; a time the registration lacks gets no entry.
 */
#include "personal_certificate_pdf.h"

#include "format_helper.h"
#include "pdf_form.h"

#include <QMap>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {
constexpr qsizetype certificateFields = 7;
}

QByteArray personalCertificatePdf(const Operation &operation, const OperationPersonal &registration,
                                  const QByteArray &templatePdf, const QDate &today)
{
    const QList<PdfFormField> form = pdfFormFields(templatePdf);
    // The positions below hold only for a form of seven fields, so with six or eight the
    // template's bytes go back before any field's type is checked.
    if (form.size() != certificateFields)
        return templatePdf;
    // Every position must take text, also those a registration without times leaves empty.
    for (qsizetype i = 0; i < form.size(); ++i) {
        if (!form[i].text)
            throw PdfError(u"PDF-Formular: das Feld \"%1\" an Position %2 ist kein Textfeld"_s.arg(form[i].name).arg(i));
    }
    // Midnight only completes the QDateTime passed to formatDate.
    const QString issued = formatDate(QDateTime(today, QTime(0, 0)));
    QMap<int, QString> fields{{0, issued}, {1, registration.personName()}, {5, operation.city}, {6, issued}};
    if (registration.startTime) {
        fields.insert(2, formatDate(*registration.startTime));
        fields.insert(3, formatTime(*registration.startTime));
    }
    if (registration.endTime)
        fields.insert(4, formatTime(*registration.endTime));
    return fillPdfForm(templatePdf, fields);
}

}  // namespace torvel
