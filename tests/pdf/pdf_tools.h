#pragma once

// Reading documents back with the command-line tools of poppler-utils and qpdf: the bytes
// written to a file, a tool's output, the words with their boxes and the uncompressed content.

#include <QDebug>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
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

// A word of the document with its box in points from the top-left corner of its page, as
// `pdftotext -bbox` gives it.
struct PdfWord {
    QString text;
    QRectF box;
};

// The words of the document's pages in reading order; nothing when the tool fails.
inline std::optional<QList<PdfWord>> pdfWords(const QString &pdftotext, const QString &path)
{
    const std::optional<QString> html = toolOutput(
        pdftotext, {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!html)
        return std::nullopt;
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (const QRegularExpressionMatch &match : word.globalMatch(*html)) {
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        QString text = match.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        words << PdfWord{text, QRectF(topLeft, bottomRight)};
    }
    return words;
}

// The document as `qpdf --qdf` writes it: every stream uncompressed, so the content's operators
// can be read; nothing when the tool fails.
inline std::optional<QString> qdfText(const QString &qpdf, const QTemporaryDir &folder, const QString &path)
{
    const QString qdf = folder.filePath(QStringLiteral("document.qdf"));
    if (!toolOutput(qpdf, {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), path, qdf}))
        return std::nullopt;
    QFile file(qdf);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromLatin1(file.readAll());
}

// The size of the text the string operand starting with `start` ("(Jürgen" in the document's
// encoding) is shown in: the operand of the last Tf before it; -1 when there is none.
inline double textSizeBefore(const QString &qdf, const QString &start)
{
    const qsizetype shown = qdf.indexOf(start);
    if (shown < 0)
        return -1;
    static const QRegularExpression size(QStringLiteral("/\\S+ ([\\d.]+) Tf"));
    double found = -1;
    for (const QRegularExpressionMatch &match : size.globalMatch(qdf.left(shown)))
        found = match.captured(1).toDouble();
    return found;
}
