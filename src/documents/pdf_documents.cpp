#include "pdf_documents.h"

#include "pdf_module_api.h"

#if TORVEL_PDF_MODULE
#include <dlfcn.h>
#endif

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

#if TORVEL_PDF_MODULE
const PdfModule &loadModule()
{
    // Searched in the app's run path: beside the build's libraries, or under lib/torvel of the
    // installation. It stays loaded.
    void *handle = dlopen("libtorvel_pdf.so", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw PdfError(u"Das PDF-Modul konnte nicht geladen werden: "_s + QString::fromLocal8Bit(dlerror()));
    using Entry = const PdfModule *(*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "torvel_pdf_module"));
    const PdfModule *module = entry ? entry() : nullptr;
    if (!module || !(module->build == PdfModuleBuild())) {
        dlclose(handle);
        throw PdfError(u"Das PDF-Modul gehört zu einer anderen Version der App"_s);
    }
    return *module;
}
#endif

const PdfModule &pdfModule()
{
#if TORVEL_PDF_MODULE
    // A failed load is tried again with the next document.
    static const PdfModule &module = loadModule();
    return module;
#else
    return *torvel_pdf_module();
#endif
}

QByteArray madeOrThrown(QByteArray document, const QString &failure)
{
    if (!failure.isEmpty())
        throw PdfError(failure);
    return document;
}

}  // namespace

QByteArray makeOperationReportPdf(const QList<OperationEngine> &vehicles, const ReportOperation &operation)
{
    QString failure;
    QByteArray document = pdfModule().operationReport(vehicles, operation, failure);
    return madeOrThrown(std::move(document), failure);
}

QByteArray makePersonalCertificatePdf(const Operation &operation, const OperationPersonal &registration,
                                      const QByteArray &templatePdf, const QDate &today)
{
    QString failure;
    QByteArray document = pdfModule().personalCertificate(operation, registration, templatePdf, today, failure);
    return madeOrThrown(std::move(document), failure);
}

}  // namespace torvel
