// The PDF layer: WinAnsi text, drawn documents and filled forms, each read back with the
// command-line tools of poppler-utils and qpdf.

#include "pdf_tools.h"

#include "pdf_document.h"
#include "pdf_form.h"
#include "pdf_layout.h"
#include "win_ansi.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cmath>
#include <thread>

using namespace torvel;
using namespace Qt::StringLiterals;

class TestPdf : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // The form fixture, read once in initTestCase(). Tests pass it on without changing it, so they
    // can run in any order.
    QByteArray m_form;

    // Writes the document into the temporary folder and returns its path.
    QString saved(const QByteArray &pdf, const QString &name = u"doc.pdf"_s) { return savedPdf(m_dir, pdf, name); }

    // The standard output of a tool that must succeed.
    static bool run(const QString &program, const QStringList &arguments, QString *output)
    {
        // On failure `*output` keeps its old value, so callers must look at the result before
        // using it.
        const std::optional<QString> text = toolOutput(program, arguments);
        if (text)
            *output = *text;
        return text.has_value();
    }

    // The text of the document (or of one page) as pdftotext -layout lays it out.
    bool text(const QByteArray &pdf, QString *output, int page = 0)
    {
        QStringList arguments{u"-layout"_s, u"-enc"_s, u"UTF-8"_s};
        // pdftotext counts pages from 1, while drawText() counts from 0; that leaves 0 free to
        // mean the whole document. The same number as first and last page picks out a single one.
        if (page > 0)
            arguments << u"-f"_s << QString::number(page) << u"-l"_s << QString::number(page);
        // The closing "-" sends the text to standard output instead of a file. saved() reuses one
        // file name, which works because the tool has finished before the next document is
        // written.
        return run(QStringLiteral(PDFTOTEXT), arguments << saved(pdf) << u"-"_s, output);
    }

    static QByteArray hostileForm(const QString &name)
    {
        QFile file(QStringLiteral(HOSTILE_FORMS "/") + name);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(file.fileName()));
        return file.readAll();
    }

    // A one-page form written by hand: objects 1 to 4 are catalog, pages, page and font, the
    // given objects follow from 5 on; the form lists the top fields, the page the widgets.
    static QByteArray handMadeForm(const QList<QByteArray> &objects, const QList<int> &topFields, const QList<int> &widgets)
    {
        const auto references = [](const QList<int> &numbers) {
            QByteArray list;
            for (int number : numbers)
                list += QByteArray::number(number) + " 0 R ";
            return list;
        };
        QList<QByteArray> all{"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + references(topFields)
                                  + "] /DA (/Helv 10 Tf 0 g) /DR << /Font << /Helv 4 0 R >> >> >> >>",
                              "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Annots [" + references(widgets) + "] >>",
                              "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
        all += objects;
        QByteArray pdf = "%PDF-1.7\n";
        QByteArray xref = "xref\n0 " + QByteArray::number(all.size() + 1) + "\n0000000000 65535 f \n";
        for (qsizetype i = 0; i < all.size(); ++i) {
            xref += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
            pdf += QByteArray::number(i + 1) + " 0 obj\n" + all[i] + "\nendobj\n";
        }
        const QByteArray start = QByteArray::number(pdf.size());
        return pdf + xref + "trailer\n<< /Size " + QByteArray::number(all.size() + 1) + " /Root 1 0 R >>\nstartxref\n" + start
               + "\n%%EOF\n";
    }

    // A text field "name" with widgets widgets of its own, each an annotation of the page.
    static QByteArray fieldWithWidgets(int widgets)
    {
        QList<QByteArray> objects{""};
        QList<int> numbers;
        for (int i = 0; i < widgets; ++i) {
            numbers << 6 + i;
            objects << "<< /Type /Annot /Subtype /Widget /Parent 5 0 R /Rect [50 600 300 620] /P 3 0 R >>";
        }
        QByteArray kids;
        for (int number : numbers)
            kids += QByteArray::number(number) + " 0 R ";
        objects[0] = "<< /FT /Tx /T (name) /Kids [" + kids + "] >>";
        return handMadeForm(objects, {5}, numbers);
    }

    // The form as qpdf describes it ("hasacroform", "fields", ...).
    bool qpdfForm(const QByteArray &pdf, QJsonObject *form)
    {
        QString json;
        if (!run(QStringLiteral(QPDF), {u"--json"_s, u"--json-key=acroform"_s, saved(pdf)}, &json))
            return false;
        *form = QJsonDocument::fromJson(json.toUtf8()).object().value(u"acroform"_s).toObject();
        // True only says that qpdf ran: if its answer lacks the key, `form` is an empty object.
        // Callers therefore have to check the values themselves.
        return true;
    }

private slots:
    // Qt Test calls this before the first test and runs none of them if it fails, so the tests
    // need not check the folder or the form again.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile form(QStringLiteral(FORM_PDF));
        QVERIFY(form.open(QIODevice::ReadOnly));
        m_form = form.readAll();
    }

    void winAnsi_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << u"Lfd. Einsatz-Nummer: 2026/007"_s << QByteArray("Lfd. Einsatz-Nummer: 2026/007");
        QTest::newRow("latin-1") << u"ÄÖÜäöüß°é"_s << QByteArray("\xC4\xD6\xDC\xE4\xF6\xFC\xDF\xB0\xE9");
        // What Latin-1 lacks and CP1252 keeps in 0x80 to 0x9F.
        QTest::newRow("euro") << u"5 €"_s << QByteArray("5 \x80");
        QTest::newRow("quotes") << u"„Ölberg“ ‚x‘ ’"_s << QByteArray("\x84\xD6lberg\x93 \x82x\x91 \x92");
        QTest::newRow("dashes, ellipsis") << u"a – b — c…"_s << QByteArray("a \x96 b \x97 c\x85");
        QTest::newRow("Š Ž Œ Ÿ ™") << u"ŠŽŒŸ™"_s << QByteArray("\x8A\x8E\x8C\x9F\x99");
        // Letters with marks the code page lacks: the nearest letter it has, marks it keeps kept.
        QTest::newRow("polish") << u"Łódź"_s
                                << QByteArray("L\xF3"
                                              "dz");
        QTest::newRow("turkish") << u"Şahin Ağaoğlu, Işık"_s << QByteArray("Sahin Agaoglu, Isik");
        QTest::newRow("hungarian, danish") << u"Győr Søren"_s << QByteArray("Gyor S\xF8ren");
        QTest::newRow("romanian, croatian") << u"Ștefan Țara Đurić"_s << QByteArray("Stefan Tara Duric");
        QTest::newRow("vietnamese, two marks") << u"Phố"_s << QByteArray("Ph\xF4");
        // Combining marks: joined to their letter, left out where none takes them.
        QTest::newRow("decomposed") << u"S\u0327ahin Mu\u0308ller"_s << QByteArray("Sahin M\xFCller");
        QTest::newRow("stray mark") << u"\u0301x\u20DD"_s << QByteArray("x");
        // Not a letter of the code page nor one with marks: one "?" per character.
        QTest::newRow("greek, cyrillic, han") << u"Ωμέγα Жуков 消防"_s << QByteArray("????? ????? ??");
        QTest::newRow("outside the BMP") << u"Fahrzeug 🚒!"_s << QByteArray("Fahrzeug ?!");
        QTest::newRow("C1 control") << QString(QChar(0x81)) << QByteArray("?");
        QTest::newRow("NUL") << QString(QChar(0)) + u"x"_s << QByteArray("?x");
    }

    void winAnsi()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(toWinAnsi(text), bytes);
        // What is printed is text the code page has: it gives the same bytes again.
        QCOMPARE(toWinAnsi(printableWinAnsi(text)), bytes);
    }

    // Two pages; the page numbers are drawn once both exist, the first one on an earlier page.
    void drawnDocumentReadsBack()
    {
        PdfDocument document;
        QCOMPARE(document.addPage(), 0);
        const QString title = u"Einsatzbericht: Straße „Am Ölberg“ – 5 € … ‚Süd‘"_s;
        document.drawText(0, PdfFont::HelveticaBold, 12, 40, 60, title);
        document.drawText(0, PdfFont::Helvetica, 10, 40, 100, u"Einsatzleiter: Łukasz Müller"_s);
        QCOMPARE(document.addPage(), 1);
        document.drawText(1, PdfFont::Helvetica, 10, 40, 60, u"Einsatzverlauf"_s);
        for (int page = 0; page < document.pageCount(); ++page)
            document.drawText(page, PdfFont::Helvetica, 8, 280, 810, u"Seite %1/%2"_s.arg(page + 1).arg(document.pageCount()));
        const QByteArray pdf = document.save();

        QString first;
        QVERIFY(text(pdf, &first, 1));
        QVERIFY2(first.contains(title), qPrintable(first));
        QVERIFY2(first.contains(u"Einsatzleiter: Lukasz Müller"_s), qPrintable(first));
        QVERIFY2(first.contains(u"Seite 1/2"_s), qPrintable(first));
        QVERIFY(!first.contains(u"Einsatzverlauf"_s));
        QString second;
        QVERIFY(text(pdf, &second, 2));
        QVERIFY2(second.contains(u"Einsatzverlauf"_s) && second.contains(u"Seite 2/2"_s), qPrintable(second));

        QString info;
        QVERIFY(run(QStringLiteral(PDFINFO), {saved(pdf)}, &info));
        QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+2\\n"_s)), qPrintable(info));
        const QString size = u"%1 x %2 pts (A4)"_s.arg(PdfDocument::pageWidth).arg(PdfDocument::pageHeight);
        QVERIFY2(info.contains(QRegularExpression(u"Page size:\\s+"_s + QRegularExpression::escape(size))), qPrintable(info));

        // name  type  encoding  emb sub uni  object ID: the standard fonts, not embedded.
        QString fonts;
        QVERIFY(run(QStringLiteral(PDFFONTS), {saved(pdf)}, &fonts));
        QStringList rows = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
        rows.sort();
        QCOMPARE(rows.size(), 2);
        const QRegularExpression row(u"^(\\S+)\\s+Type 1\\s+WinAnsi\\s+no\\s+no\\s+no"_s);
        QVERIFY2(row.match(rows[0]).captured(1) == u"Helvetica"_s, qPrintable(fonts));
        QVERIFY2(row.match(rows[1]).captured(1) == u"Helvetica-Bold"_s, qPrintable(fonts));
    }

    // A document saved, drawn on and saved again: the second file holds everything (and is read
    // from the new stream, not the first one's freed buffers, which the sanitizers would catch).
    void savedAgain()
    {
        PdfDocument document;
        document.addPage();
        document.drawText(0, PdfFont::Helvetica, 10, 40, 60, u"Erste Fassung"_s);
        const QByteArray first = document.save();
        // With nothing drawn in between, saving again must give the same bytes; the output may not
        // depend on how often save() has run.
        QCOMPARE(document.save(), first);
        document.addPage();
        document.drawText(1, PdfFont::Helvetica, 10, 40, 60, u"Nachtrag"_s);
        QString output;
        QVERIFY(text(document.save(), &output));
        QVERIFY2(output.contains(u"Erste Fassung"_s) && output.contains(u"Nachtrag"_s), qPrintable(output));
    }

    // Positions count from the top-left corner: the word's box starts at x and holds the baseline.
    void textPosition()
    {
        PdfDocument document;
        document.addPage();
        document.drawText(0, PdfFont::Helvetica, 12, 100, 200, u"Wache"_s);
        QString html;
        // With -bbox pdftotext prints each word with its box in points, also measured from the
        // page's top-left corner, so the numbers compare directly with those given to drawText().
        QVERIFY(run(QStringLiteral(PDFTOTEXT), {u"-bbox"_s, saved(document.save()), u"-"_s}, &html));
        const QRegularExpressionMatch word =
            QRegularExpression(u"xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">Wache<"_s).match(html);
        QVERIFY2(word.hasMatch(), qPrintable(html));
        QVERIFY(qAbs(word.captured(1).toDouble() - 100) < 0.5);
        // The baseline at 200 lies between the box's top and bottom. Were y counted from the
        // bottom of the page, the word would sit near 841.89 - 200 = 641.89 and fail here.
        QVERIFY(word.captured(2).toDouble() < 200 && word.captured(4).toDouble() > 200);
        QVERIFY(word.captured(2).toDouble() > 185);
    }

    void textWidth()
    {
        PdfDocument document;
        // Helvetica's standard metrics.
        QVERIFY(qAbs(document.textWidth(PdfFont::Helvetica, 10, u"Anforderung durch"_s) - 82.82) < 0.005);
        QCOMPARE(document.textWidth(PdfFont::Helvetica, 20, u"Anforderung durch"_s),
                 2 * document.textWidth(PdfFont::Helvetica, 10, u"Anforderung durch"_s));
        QVERIFY(document.textWidth(PdfFont::HelveticaBold, 10, u"Anforderung durch"_s)
                > document.textWidth(PdfFont::Helvetica, 10, u"Anforderung durch"_s));
        // Measured as drawn: an umlaut is a glyph of its own, a letter the fonts lack is its base
        // letter, another missing character "?".
        QCOMPARE(document.textWidth(PdfFont::Helvetica, 10, u"Übung €"_s), 37.8);
        QCOMPARE(document.textWidth(PdfFont::Helvetica, 10, u"ıx"_s), document.textWidth(PdfFont::Helvetica, 10, u"ix"_s));
        QCOMPARE(document.textWidth(PdfFont::Helvetica, 10, u"消x"_s), document.textWidth(PdfFont::Helvetica, 10, u"?x"_s));
        QCOMPARE(document.textWidth(PdfFont::Helvetica, 10, QString()), 0.0);
    }

    // Widths in points at Helvetica 10; "Anforderung durch" is 82.82 wide, "Übung €" 37.8, "W" 9.44.
    void breakLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("exactly as wide") << u"Anforderung durch"_s << 82.82 << QStringList{u"Anforderung durch"_s};
        QTest::newRow("a little narrower") << u"Anforderung durch"_s << 82.8 << QStringList{u"Anforderung"_s, u"durch"_s};
        QTest::newRow("blanks vanish at the break")
            << u"Anforderung   durch  "_s << 60.0 << QStringList{u"Anforderung"_s, u"durch"_s};
        QTest::newRow("leading blanks stay") << u"  Wache"_s << 100.0 << QStringList{u"  Wache"_s};
        QTest::newRow("umlauts and euro measured as drawn")
            << u"Übung € Übung €"_s << 37.8 << QStringList{u"Übung €"_s, u"Übung €"_s};
        QTest::newRow("word wider than the line") << u"WWWWW WW"_s << 20.0 << QStringList{u"WW"_s, u"WW"_s, u"W"_s, u"WW"_s};
        QTest::newRow("a character wider than the line") << u"WW"_s << 5.0 << QStringList{u"W"_s, u"W"_s};
        QTest::newRow("paragraphs, CR LF, empty lines")
            << u"Lage\r\nunverändert\n\nEnde\n"_s << 200.0
            << QStringList{u"Lage"_s, u"unverändert"_s, QString(), u"Ende"_s, QString()};
        QTest::newRow("tab, control character, missing character")
            << u"a\tb\x01 Łódź 消"_s << 200.0 << QStringList{u"a b? Lódz ?"_s};
        QTest::newRow("empty") << QString() << 100.0 << QStringList{};
    }

    void breakLines()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(QStringList, lines);
        PdfDocument document;
        const PdfLines broken = document.breakLines(PdfFont::Helvetica, 10, text, width);
        QStringList found;
        for (qsizetype i = 0; i < broken.count(); ++i) {
            found << broken.line(i);
            // At size 10 the stored width is a hundred times the width in points: 3780 for 37.8.
            // It must belong to the line as returned, without the blanks dropped at the break.
            QCOMPARE(broken.lines[i].width / 100.0, document.textWidth(PdfFont::Helvetica, 10, found.last()));
        }
        QCOMPARE(found, lines);
    }

    // A text box shows the lines that fit into its height and no more than asked; rectangles,
    // fills and lines land where given, measured from the page's top-left corner.
    void textBoxesAndShapes()
    {
        PdfDocument document;
        document.addPage();
        const double line = document.lineHeight(PdfFont::Helvetica, 10);
        QCOMPARE(line, 11.56);  // the bounding box of Helvetica, -225 to 931
        QCOMPARE(document.lineHeight(PdfFont::HelveticaBold, 10), 11.9);
        const QRectF narrow(100, 100, 30, 10 * line);
        QCOMPARE(document.drawTextBox(0, PdfFont::Helvetica, 10, narrow, u"eins zwei drei vier fünf sechs"_s, PdfAlign::Left, 4),
                 4 * line);
        QCOMPARE(document.drawTextBox(0, PdfFont::Helvetica, 10, QRectF(300, 100, 30, 2.5 * line), u"sieben acht neun"_s),
                 2 * line);
        document.strokeRect(0, QRectF(100, 200, 50, 20));
        document.fillRect(0, QRectF(100, 300, 60, 10), PdfRgb{252, 252, 252});
        document.drawLine(0, QPointF(100, 400), QPointF(200, 400), 1);
        document.drawText(0, PdfFont::Helvetica, 10, 100, 500, u"danach schwarz"_s);
        const QByteArray pdf = document.save();

        QString output;
        QVERIFY(text(pdf, &output));
        for (const QString &shown : {u"eins"_s, u"zwei"_s, u"drei"_s, u"vier"_s, u"sieben"_s, u"acht"_s})
            QVERIFY2(output.contains(shown), qPrintable(output));
        for (const QString &cut : {u"fünf"_s, u"sechs"_s, u"neun"_s})
            QVERIFY2(!output.contains(cut), qPrintable(output));

        // The page's content, uncompressed: y counts from the bottom of the 842 high page.
        const QString qdf = m_dir.filePath(u"shapes.qdf"_s);
        QString ignored;
        QVERIFY(run(QStringLiteral(QPDF), {u"--qdf"_s, u"--object-streams=disable"_s, saved(pdf), qdf}, &ignored));
        QFile file(qdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Numbers to two decimals: the library writes single-precision values (621.89001).
        QString content = QString::fromLatin1(file.readAll());
        const QRegularExpression decimal(u"\\d+\\.\\d+"_s);
        for (qsizetype from = 0;;) {
            const QRegularExpressionMatch number = decimal.match(content, from);
            if (!number.hasMatch())
                break;
            const QString rounded = QString::number(std::round(number.captured().toDouble() * 100) / 100);
            content.replace(number.capturedStart(), number.capturedLength(), rounded);
            from = number.capturedStart() + rounded.size();
        }
        QVERIFY2(content.contains(u"100 622 50 20 re\nS"_s), qPrintable(content));
        QVERIFY2(content.contains(u"q\n1 w\n0.99 0.99 0.99 rg\n100 532 60 10 re\nB\nQ"_s), qPrintable(content));
        QVERIFY2(content.contains(u"100 442 m\n200 442 l\nS"_s), qPrintable(content));
    }

    // A table in an area 120 high: 20 one-line rows and one row of 30 lines, which no page can
    // hold whole. Every page starts with the header row, every line shows once, in order.
    void tableFlowsOverPages()
    {
        PdfDocument document;
        document.addPage();
        const PdfArea area{40, 40, 515, 120};
        PdfTable table({100, 0}, PdfPadding{1, 0.5, 0.5, 0.5});
        table.setHeader(PdfRow{{PdfCell{u"Kopf"_s, PdfCellStyle{true}}, PdfCell{u"Spalte"_s, PdfCellStyle{true}}}},
                        PdfFont::HelveticaBold, 10);
        for (int i = 1; i <= 20; ++i)
            table.addRow(PdfRow{{PdfCell{u"Zeile %1"_s.arg(i)}, PdfCell{u"x"_s}}});
        QStringList tall;
        for (int i = 1; i <= 30; ++i)
            tall << u"Lang %1"_s.arg(i);
        table.addRow(PdfRow{{PdfCell{u"Hoch"_s}, PdfCell{tall.join(u'\n')}}});
        const PdfLayoutResult result = table.draw(document, area, 0, 10, 50, 505);
        // The result names the page on which the table ends, where whatever follows it would go
        // on.
        QCOMPARE(result.page, document.pageCount() - 1);
        // The table is 507.3 high in all. Each page loses 13.4 of its 120 to the header row, so
        // the remaining 493.9 need at least five pages of 106.6.
        QVERIFY(document.pageCount() >= 5);
        // The bounds count from the top of the area, not of the page: the area begins at 40, yet
        // the table's part on its last page begins at 0.
        QCOMPARE(result.bounds.top(), 0.0);
        QVERIFY(result.bounds.height() > 0 && result.bounds.height() <= area.height);

        QStringList seen;
        for (int page = 1; page <= document.pageCount(); ++page) {
            QString output;
            QVERIFY(text(document.save(), &output, page));
            QStringList lines;
            for (const QString &line : output.split(u'\n')) {
                if (!line.simplified().isEmpty())
                    lines << line.simplified();
            }
            QVERIFY2(lines.first() == u"Kopf Spalte"_s && output.count(u"Kopf"_s) == 1, qPrintable(output));
            // Without the header, a short row reads "Zeile 1 x" and the tall row begins with "Hoch
            // Lang 1". Taking off the other column's text leaves just the numbered lines, so the
            // comparison below finds any that is lost, doubled or out of order at a page break.
            for (const QString &line : lines.mid(1))
                seen << QString(line).remove(u"Hoch "_s).remove(u" x"_s);
        }
        QStringList expected;
        for (int i = 1; i <= 20; ++i)
            expected << u"Zeile %1"_s.arg(i);
        QCOMPARE(seen, expected + tall);
        // A row is its lines plus 1.5 of padding, 1 and 0.5: the bold header 11.9 + 1.5 = 13.4, a
        // short row 9.248 + 1.5 = 10.748, and the tall row 30 lines with the padding once.
        // Repeated headers on later pages are not counted.
        QCOMPARE(table.height(document, 505), 0.0 + 13.4 + 20 * 10.748 + (1 + 30 * 9.248 + 0.5));
    }

    void libraryErrorsAreThrown()
    {
        PdfDocument document;
        document.addPage();
        QVERIFY_THROWS_EXCEPTION(PdfError, document.drawText(0, PdfFont::Helvetica, 0, 40, 40, u"x"_s));
        // The document has one page, number 0, so page 1 does not exist.
        QVERIFY_THROWS_EXCEPTION(PdfError, document.drawText(1, PdfFont::Helvetica, 10, 40, 40, u"x"_s));
        try {
            document.drawText(0, PdfFont::Helvetica, -3, 40, 40, u"x"_s);
            QFAIL("no error");
        } catch (const PdfError &error) {
            // Only the beginning is compared, which leaves the rest of the error code and message
            // open.
            QVERIFY2(error.text().startsWith(u"PDF: Text zeichnen fehlgeschlagen (Fehler 0x1050"_s), qPrintable(error.text()));
        }
        // The page stays usable after a failed step.
        document.drawText(0, PdfFont::Helvetica, 10, 40, 40, u"danach"_s);
        QString output;
        QVERIFY(text(document.save(), &output));
        // The "x" of the failed calls must not have reached the page either.
        QVERIFY2(output.trimmed() == u"danach"_s, qPrintable(output));
    }

    // The fixture lists datum, person.name, ort, bestaetigt; its objects come in another order.
    void formFieldsInTheFormsOrder()
    {
        // The flag is true for a text field and false for the check box. The place in this list is
        // the position fillPdfForm() expects, so a change of order would put values into the wrong
        // fields.
        const QList<PdfFormField> expected{
            {u"datum"_s, true}, {u"person.name"_s, true}, {u"ort"_s, true}, {u"bestaetigt"_s, false}};
        QCOMPARE(pdfFormFields(m_form), expected);
        PdfDocument drawn;
        drawn.addPage();
        // A valid PDF without a form is no error, just an empty list; bytes that are no PDF throw,
        // as fillRefuses() shows.
        QVERIFY(pdfFormFields(drawn.save()).isEmpty());
    }

    void filledFormIsFlattened()
    {
        const QString name = u"Jürgen Müßig"_s;
        const QString place = u"„Lüneburg“ – 5 € Łęg"_s;
        const QByteArray pdf = fillPdfForm(m_form, {{1, name}, {2, place}});

        QString output;
        QVERIFY(text(pdf, &output));
        QVERIFY2(output.contains(name), qPrintable(output));
        QVERIFY2(output.contains(u"„Lüneburg“ – 5 € Leg"_s), qPrintable(output));
        QVERIFY2(output.contains(u"01.01.2000"_s), qPrintable(output));  // not filled: keeps its value
        QVERIFY(pdfFormFields(pdf).isEmpty());
        QJsonObject form;
        QVERIFY(qpdfForm(m_form, &form));
        QVERIFY(form.value(u"hasacroform"_s).toBool() && form.value(u"fields"_s).toArray().size() == 4);
        QVERIFY(qpdfForm(pdf, &form));
        QCOMPARE(form.value(u"hasacroform"_s), QJsonValue(false));
        QCOMPARE(form.value(u"fields"_s).toArray(), QJsonArray());
        QString check;
        QVERIFY(run(QStringLiteral(QPDF), {u"--check"_s, saved(pdf)}, &check));
        // The values are drawn with the form's standard font, not embedded.
        QString fonts;
        QVERIFY(run(QStringLiteral(PDFFONTS), {saved(pdf)}, &fonts));
        QVERIFY2(QRegularExpression(u"\\nHelvetica\\s+Type 1\\s+WinAnsi\\s+no"_s).match(fonts).hasMatch(), qPrintable(fonts));
    }

    // A text field 250 × 20 points at (50, 600) whose widget is its only kid, each with the
    // default appearance given (none: the field's, else the form's /Helv 10): its text is drawn in
    // that size while it fits the width less a point on either side, else in the largest size that
    // fits, at least 4; a size of 0 is the largest that fits the width and the height, at most 12.
    void textSizeFitsField_data()
    {
        QTest::addColumn<QByteArray>("fieldAppearance");
        QTest::addColumn<QByteArray>("widgetAppearance");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("size");
        const auto largest = [](const QString &text) {
            return std::floor(248 / PdfDocument::textWidth(PdfFont::Helvetica, 1, text) * 100) / 100;
        };
        const QString shortText = u"Jürgen Weiß"_s;
        const QString medium = u"Oberbrandmeisterin Katharina Lüdenscheidt"_s;  // fits at 10, not at 14
        const QString wide = u"Maximiliane Charlotte Friederike von Löwenstein-Wertheim-Rosenberg-Ho"_s;
        QTest::newRow("fits the form's size") << QByteArray() << QByteArray() << shortText << 10.0;
        QTest::newRow("wider than the form's size") << QByteArray() << QByteArray() << wide << largest(wide);
        QTest::newRow("field's size") << QByteArray("/Helv 14 Tf 0 g") << QByteArray() << medium << largest(medium);
        QTest::newRow("widget's size before the field's")
            << QByteArray("/Helv 8 Tf 0 g") << QByteArray("/Helv 14 Tf 0 g") << medium << largest(medium);
        QTest::newRow("the last Tf counts") << QByteArray() << QByteArray("/Helv 8 Tf 0 g /Helv 14 Tf") << medium
                                            << largest(medium);
        QTest::newRow("auto size, short text") << QByteArray() << QByteArray("/Helv 0 Tf 0 g") << shortText << 12.0;
        QTest::newRow("auto size, wide text") << QByteArray("/Helv 0 Tf 0 g") << QByteArray() << wide << largest(wide);
        QTest::newRow("never below 4") << QByteArray() << QByteArray() << QString(4, u'W') + wide.repeated(3) << 4.0;
    }

    void textSizeFitsField()
    {
        QFETCH(QByteArray, fieldAppearance);
        QFETCH(QByteArray, widgetAppearance);
        QFETCH(QString, text);
        QFETCH(double, size);
        const auto appearance = [](const QByteArray &da) { return da.isEmpty() ? QByteArray() : " /DA (" + da + ")"; };
        const QByteArray form = handMadeForm({"<< /FT /Tx /T (name) /Kids [6 0 R]" + appearance(fieldAppearance) + " >>",
                                              "<< /Type /Annot /Subtype /Widget /Parent 5 0 R /Rect [50 600 300 620] /P 3 0 R"
                                                  + appearance(widgetAppearance) + " >>"},
                                             {5}, {6});
        const QByteArray pdf = fillPdfForm(form, {{0, text}});
        const std::optional<QString> qdf = qdfText(QStringLiteral(QPDF), m_dir, saved(pdf));
        QVERIFY(qdf);
        const QString start = u"("_s + text.section(u' ', 0, 0);
        QCOMPARE(textSizeBefore(*qdf, start), size);
        if (size == 4)
            return;  // cut: wider than the field even so
        const std::optional<QList<PdfWord>> words = pdfWords(QStringLiteral(PDFTOTEXT), saved(pdf));
        QVERIFY(words);
        QStringList shown;
        const QRectF field(50, 842 - 620, 250, 20);
        for (const PdfWord &word : *words) {
            shown << word.text;
            QVERIFY2(field.contains(word.box), qPrintable(u"%1 at %2 %3 %4 %5"_s.arg(word.text)
                                                              .arg(word.box.left())
                                                              .arg(word.box.top())
                                                              .arg(word.box.right())
                                                              .arg(word.box.bottom())));
        }
        QCOMPARE(shown.join(u' '), text);
    }

    // Made by make_font_forms.py: two fields 100 points wide at Courier 10, whose 19 characters
    // are 114 points wide. The font that lists its widths (600 each) is measured by them and set
    // smaller, to 98 / 11.4; Helvetica's metrics would have kept it (the letters are narrow
    // there). The font without widths keeps its size.
    void fontWidthsMeasured()
    {
        const QByteArray pdf =
            fillPdfForm(hostileForm(u"widths_form.pdf"_s), {{0, u"Illiti lilli iltili"_s}, {1, u"Lilli iltili illiti"_s}});
        const std::optional<QString> qdf = qdfText(QStringLiteral(QPDF), m_dir, saved(pdf));
        QVERIFY(qdf);
        QCOMPARE(textSizeBefore(*qdf, u"(Illiti"_s), 8.59);
        QCOMPARE(textSizeBefore(*qdf, u"(Lilli"_s), 10.0);
        QString output;
        QVERIFY(text(pdf, &output));
        QVERIFY2(output.contains(u"Illiti lilli iltili"_s), qPrintable(output));
    }

    // The error column holds the start of the message. The form has positions 0 to 3, so 4 is the
    // first one past the end, while 3 exists but is the check box.
    void fillRefuses_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("error");
        QTest::newRow("check box") << m_form << 3 << u"PDF-Formular: das Feld \"bestaetigt\" an Position 3 ist kein Textfeld"_s;
        QTest::newRow("past the end") << m_form << 4 << u"PDF-Formular: kein Feld an Position 4 (4 Felder)"_s;
        QTest::newRow("negative") << m_form << -1 << u"PDF-Formular: kein Feld an Position -1 (4 Felder)"_s;
        // Only the common prefix is expected, as the reason after it is not fixed here.
        QTest::newRow("no PDF") << QByteArray("<html>Fehler</html>") << 0 << u"PDF-Formular: "_s;
    }

    void fillRefuses()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(int, position);
        QFETCH(QString, error);
        try {
            fillPdfForm(pdf, {{position, u"x"_s}});
            QFAIL("filled");
        } catch (const PdfError &thrown) {
            QVERIFY2(thrown.text().startsWith(error), qPrintable(thrown.text()));
        }
        // For bytes that are no PDF, listing the fields must fail as well. The rows using the
        // fixture are left out because its fields can be read.
        if (pdf != m_form)
            QVERIFY_THROWS_EXCEPTION(PdfError, pdfFormFields(pdf));
    }

    // Flattening takes time with the square of the widgets: a form of more than 500 is refused
    // by listing as by filling, one of 500 is filled.
    void manyWidgets_data()
    {
        QTest::addColumn<int>("widgets");
        QTest::addColumn<QString>("error");
        QTest::newRow("500 widgets") << 500 << QString();
        QTest::newRow("3000 widgets") << 3000 << u"PDF-Formular: 3000 Anmerkungen, mehr als 500"_s;
    }

    void manyWidgets()
    {
        QFETCH(int, widgets);
        QFETCH(QString, error);
        const QByteArray form = fieldWithWidgets(widgets);
        if (error.isEmpty()) {
            QCOMPARE(pdfFormFields(form), (QList<PdfFormField>{{u"name"_s, true}}));
            QVERIFY(pdfFormFields(fillPdfForm(form, {{0, u"x"_s}})).isEmpty());
            return;
        }
        try {
            pdfFormFields(form);
            QFAIL("listed");
        } catch (const PdfError &thrown) {
            QCOMPARE(thrown.text(), error);
        }
        try {
            fillPdfForm(form, {{0, u"x"_s}});
            QFAIL("filled");
        } catch (const PdfError &thrown) {
            QCOMPARE(thrown.text(), error);
        }
    }

    // Made by make_hostile_forms.py: a field 100 levels down is as deep as a form may go; it is
    // listed and filled like any other.
    void nestedFieldFilled()
    {
        const QByteArray form = hostileForm(u"nested_form.pdf"_s);
        const QList<PdfFormField> fields = pdfFormFields(form);
        QCOMPARE(fields.size(), 1);
        QCOMPARE(fields.first().name, QStringList(99, u"a"_s).join(u'.') + u".b"_s);
        QVERIFY(fields.first().text);
        const QByteArray pdf = fillPdfForm(form, {{0, u"Jürgen Weiß"_s}});
        QVERIFY(pdfFormFields(pdf).isEmpty());
        QString output;
        QVERIFY(text(pdf, &output));
        QVERIFY2(output.contains(u"Jürgen Weiß"_s), qPrintable(output));
    }

    // Templates the server could send that are refused with their error, by listing as by
    // filling: fields 35,000 levels deep (from the form's list down, or from the listed field
    // up its parents), which overflowed the stack; an appearance that is drawn anew but expands
    // to 4 GiB (filling another field draws it too); streams QPDF decodes while opening (the
    // object stream holding the catalog and the fields, the cross-reference stream) that expand
    // to 256 MiB, compressed or as one predictor row completed with zeros, which took a second
    // and most of a gigabyte each; an object stream in LZW, which is not decoded.
    void hostileFormRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("listing");  // listing the fields refuses it already
        QTest::addColumn<QString>("error");
        const QString tooDeep = u"PDF-Formular: Felder tiefer als 100 Ebenen verschachtelt"_s;
        const QString tooLarge = u"PDF-Formular: die Datenströme sind entpackt größer als 16 MiB"_s;
        QTest::newRow("deep fields") << u"deep_form.pdf"_s << true << tooDeep;
        QTest::newRow("deep parents") << u"deep_parents_form.pdf"_s << true << tooDeep;
        QTest::newRow("appearance of 4 GiB") << u"compressed_ap_form.pdf"_s << false << tooLarge;
        QTest::newRow("objects in 256 MiB") << u"expanding_objects_form.pdf"_s << true << tooLarge;
        QTest::newRow("cross-reference of 256 MiB") << u"expanding_xref_form.pdf"_s << true << tooLarge;
        QTest::newRow("predictor row of 256 MiB") << u"expanding_row_form.pdf"_s << true << tooLarge;
        QTest::newRow("objects in LZW") << u"lzw_form.pdf"_s << true
                                        << u"PDF-Formular: LZW-komprimierte Datenströme werden nicht gelesen"_s;
    }

    void hostileFormRefused()
    {
        QFETCH(QString, file);
        QFETCH(bool, listing);
        QFETCH(QString, error);
        const QByteArray form = hostileForm(file);
        try {
            const QList<PdfFormField> fields = pdfFormFields(form);
            QVERIFY2(!listing, qPrintable(u"listed %1 fields"_s.arg(fields.size())));
            QCOMPARE(fields.size(), 7);
        } catch (const PdfError &thrown) {
            QVERIFY2(listing, qPrintable(thrown.text()));
            QCOMPARE(thrown.text(), error);
        }
        try {
            fillPdfForm(form, {{listing ? 0 : 1, u"x"_s}});
            QFAIL("filled");
        } catch (const PdfError &thrown) {
            QCOMPARE(thrown.text(), error);
        }
    }

    // The objects of these templates are in an object stream through one predictor each (made
    // by make_hostile_forms.py; qpdf's own reading finds the seven fields): every PNG row type,
    // alone and in turn, with pixels of 3, 4 and half a byte; TIFF with samples of 8 and 16 bits
    // and of 1 and 3 bits. The last row of each is cut short.
    void predictorDecoded_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *name : {"none", "sub", "up", "average", "paeth", "png_rgb", "png_16bit", "png_4bit", "tiff", "tiff_rgb",
                                 "tiff_16bit", "tiff_1bit", "tiff_3bit"})
            QTest::newRow(name) << u"predictor_%1.pdf"_s.arg(QLatin1StringView(name));
    }

    void predictorDecoded()
    {
        QFETCH(QString, file);
        const QByteArray form = hostileForm(file);
        QJsonObject described;
        QVERIFY(qpdfForm(form, &described));
        QCOMPARE(described.value(u"fields"_s).toArray().size(), 7);
        const QStringList names{u"ausstellungsdatum"_s, u"name"_s,       u"einsatztag"_s,        u"von_uhrzeit"_s,
                                u"bis_uhrzeit"_s,       u"einsatzort"_s, u"datum_unterschrift"_s};
        QList<PdfFormField> expected;
        for (const QString &name : names)
            expected << PdfFormField{name, true};
        QByteArray pdf;
        try {
            QCOMPARE(pdfFormFields(form), expected);
            pdf = fillPdfForm(form, {{1, u"Jürgen Weiß"_s}, {5, u"Altenbrück"_s}});
        } catch (const PdfError &error) {
            QFAIL(qPrintable(error.text()));
        }
        QString output;
        QVERIFY(text(pdf, &output));
        QVERIFY2(output.contains(u"Arbeitgeberbescheinigung"_s) && output.contains(u"Jürgen Weiß"_s)
                     && output.contains(u"Altenbrück"_s),
                 qPrintable(output));
    }

    // Each document counts what it decodes on its own: a template refused for its expanding
    // objects on one thread leaves the forms filled meanwhile on another untouched.
    void budgetPerDocument()
    {
        const QByteArray hostile = hostileForm(u"expanding_objects_form.pdf"_s);
        const QByteArray plain = hostileForm(u"predictor_up.pdf"_s);
        std::atomic<int> refused = 0;
        std::thread other([&] {
            for (int i = 0; i < 20; ++i) {
                try {
                    fillPdfForm(hostile, {{1, u"x"_s}});
                } catch (const PdfError &) {
                    ++refused;
                }
            }
        });
        QStringList failures;
        for (int i = 0; i < 20; ++i) {
            try {
                if (!pdfFormFields(fillPdfForm(plain, {{1, u"Jürgen Weiß"_s}})).isEmpty())
                    failures << u"not flattened"_s;
            } catch (const PdfError &error) {
                failures << error.text();
            }
        }
        other.join();
        QCOMPARE(failures, QStringList());
        QCOMPARE(refused.load(), 20);
    }

    // A stream the filling does not change is written as it came: the page's second content
    // stream, 4 GiB of blanks compressed three times over, is neither expanded nor compressed
    // anew, so the filled document keeps its bytes and stays about the template's size.
    void untouchedStreamWrittenThrough()
    {
        const QByteArray form = hostileForm(u"compressed_form.pdf"_s);
        QCOMPARE(pdfFormFields(form).size(), 7);
        const qsizetype start = form.indexOf("stream\n", form.indexOf("\n7 0 obj\n")) + 7;
        const QByteArray content = form.mid(start, form.indexOf("\nendstream", start) - start);
        QVERIFY(content.size() > 100);
        const QByteArray pdf = fillPdfForm(form, {{1, u"Jürgen Weiß"_s}, {5, u"Altenbrück"_s}});
        QVERIFY(pdfFormFields(pdf).isEmpty());
        QVERIFY(pdf.contains(content));
        QVERIFY2(pdf.size() < form.size() + 8192, qPrintable(QString::number(pdf.size())));
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc file has to be included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPdf)
#include "tst_pdf.moc"
