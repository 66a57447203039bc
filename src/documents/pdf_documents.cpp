#include "pdf_documents.h"

#include "pdf_module_api.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#if TORVEL_PDF_MODULE
#include <QFileInfo>

#include <dlfcn.h>

#include <vector>
#endif

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

#if TORVEL_PDF_MODULE
constexpr char moduleName[] = "libtorvel_pdf.so";

// The folders the dynamic loader searches for the program's own libraries, in its order: the
// program's run path (the build's module folder, or lib/torvel of the installation, with $ORIGIN
// expanded), LD_LIBRARY_PATH, the system's. They are asked of the loader because dlopen searches
// the run path of the object that calls it, and under the sanitizers that is their runtime.
QStringList libraryFolders()
{
    void *program = dlopen(nullptr, RTLD_LAZY);
    Dl_serinfo size{};
    if (!program || dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0)
        return {};
    std::vector<char> buffer(size.dls_size);
    auto *info = reinterpret_cast<Dl_serinfo *>(buffer.data());
    info->dls_size = size.dls_size;
    info->dls_cnt = size.dls_cnt;
    if (dlinfo(program, RTLD_DI_SERINFO, info) != 0)
        return {};
    QStringList folders;
    for (unsigned int i = 0; i < info->dls_cnt; ++i)
        folders << QString::fromLocal8Bit(info->dls_serpath[i].dls_name);
    return folders;
}

// The module's file in the first library folder that has it; its bare name when none has (the
// loader's own search then names the failure).
QByteArray modulePath()
{
    for (const QString &folder : libraryFolders()) {
        const QString path = folder + u'/' + QLatin1StringView(moduleName);
        if (QFileInfo::exists(path))
            return QFile::encodeName(path);
    }
    return moduleName;
}

const PdfModule &loadModule()
{
    // It stays loaded.
    void *handle = dlopen(modulePath().constData(), RTLD_NOW | RTLD_LOCAL);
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

// A document made on a worker thread; no exception crosses back, its failure comes as text.
struct Made {
    QByteArray bytes;
    QString failure;
};

template<typename Make>
Made madeCatching(const Make &make)
{
    try {
        return Made{make(), QString()};
    } catch (const std::exception &error) {
        return Made{QByteArray(), QString::fromUtf8(error.what())};
    }
}

QCoro::Task<QByteArray> madeOnWorker(QFuture<Made> future)
{
    const Made made = co_await future;
    QByteArray document = madeOrThrown(made.bytes, made.failure);
    co_return document;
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

QCoro::Task<QByteArray> operationReportPdfOnWorker(QList<OperationEngine> vehicles, ReportOperation operation)
{
    return madeOnWorker(QtConcurrent::run([vehicles = std::move(vehicles), operation = std::move(operation)] {
        return madeCatching([&] { return makeOperationReportPdf(vehicles, operation); });
    }));
}

QCoro::Task<QByteArray> personalCertificatePdfOnWorker(Operation operation, OperationPersonal registration,
                                                       QByteArray templatePdf, QDate today)
{
    return madeOnWorker(QtConcurrent::run(
        [operation = std::move(operation), registration = std::move(registration), templatePdf = std::move(templatePdf), today] {
            return madeCatching([&] { return makePersonalCertificatePdf(operation, registration, templatePdf, today); });
        }));
}

}  // namespace torvel
