/*
 * Reads the files a user picked into memory and passes bytes to be saved on to the opener.
 * readPickedFiles turns the AppError of readPickedFile into a log line and an empty result; the
 * saving coroutines let theirs through to the awaiting caller.
 */
#include "file_helper.h"

#include "file_opener_mobile.h"

#include "debug_helper.h"
#include "errors.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace torvel {

using namespace Qt::StringLiterals;

PickedFile readPickedFile(const QString &path)
{
    const QUrl url(path);
    const QString local = url.isLocalFile() ? url.toLocalFile() : path;
    const QFileInfo info(local);
    QFile file(local);
    // A content URI has no file information; QFile opens it all the same.
    const bool folder = info.exists() && !info.isFile();
    if (folder || !file.open(QIODevice::ReadOnly))
        throw AppError(u"Die Datei \"%1\" kann nicht gelesen werden: %2"_s.arg(info.fileName(),
                                                                               folder ? u"keine Datei"_s : file.errorString()));
    PickedFile picked{info.fileName(), file.readAll()};
    // readAll gives what it got before a failure, so only the error state tells a cut-off file
    // from a whole one.
    if (file.error() != QFileDevice::NoError)
        throw AppError(u"Die Datei \"%1\" kann nicht gelesen werden: %2"_s.arg(info.fileName(), file.errorString()));
    return picked;
}

QCoro::Task<QString> saveAndOpenFile(QByteArray bytes, QString fileName)
{
    co_return co_await saveAndLaunchFile(std::move(bytes), std::move(fileName));
}

std::optional<QList<PickedFile>> readPickedFiles(const QStringList &paths, const QString &tag)
{
    QList<PickedFile> files;
    for (const QString &path : paths) {
        try {
            files << readPickedFile(path);
        } catch (const AppError &error) {
            // Drops the files already read and leaves the later ones unopened.
            addLogMessage(tag, error.text());
            return std::nullopt;
        }
    }
    return files;
}

QCoro::Task<QString> saveAndOpenAttachment(QByteArray bytes, QString id, QString extension)
{
    co_return co_await saveAndLaunchAttachment(std::move(bytes), std::move(id), std::move(extension));
}

}  // namespace torvel
