#include "personal_certificates.h"

#include "clock_helper.h"
#include "http_helper.h"
#include "json_write.h"
#include "launcher.h"
#include "pdf_documents.h"
#include "record_writer.h"
#include "remote_helper.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

// A certificate, made on a worker thread so that the window stays responsive while a template
// is filled; a failure comes back as its text.
struct Made {
    QByteArray bytes;
    QString failure;
};

Made makeCertificate(const Operation &operation, const OperationPersonal &registration, const QByteArray &templatePdf,
                     const QDate &today)
{
    try {
        return Made{makePersonalCertificatePdf(operation, registration, templatePdf, today), QString()};
    } catch (const std::exception &error) {
        return Made{QByteArray(), QString::fromUtf8(error.what())};
    }
}

QCoro::Task<void> uploadCertificates(Operation operation)
{
    const QList<OperationPersonal> registrations = co_await loadOperationPersonal(operation.id, true);
    const QByteArray templatePdf = co_await httpStaticFile();
    const QDate today = currentDateTime().date();
    for (const OperationPersonal &registration : registrations) {
        const Made made = co_await QtConcurrent::run(makeCertificate, operation, registration, templatePdf, today);
        if (!made.failure.isEmpty())
            throw PdfError(made.failure);
        JsonParams body{{u"torvel_certificate_file"_s, json_write::byteValues(made.bytes)}};
        co_await patchRecord(URLType::operationPersonal, registration.id.value_or(QString()), std::move(body));
    }
}

}  // namespace

QCoro::Task<void> savePersonalMail(Operation operation)
{
    co_await attempt(u"operation personal certificate 1"_s, uploadCertificates(std::move(operation)));
}

}  // namespace torvel
