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

// Writes the bytes to documentFilePath(fileName), replacing a file of that name and flushing it
// to storage, then asks the system to open it without waiting for that. Returns the path.
// Throws AppError when the file cannot be written; nothing is opened then.
QCoro::Task<QString> saveAndLaunchFile(QByteArray bytes, QString fileName);

using FileLauncher = std::function<void(const QString &path)>;

// Replaces the way a saved file is opened (QDesktopServices::openUrl by default); an empty
// function restores the default.
void setFileLauncher(FileLauncher launcher);

}  // namespace torvel
