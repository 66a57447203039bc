/*
 * Fetches the registrations and the template once, then builds and uploads the certificates
 * strictly one after another. A failure thrown by a step leaves the loop, so certificates uploaded
 * before it stay and later ones are not made.
 */
#include "personal_certificates.h"

#include "clock_helper.h"
#include "http_helper.h"
#include "json_write.h"
#include "launcher.h"
#include "pdf_documents.h"
#include "record_writer.h"
#include "remote_helper.h"

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<void> uploadCertificates(Operation operation)
{
    const QList<OperationPersonal> registrations = co_await loadOperationPersonal(operation.id, true);
    const QByteArray templatePdf = co_await httpStaticFile();
    // Read once, so a run that passes midnight still gives every certificate the same day.
    const QDate today = currentDateTime().date();
    for (const OperationPersonal &registration : registrations) {
        const QByteArray certificate = co_await personalCertificatePdfOnWorker(operation, registration, templatePdf, today);
        JsonParams body{{u"torvel_certificate_file"_s, json_write::byteValues(certificate)}};
        co_await patchRecord(URLType::operationPersonal, registration.id.value_or(QString()), std::move(body));
    }
}

}  // namespace

QCoro::Task<void> savePersonalMail(Operation operation)
{
    co_await attempt(u"operation personal certificate 1"_s, uploadCertificates(std::move(operation)));
}

}  // namespace torvel
