#pragma once

// Saving bytes as a file in the application's own documents directory and handing it to the
// system's default application.

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

namespace torvel {

// The application's documents directory (AppDataLocation + "/documents"), created on demand.
QString documentsDirectory();

// The path a file name maps to, always directly inside documentsDirectory(): only the last
// component after "/" or "\" is kept, control characters are dropped, and a name that is then
// empty or only dots becomes "Datei".
QString documentFilePath(const QString &fileName);

// The plain name a downloaded attachment is saved under: its id and its extension (with one
// leading "."), each character other than an ASCII letter, a digit, "-" and "_" written as
// "%XX" of its UTF-8 bytes. No name is a path, hidden or empty, and two attachments never
// share one.
QString attachmentFileName(const QString &id, const QString &extension);

// The folder "Anhänge" inside documentsDirectory(), created on demand: attachments saved there
// cannot replace the app's own files (the print preview, the certificates).
QString attachmentsDirectory();

// Writes the bytes to documentFilePath(fileName), replacing a file of that name and flushing it
// to storage, then asks the system to open it without waiting for that. Returns the path.
// Throws AppError when the file cannot be written; nothing is opened then.
QCoro::Task<QString> saveAndLaunchFile(QByteArray bytes, QString fileName);

// The same for a downloaded attachment, saved as attachmentFileName(id, extension) in
// attachmentsDirectory(), replacing an earlier download of the same attachment.
QCoro::Task<QString> saveAndLaunchAttachment(QByteArray bytes, QString id, QString extension);

using FileLauncher = std::function<void(const QString &path)>;

// Replaces the way a saved file is opened (QDesktopServices::openUrl by default); an empty
// function restores the default.
void setFileLauncher(FileLauncher launcher);

}  // namespace torvel
