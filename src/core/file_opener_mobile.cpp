/*
 * Writes bytes into the app's documents folder and opens the result. Both save coroutines first
 * make a bare file name without path separators, then share saveAndLaunchAt, which opens the file
 * only once it is completely written. The launcher is one value for the whole process, used by
 * every later opening.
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
    // Without a separator both searches give -1, so the name is kept from 0; "a/b\c" gives max(1,
    // 3) + 1 = 4 and leaves "c".
    QString name = fileName.mid(std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\')) + 1);
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    // Comes after the control characters are removed, so that dots mixed with them are still
    // caught. It also holds for an empty name, as "x/" leaves.
    if (std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c == u'.'; }))
        name = u"Datei"_s;
    return documentsDirectory() + u'/' + name;
}

namespace {

QString encodedName(const QString &text)
{
    // Dots are encoded as well, so the one plain dot in an attachment's name parts id from
    // extension: "a.b" and "pdf" give "a%2Eb.pdf".
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArray(), QByteArrayLiteral(".~")));
}

QCoro::Task<QString> saveAndLaunchAt(QByteArray bytes, QString path)
{
    // QSaveFile writes to a temporary file and commit puts it in place, so a failed write leaves
    // an earlier file of that name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw AppError(
            u"Die Datei \"%1\" konnte nicht gespeichert werden: %2"_s.arg(QFileInfo(path).fileName(), file.errorString()));
    }
    openWithSystem(path);
    co_return path;
}

}  // namespace

QString attachmentFileName(const QString &id, const QString &extension)
{
    const QString bare = extension.startsWith(u'.') ? extension.mid(1) : extension;
    const QString name = encodedName(id) + u'.' + encodedName(bare);
    // "%" never begins an encoded id, so the stand-in for an empty one is no other id's name.
    return name.startsWith(u'.') ? u"%"_s + name : name;
}

QString attachmentsDirectory()
{
    const QString path = documentsDirectory() + u"/Anhänge"_s;
    QDir().mkpath(path);
    return path;
}

QCoro::Task<QString> saveAndLaunchFile(QByteArray bytes, QString fileName)
{
    co_return co_await saveAndLaunchAt(std::move(bytes), documentFilePath(fileName));
}

QCoro::Task<QString> saveAndLaunchAttachment(QByteArray bytes, QString id, QString extension)
{
    co_return co_await saveAndLaunchAt(std::move(bytes), attachmentsDirectory() + u'/' + attachmentFileName(id, extension));
}

void setFileLauncher(FileLauncher launcher)
{
    // An empty launcher brings the system's default application back.
    customLauncher() = std::move(launcher);
}

}  // namespace torvel
