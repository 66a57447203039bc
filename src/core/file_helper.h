#pragma once

// Saving bytes as a file and opening it with the system's default application.

#include <QByteArray>
#include <QString>
#include <optional>
#include <QStringList>
#include <QList>

#include <QCoro/QCoroTask>

namespace torvel {

// Saves the bytes under the file name in the documents directory and opens the file; returns
// its path. Throws AppError when the file cannot be written.
QCoro::Task<QString> saveAndOpenFile(QByteArray bytes, QString fileName);

// A file the user chose: its name (the last part of its path) and its content.
struct PickedFile {
    QString name;
    QByteArray bytes;
};

// Reads a chosen file (a path or a content URI, as the file chooser gives them). Throws AppError
// naming the file when it is gone, no regular file (a folder) or cannot be read.
PickedFile readPickedFile(const QString &path);

// Reads every chosen file, in order. When one cannot be read, its failure goes to the diagnostic
// log under the tag and nothing is given: a file that cannot be read is never sent.
std::optional<QList<PickedFile>> readPickedFiles(const QStringList &paths, const QString &tag);

// Saves a downloaded attachment under a plain name made of its id and extension in the
// documents directory's folder of attachments and opens it; returns its path. Throws AppError
// when the file cannot be written.
QCoro::Task<QString> saveAndOpenAttachment(QByteArray bytes, QString id, QString extension);

}  // namespace torvel
