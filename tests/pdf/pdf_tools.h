#pragma once

// Reading documents back with the command-line tools of poppler-utils and qpdf: the bytes
// written to a file, and a tool's output.

#include <QDebug>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

// Writes the document into `folder` under `name` and returns its path; a failing write ends the
// test run.
inline QString savedPdf(const QTemporaryDir &folder, const QByteArray &pdf, const QString &name)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The standard output of a tool that must succeed; nothing, with a warning naming the tool and
// its error output, when it fails.
inline std::optional<QString> toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << program << arguments << "failed:" << process.readAllStandardError();
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}
