/*
 * Turns a file name into a path inside the documents directory, writes the bytes there and passes
 * the path to the launcher. The launcher is one process-wide function that setFileLauncher
 * replaces.
 */
#include "file_opener_mobile.h"

#include "errors.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

FileLauncher &customLauncher()
{
    static FileLauncher launcher;
    return launcher;
}

void openWithSystem(const QString &path)
{
    // An empty std::function tests false, which selects the system's opener.
    if (customLauncher())
        customLauncher()(path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace

QString documentsDirectory()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/documents"_s;
    QDir().mkpath(path);
    return path;
}

QString documentFilePath(const QString &fileName)
{
    // Without a separator both searches give -1, so mid(0) keeps the whole name; "a/b\c.pdf" gives
    // "c.pdf".
    QString name = fileName.mid(std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\')) + 1);
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    // all_of is true for an empty name as well, so this one test covers "", "." and "..".
    if (std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c == u'.'; }))
        name = u"Datei"_s;
    return documentsDirectory() + u'/' + name;
}

QCoro::Task<QString> saveAndLaunchFile(QByteArray bytes, QString fileName)
{
    const QString path = documentFilePath(fileName);
    QSaveFile file(path);
    // QSaveFile replaces the target only in commit(), so a failed write leaves an existing file as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw AppError(
            u"Die Datei \"%1\" konnte nicht gespeichert werden: %2"_s.arg(QFileInfo(path).fileName(), file.errorString()));
    }
    openWithSystem(path);
    co_return path;
}

void setFileLauncher(FileLauncher launcher)
{
    customLauncher() = std::move(launcher);
}

}  // namespace torvel
