#pragma once

// An employer certificate: the server's fillable template with its seven text fields, filled by
// their position in the form's list of fields and flattened. A template whose form has another
// number of fields comes back unfilled. Throws PdfError when the template is no readable PDF or
// a field at one of the seven positions is no text field.

#include "operation_model.h"
#include "operation_personal_model.h"
#include "pdf_error.h"

#include <QByteArray>
#include <QDate>

namespace torvel {

// The fields by position: 0 and 6 the date of issue (today), 1 the person, 2 and 3 the date and
// time the service began, 4 the time it ended (2 to 4 only when known), 5 the operation's city.
QByteArray personalCertificatePdf(const Operation &operation, const OperationPersonal &registration,
                                  const QByteArray &templatePdf, const QDate &today);

}  // namespace torvel
