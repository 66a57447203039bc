// The operation report, read back with pdftotext, pdfinfo, pdffonts and qpdf: what each section
// shows and in which order, how tables, frames, footer lines and the signature block go on over
// pages, and the page header and footer on every page.

#include "pdf_tools.h"

#include "operation_report_pdf.h"
#include "pdf_document.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <thread>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2026, 3, 5), QTime(hour, minute));  // a Thursday
}

OperationEngine engine(const QString &id, const QString &name, int crew, bool returned = true)
{
    OperationEngine engine;
    engine.id = id;
    engine.name = name;
    engine.crew = crew;
    engine.status3 = at(14, 10);
    engine.status4 = at(14, 18);
    if (returned) {
        engine.status1 = at(16, 0);
        engine.status2 = at(16, 20);
    }
    return engine;
}

OperationPersonal person(const QString &vehicle, const QString &function, const QString &firstName, const QString &lastName,
                         bool certificate = false)
{
    OperationPersonal person;
    person.idgeraet = vehicle;
    person.funktion = function;
    person.name2 = firstName;
    person.name1 = lastName;
    person.certificateRequired = certificate;
    return person;
}

// An operation without lists.
ReportOperation bareOperation()
{
    ReportOperation operation;
    operation.id = u"op1"_s;
    operation.begin = at(14, 7);
    operation.year = 2026;
    operation.number = 7;
    operation.operationType = u"Einsatz"_s;
    operation.subcaseNumber = u"B3"_s;
    operation.subcase = u"Brand Dachstuhl"_s;
    operation.duration = u"3:53"_s;
    operation.zip = u"12345"_s;
    operation.city = u"Altenbrück"_s;
    operation.comment2 = u"Süd"_s;
    operation.objectName = u"Scheune Hofmann"_s;
    operation.street = u"Mühlenweg"_s;
    operation.streetNumber = u"4a"_s;
    operation.reportedBy = u"Leitstelle"_s;
    operation.operationKind = u"Brand"_s;
    operation.leaderFirstName = u"Jan"_s;
    operation.leaderLastName = u"Meyer"_s;
    return operation;
}

// One or a few records of every list.
ReportOperation fullOperation()
{
    ReportOperation operation = bareOperation();
    operation.end = at(18, 0);
    operation.report = u"Anfahrt über die Hauptstraße.\n„Übergabe“ an den Eigentümer – Schaden 2.500 €; Łódź"_s;

    OperationAddress owner;
    owner.salutation = u"Frau"_s;
    owner.title = u"Dr."_s;
    owner.name2 = u"Gisela"_s;
    owner.name1 = u"Großmann"_s;
    owner.street = u"Hauptstraße"_s;
    owner.houseNumber = u"1"_s;
    owner.postalCode = u"12345"_s;
    owner.city = u"Altenbrück"_s;
    owner.remark = u"Schlüssel beim Nachbarn"_s;
    owner.owner = true;
    owner.costBearer = true;
    OperationAddress causer;
    causer.name2 = u"Otto"_s;
    causer.name1 = u"Zündel"_s;
    causer.street = u"Weg"_s;
    causer.houseNumber = u"2"_s;
    causer.postalCode = u"12345"_s;
    causer.city = u"Altenbrück"_s;
    causer.causer = true;
    operation.addresses = {owner, causer};

    operation.strips = {Strip{u"s1"_s, u"12345"_s, u"Löschzug Nord"_s, at(14, 9)}};
    operation.engines = {engine(u"e1"_s, u"HLF 20"_s, 9), engine(u"e2"_s, u"Bereitschaft"_s, 4),
                         engine(u"e3"_s, u"ELW 1"_s, 2, false), engine(u"e4"_s, u"HLF 20"_s, 0),
                         engine(u"e5"_s, u"drohne 1"_s, 1)};
    OperationOrganisation police;
    police.name = u"Polizei Revier Süd"_s;
    operation.organisations = {police};
    OperationMaterial binder;
    binder.name = u"Ölbindemittel"_s;
    binder.count = 1250.5;
    binder.unit = u"kg"_s;
    operation.materials = {binder};
    operation.documents = {Document{u"d1"_s, u"Lageskizze"_s, u"/dokumente/lageskizze.pdf"_s}};
    operation.personal = {
        person(u"e1"_s, u"Mannschaft"_s, u"Anna"_s, u"Zander"_s, true), person(u"e3"_s, u"Führer"_s, u"Bernd"_s, u"Albers"_s),
        person(u"e4"_s, u"Führer"_s, u"Carla"_s, u"Yilmaz"_s),          person(u"e1"_s, u"Maschinist"_s, u"Dieter"_s, u"Xaver"_s),
        person(u"e9"_s, u"Führer"_s, u"Erik"_s, u"Verschollen"_s),      person(u"e2"_s, u"Bereitschaft"_s, u"Frank"_s, u"Ulm"_s),
        person(u"e1"_s, u"Mannschaft"_s, u"Gerd"_s, u"Baum"_s),         person(u"e5"_s, u"Mannschaft"_s, u"Hans"_s, u"Roth"_s)};
    Message message;
    message.sender = u"ELW 1"_s;
    message.message = u"Lage unverändert"_s;
    message.dateTime = at(14, 30);
    operation.messages = {message};
    return operation;
}

QList<Message> numberedMessages(int count)
{
    QList<Message> messages;
    for (int i = 1; i <= count; ++i) {
        Message message;
        message.sender = u"ELW 1"_s;
        message.message = u"Meldung %1"_s.arg(i, 3, 10, QLatin1Char('0'));
        message.dateTime = at(15, i % 60);
        messages << message;
    }
    return messages;
}

// Alarm strips of one line each and of two lines each (a description too long for its column);
// as many of the second as there are fewer of the first, so each such pair makes the table
// 1.5 points shorter.
QList<Strip> strips(int oneLine, int twoLines)
{
    QList<Strip> strips;
    for (int i = 0; i < oneLine + twoLines; ++i) {
        const QString description =
            i < oneLine ? u"Schleife %1"_s.arg(i) : u"Schleife %1 mit einer Beschreibung, die zwei Zeilen braucht"_s.arg(i);
        strips << Strip{u"s%1"_s.arg(i), u"%1"_s.arg(10000 + i), description, at(14, 9)};
    }
    return strips;
}

QString reportOfLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << u"Zeile %1"_s.arg(i);
    return lines.join(u'\n');
}

// The first of the pieces that does not follow the one before it in the text; empty when all do.
QString missingInOrder(const QString &text, const QStringList &pieces)
{
    qsizetype from = 0;
    for (const QString &piece : pieces) {
        const qsizetype found = text.indexOf(piece, from);
        if (found < 0)
            return piece;
        from = found + piece.size();
    }
    return QString();
}

// A 515-wide frame or a title label as the page's content draws it ("x y w h re", from the
// page's bottom-left corner).
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

}  // namespace

class TestOperationReportPdf : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString saved(const QByteArray &pdf) { return savedPdf(m_dir, pdf, u"report.pdf"_s); }

    static QString run(const QString &program, const QStringList &arguments)
    {
        const std::optional<QString> text = toolOutput(program, arguments);
        if (!text)
            qFatal("%s failed", qPrintable(program));
        return *text;
    }

    // The pages as pdftotext -layout lays them out, every line's runs of blanks made one blank
    // (so a cell's text is followed by the next cell's, and an empty last cell ends the line).
    QStringList pages(const QByteArray &pdf)
    {
        const QString text = run(QStringLiteral(PDFTOTEXT), {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, saved(pdf), u"-"_s});
        QStringList pages = text.split(u'\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        for (QString &page : pages) {
            QStringList lines = page.split(u'\n');
            for (QString &line : lines)
                line = line.simplified();
            lines.removeAll(QString());
            page = lines.join(u'\n') + u'\n';
        }
        return pages;
    }

    int pageCount(const QByteArray &pdf)
    {
        const QString info = run(QStringLiteral(PDFINFO), {saved(pdf)});
        return QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info).captured(1).toInt();
    }

    // Each page's content stream, uncompressed.
    QStringList contents(const QByteArray &pdf)
    {
        const QString qdf = m_dir.filePath(u"report.qdf"_s);
        run(QStringLiteral(QPDF), {u"--qdf"_s, u"--object-streams=disable"_s, saved(pdf), qdf});
        QFile file(qdf);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(qdf));
        const QString text = QString::fromLatin1(file.readAll());
        QStringList pages;
        qsizetype from = 0;
        while ((from = text.indexOf(u"%% Contents for page "_s, from)) >= 0) {
            const qsizetype start = text.indexOf(u"stream\n"_s, from);
            const qsizetype end = text.indexOf(u"endstream"_s, start);
            pages << text.mid(start, end - start);
            from = end;
        }
        return pages;
    }

    // The rectangles each page's content draws, with the widths asked for.
    QList<QList<Rect>> rectangles(const QByteArray &pdf, const QList<double> &widths)
    {
        const QRegularExpression re(u"([\\d.-]+) ([\\d.-]+) ([\\d.-]+) ([\\d.-]+) re\\b"_s);
        QList<QList<Rect>> result;
        for (const QString &page : contents(pdf)) {
            QList<Rect> rects;
            auto matches = re.globalMatch(page);
            while (matches.hasNext()) {
                const QRegularExpressionMatch m = matches.next();
                const Rect rect{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                m.captured(4).toDouble()};
                for (const double width : widths) {
                    if (qAbs(rect.width - width) < 0.01)
                        rects << rect;
                }
            }
            result << rects;
        }
        return result;
    }

    // One page as drawn, in points from the page's top-left corner: its words with their boxes
    // (pdftotext -bbox), and the section frames (515 wide) and title labels (247.5 wide).
    struct PageLayout {
        struct Word {
            QString text;
            QRectF box;
        };
        QList<Word> words;
        QList<QRectF> frames;
        QList<QRectF> labels;
    };

    QList<PageLayout> layout(const QByteArray &pdf)
    {
        QList<PageLayout> result;
        const QList<QList<Rect>> rects = rectangles(pdf, {515, 247.5});
        for (const QList<Rect> &page : rects) {
            PageLayout drawn;
            for (const Rect &rect : page) {
                const QRectF box(rect.x, 842 - rect.y - rect.height, rect.width, rect.height);
                (rect.width == 515 ? drawn.frames : drawn.labels) << box;
            }
            result << drawn;
        }
        const QString html = run(QStringLiteral(PDFTOTEXT), {u"-bbox"_s, saved(pdf), u"-"_s});
        const QRegularExpression word(
            u"<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"_s);
        const QStringList pages = html.split(u"<page "_s).mid(1);
        if (pages.size() != result.size())
            qFatal("%lld pages of text, %lld of content", qlonglong(pages.size()), qlonglong(result.size()));
        for (qsizetype i = 0; i < pages.size(); ++i) {
            auto words = word.globalMatch(pages[i]);
            while (words.hasNext()) {
                const QRegularExpressionMatch m = words.next();
                result[i].words << PageLayout::Word{m.captured(5),
                                                    QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))};
            }
        }
        return result;
    }

    // What a reader would take for a fault of the page layout, or nothing: a frame or a word of
    // the body outside the usable area (points 120 to 752 from the top), a title label not on a
    // frame's top line, a frame holding no word but its title, a page holding nothing but
    // titles. (The pages a long table covers whole have no frame.)
    static QString layoutFault(const QList<PageLayout> &pages)
    {
        constexpr double top = 120;
        constexpr double bottom = 752;
        constexpr double slack = 1;
        auto inside = [](const QRectF &inner, const QRectF &outer) {
            return inner.left() >= outer.left() - slack && inner.right() <= outer.right() + slack
                   && inner.top() >= outer.top() - slack && inner.bottom() <= outer.bottom() + slack;
        };
        for (qsizetype p = 0; p < pages.size(); ++p) {
            const PageLayout &page = pages[p];
            const QString where = u"page %1: "_s.arg(p + 1);
            auto isTitle = [&](const QRectF &box) {
                return std::any_of(page.labels.cbegin(), page.labels.cend(),
                                   [&](const QRectF &label) { return label.contains(box.center()); });
            };
            // The page header's cells end 90 from the top, the page number starts at 792.
            QList<PageLayout::Word> body;
            for (const PageLayout::Word &word : page.words) {
                if (word.box.bottom() > 95 && word.box.top() < 785)
                    body << word;
            }
            for (const QRectF &frame : page.frames) {
                if (frame.top() < top - 0.01 || frame.bottom() > bottom + 0.01)
                    return where + u"frame from %1 to %2"_s.arg(frame.top()).arg(frame.bottom());
                const bool holds = std::any_of(body.cbegin(), body.cend(), [&](const PageLayout::Word &word) {
                    return !isTitle(word.box) && inside(word.box, frame);
                });
                if (!holds)
                    return where + u"empty frame from %1 to %2"_s.arg(frame.top()).arg(frame.bottom());
            }
            for (const QRectF &label : page.labels) {
                const bool onAFrame = std::any_of(page.frames.cbegin(), page.frames.cend(), [&](const QRectF &frame) {
                    return qAbs(frame.top() - label.center().y()) < 0.01;
                });
                if (!onAFrame)
                    return where + u"title label at %1 on no frame"_s.arg(label.top());
            }
            bool content = false;
            for (const PageLayout::Word &word : body) {
                if (word.box.top() < top - 8 || word.box.bottom() > bottom + slack)
                    return where + u"\"%1\" from %2 to %3"_s.arg(word.text).arg(word.box.top()).arg(word.box.bottom());
                content = content || !isTitle(word.box);
            }
            if (!content)
                return where + u"nothing but titles"_s;
        }
        return QString();
    }

    // The layout of every report of the family, or its first fault.
    QString familyFault(const QList<ReportOperation> &family)
    {
        for (qsizetype i = 0; i < family.size(); ++i) {
            const QString fault = layoutFault(layout(report(family[i])));
            if (!fault.isEmpty())
                return u"report %1 of the family, %2"_s.arg(i).arg(fault);
        }
        return QString();
    }

    static qsizetype pageOf(const QStringList &pages, const QString &piece)
    {
        for (qsizetype i = 0; i < pages.size(); ++i) {
            if (pages[i].contains(piece))
                return i;
        }
        return -1;
    }

    static QByteArray report(const ReportOperation &operation, const QList<OperationEngine> &vehicles = {})
    {
        return OperationReportPDF(vehicles, operation).documentBytes();
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void everySectionInOrder()
    {
        const ReportOperation operation = fullOperation();
        // The preview's vehicle list, which need not be the operation's.
        const QList<OperationEngine> vehicles(7);
        const QByteArray pdf = report(operation, vehicles);
        const QString text = pages(pdf).join(QString());
        const QStringList expected{
            // Header
            u"Einsatz Lfd. Einsatz-Nummer: 2026/007\nB3 - Brand Dachstuhl Einsatz am: 05.03.2026\n"_s,
            // Boxes, two pairs a row
            u"Alarm- und Einsatzende\n"_s,
            u"Einsatz am Donnerstag, 05.03.2026 Einsatzende 05.03. 18:00 Uhr\n"_s,
            u"Alarmierungszeit 14:07 Uhr Einsatzdauer 3:53\n"_s,
            u"Einsatzort/Objekt\n"_s,
            u"Ort 12345 Altenbrück, Süd Einsatzobjekt Scheune Hofmann\n"_s,
            u"Straße Mühlenweg 4a Anforderung durch Leitstelle\n"_s,
            u"Einsatzklassifizierung\n"_s,
            u"Einsatztyp Brand Einsatzobjekt Scheune Hofmann\n"_s,
            // The remark in its own row below its address
            u"Adressen\n"_s,
            u"Name/Ansprechpartner Adresse K E G V\n"_s,
            u"Frau Dr. Gisela Großmann Hauptstraße 1 12345 Altenbrück X X\n"_s,
            u"Schlüssel beim Nachbarn\n"_s,
            u"Otto Zündel Weg 2 12345 Altenbrück X\n"_s,
            u"K = Kostenträger, E = Eigentümer, G = Geschädigter, V = Verursacher\n"_s,
            u"Alarmierung\n"_s,
            u"Beschreibung Kodierung Zeit Datum\n"_s,
            u"Löschzug Nord 12345 14:09 Uhr 05.03.2026\n"_s,
            // The standby crew without a crew of its own, a vehicle not yet back without times
            u"Eingesetzte Fahrzeuge\n"_s,
            u"Funkrufname Ausrücken Eintreffen Rückfahrt Einsatzende Besatzung\n"_s,
            u"HLF 20 14:10 Uhr 14:18 Uhr 16:00 Uhr 16:20 Uhr 9\n"_s,
            u"Bereitschaft 14:10 Uhr 14:18 Uhr 16:00 Uhr 16:20 Uhr\n"_s,
            u"ELW 1 14:10 Uhr 14:18 Uhr 2\n"_s,
            u"HLF 20 14:10 Uhr 14:18 Uhr 16:00 Uhr 16:20 Uhr 0\n"_s,
            u"drohne 1 14:10 Uhr 14:18 Uhr 16:00 Uhr 16:20 Uhr 1\n"_s,
            u"Anzahl Fahrzeuge: 7, Anzahl Einsatzkräfte: 16\n"_s,
            u"Unterstützende Organisationen/Behörden/Firmen\n"_s,
            u"Organisation/Behörde/Firma\nPolizei Revier Süd\n"_s,
            u"Material\n"_s,
            u"Bezeichnung Anzahl\nÖlbindemittel 1,250.50 kg\n"_s,
            u"Dokumente\n"_s,
            u"Name Speicherort\nLageskizze /dokumente/lageskizze.pdf\n"_s,
            // Grouped by vehicle name in code-unit order (lower case after upper case), both
            // "HLF 20" in one group, the natural order within; the person on no vehicle left out
            u"Eingesetzte Kräfte\n"_s,
            u"Fahrzeug Funktion Name AGB\n"
            "Bereitschaft Bereitschaft Frank Ulm\n"
            "ELW 1 Führer Bernd Albers\n"
            "HLF 20 Führer Carla Yilmaz\n"
            "HLF 20 Maschinist Dieter Xaver\n"
            "HLF 20 Mannschaft Gerd Baum\n"
            "HLF 20 Mannschaft Anna Zander X\n"
            "drohne 1 Mannschaft Hans Roth\n"
            "AGB = Arbeitgeberbescheinigung\n"_s,
            u"Meldungen\n"_s,
            u"Absender Nachricht Zeit Datum\nELW 1 Lage unverändert 14:30 Uhr 05.03.2026\n"_s,
            // CP1252 text intact, a letter it lacks as its base letter
            u"Einsatzverlauf\n"_s,
            u"Anfahrt über die Hauptstraße.\n„Übergabe“ an den Eigentümer – Schaden 2.500 €; Lódz\n"_s,
            u"Ausfertigung\n"_s,
            u"Verantwortlicher Einsatzleiter Wehrleiter\nJan Meyer\n"_s,
            u"%1 %1\nDatum, Unterschrift Datum, Unterschrift\n"_s.arg(QString(55, u'_')),
        };
        const QString missing = missingInOrder(text, expected);
        QVERIFY2(missing.isEmpty(), qPrintable(u"not in order: "_s + missing + u"\n---\n"_s + text));
        QVERIFY2(!text.contains(u"Verschollen"_s), qPrintable(text));

        // The standard fonts, not embedded.
        const QStringList fonts = run(QStringLiteral(PDFFONTS), {saved(pdf)}).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QCOMPARE(fonts.size(), 2);
        for (const QString &font : fonts) {
            QVERIFY2(QRegularExpression(u"^Helvetica(-Bold)?\\s+Type 1\\s+WinAnsi\\s+no\\s+no\\s+no"_s).match(font).hasMatch(),
                     qPrintable(font));
        }
    }

    // Counts arrive as texts read up to INT_MAX: their total must still come out right.
    void crewTotalBeyondOneCount()
    {
        ReportOperation operation = bareOperation();
        operation.engines = {engine(u"e1"_s, u"HLF 20"_s, 2147483647), engine(u"e2"_s, u"ELW 1"_s, 2147483647),
                             engine(u"e3"_s, u"Bereitschaft"_s, 2)};
        const QString text = pages(report(operation)).join(QString());
        QVERIFY2(text.contains(u"Anzahl Fahrzeuge: 0, Anzahl Einsatzkräfte: 4294967296\n"_s), qPrintable(text));
    }

    void operationWithoutLists()
    {
        const QByteArray pdf = report(bareOperation());
        QCOMPARE(pageCount(pdf), 1);
        // Whole points, which the page breaks are laid out on.
        const QString info = run(QStringLiteral(PDFINFO), {saved(pdf)});
        QVERIFY2(QRegularExpression(u"Page size:\\s+595 x 842 pts"_s).match(info).hasMatch(), qPrintable(info));
        // The page number in the black of the CMYK space, the rest in the default black.
        const QString content = contents(pdf).first();
        QVERIFY2(QRegularExpression(u"q\n1 1 1 1 k\nBT\n[^Q]*\\(Seite 1/1\\) Tj\nET\nQ"_s).match(content).hasMatch(),
                 qPrintable(content));
        QCOMPARE(content.count(u" k\n"_s), 1);
        const QString text = pages(pdf).join(QString());
        const QStringList expected{u"Einsatz Lfd. Einsatz-Nummer: 2026/007\nB3 - Brand Dachstuhl Einsatz am: 05.03.2026\n"_s,
                                   u"Alarm- und Einsatzende\n"_s,
                                   // No end: the value stays empty.
                                   u"Einsatz am Donnerstag, 05.03.2026 Einsatzende\n"_s,
                                   u"Alarmierungszeit 14:07 Uhr Einsatzdauer 3:53\n"_s, u"Einsatzort/Objekt\n"_s,
                                   u"Einsatzklassifizierung\n"_s, u"Einsatzverlauf\n"_s, u"Ausfertigung\n"_s, u"Seite 1/1\n"_s};
        const QString missing = missingInOrder(text, expected);
        QVERIFY2(missing.isEmpty(), qPrintable(u"not in order: "_s + missing + u"\n---\n"_s + text));
        for (const QString &title : {u"Adressen\n"_s, u"Alarmierung\n"_s, u"Eingesetzte Fahrzeuge\n"_s,
                                     u"Unterstützende Organisationen/Behörden/Firmen\n"_s, u"Material\n"_s, u"Dokumente\n"_s,
                                     u"Eingesetzte Kräfte\n"_s, u"Meldungen\n"_s})
            QVERIFY2(!text.contains(title), qPrintable(title));
    }

    // A box value shows at most four lines; each of these words takes a line of its own.
    void boxValueCutAfterFourLines()
    {
        ReportOperation operation = bareOperation();
        QStringList parts;
        for (int i = 1; i <= 6; ++i)
            parts << u"Feuerwehrleitstelle-%1"_s.arg(i);
        operation.reportedBy = parts.join(u' ');
        const QString text = pages(report(operation)).join(QString());
        const QString missing =
            missingInOrder(text, {u"Anforderung durch Feuerwehrleitstelle-1\n"_s, u"Feuerwehrleitstelle-2\n"_s,
                                  u"Feuerwehrleitstelle-3\n"_s, u"Feuerwehrleitstelle-4\n"_s, u"Einsatzklassifizierung"_s});
        QVERIFY2(missing.isEmpty(), qPrintable(u"not in order: "_s + missing + u"\n---\n"_s + text));
        QVERIFY2(!text.contains(u"Feuerwehrleitstelle-5"_s) && !text.contains(u"Feuerwehrleitstelle-6"_s), qPrintable(text));
    }

    // 150 messages cover three pages: the header row starts the table on each, every message
    // shows once and in order, and every page carries the page header and "Seite x/y".
    void longTableContinuesOverPages()
    {
        ReportOperation operation = bareOperation();
        operation.messages = numberedMessages(150);
        const QByteArray pdf = report(operation);
        const QStringList text = pages(pdf);
        const int count = pageCount(pdf);
        QCOMPARE(text.size(), count);
        QVERIFY(count >= 3);
        QStringList messages;
        for (int page = 0; page < count; ++page) {
            const QString &content = text[page];
            QVERIFY2(content.startsWith(u"Einsatz Lfd. Einsatz-Nummer: 2026/007\nB3 - Brand Dachstuhl Einsatz am: 05.03.2026\n"_s),
                     qPrintable(content));
            QVERIFY2(content.endsWith(u"Seite %1/%2\n"_s.arg(page + 1).arg(count)), qPrintable(content));
            QStringList onPage;
            auto found = QRegularExpression(u"Meldung (\\d+)"_s).globalMatch(content);
            while (found.hasNext())
                onPage << found.next().captured(1);
            if (onPage.isEmpty())
                continue;
            // The header row right above the page's first message, and only there.
            QVERIFY2(content.contains(u"Absender Nachricht Zeit Datum\nELW 1 Meldung "_s + onPage.first())
                         && content.count(u"Absender Nachricht Zeit Datum"_s) == 1,
                     qPrintable(content));
            messages << onPage;
        }
        QStringList expected;
        for (int i = 1; i <= 150; ++i)
            expected << u"%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        QCOMPARE(messages, expected);
        const qsizetype firstPage = pageOf(text, u"Meldung 001"_s);
        const qsizetype lastPage = pageOf(text, u"Meldung 150"_s);
        QCOMPARE(firstPage, 0);
        QVERIFY(lastPage >= 2);

        // The frame runs from the section to the bottom of the usable area on the table's first
        // page, the pages between have none, and on its last page it starts at the area's top,
        // where no title label sits. In page coordinates from the bottom the area spans 90 to
        // 722.
        const QList<QList<Rect>> rects = rectangles(pdf, {515, 247.5});
        QCOMPARE(rects.size(), count);
        auto frames = [&](qsizetype page) {
            QList<Rect> found;
            for (const Rect &rect : rects[page]) {
                if (rect.width == 515)
                    found << rect;
            }
            return found;
        };
        auto near = [](double a, double b) { return qAbs(a - b) < 0.02; };
        const QList<Rect> first = frames(firstPage);
        QVERIFY(std::any_of(first.cbegin(), first.cend(), [&](const Rect &r) { return near(r.y, 90); }));
        for (qsizetype page = firstPage + 1; page < lastPage; ++page)
            QVERIFY2(frames(page).isEmpty(), qPrintable(QString::number(page + 1)));
        const QList<Rect> last = frames(lastPage);
        QVERIFY(std::any_of(last.cbegin(), last.cend(), [&](const Rect &r) { return near(r.y + r.height, 722); }));
        for (const Rect &label : rects[lastPage]) {
            if (label.width == 247.5)
                QVERIFY(!(label.y < 722 && label.y + label.height > 722));
        }
    }

    // Around the row counts where the table just fits its first and its second page, the footer
    // line either follows the last row on its page or goes to the next page under the section's
    // title again; never below the usable area.
    void footerLineMovesToANewPage()
    {
        bool moved = false;
        bool movedFromAContinuedTable = false;
        for (const int rows : {30, 32, 34, 35, 36, 37, 38, 39, 40, 42, 45, 83, 84, 85, 86, 87, 88, 89}) {
            ReportOperation operation = bareOperation();
            operation.report = u"Zeile 1"_s;
            operation.engines = {engine(u"e1"_s, u"HLF 20"_s, 9)};
            for (int i = 0; i < rows; ++i)
                operation.personal << person(u"e1"_s, u"Mannschaft"_s, u"Person"_s, u"%1"_s.arg(i, 3, 10, QLatin1Char('0')));
            const QByteArray pdf = report(operation);
            const QString fault = layoutFault(layout(pdf));
            QVERIFY2(fault.isEmpty(), qPrintable(u"%1 rows: "_s.arg(rows) + fault));
            const QStringList text = pages(pdf);
            const qsizetype lastRow = pageOf(text, u"Person %1\n"_s.arg(rows - 1, 3, 10, QLatin1Char('0')));
            const qsizetype footer = pageOf(text, u"AGB = Arbeitgeberbescheinigung"_s);
            QVERIFY(lastRow >= 0 && footer >= lastRow);
            if (footer == lastRow)
                continue;
            moved = true;
            movedFromAContinuedTable = movedFromAContinuedTable || lastRow > 0;
            QCOMPARE(footer, lastRow + 1);
            QVERIFY2(text[footer].contains(u"Eingesetzte Kräfte\nAGB = Arbeitgeberbescheinigung\n"_s), qPrintable(text[footer]));
        }
        QVERIFY(moved);
        QVERIFY(movedFromAContinuedTable);
    }

    // Report texts of more and more lines, ending ever closer to the page's bottom and then on
    // the next page: the signature block is always whole on one page, once it no longer fits
    // below the text it starts the next page, and no frame stays empty (the text's frame is not
    // drawn again on a page of its own, the signature's frame not without the block).
    void signatureBlockStaysWhole()
    {
        bool moved = false;
        for (int lines = 28; lines <= 48; ++lines) {
            ReportOperation operation = bareOperation();
            operation.report = reportOfLines(lines);
            const QByteArray pdf = report(operation);
            const QString fault = layoutFault(layout(pdf));
            QVERIFY2(fault.isEmpty(), qPrintable(u"%1 lines: "_s.arg(lines) + fault));
            const QStringList text = pages(pdf);
            const qsizetype title = pageOf(text, u"Ausfertigung"_s);
            QVERIFY(title >= 0);
            QVERIFY2(text[title].contains(u"Ausfertigung\nVerantwortlicher Einsatzleiter Wehrleiter\nJan Meyer\n"_s)
                         && text[title].contains(u"Datum, Unterschrift Datum, Unterschrift\n"_s),
                     qPrintable(text[title]));
            const qsizetype lastLine = pageOf(text, u"Zeile %1\n"_s.arg(lines));
            if (title != lastLine) {
                moved = true;
                QCOMPARE(title, lastLine + 1);
            }
        }
        QVERIFY(moved);
    }

    // A table after one that ends ever closer to the page's bottom (each step 1.5 points): while
    // its header row and first row fit, it starts in its titled frame there and goes on below
    // its repeated header row on the next page; once they do not, the whole section starts on
    // the next page, titled, and nothing of it stays behind.
    void tableStartingAtThePageBottom()
    {
        bool startedHere = false;
        bool movedWhole = false;
        for (int step = 0; step <= 7; ++step) {
            ReportOperation operation = bareOperation();
            operation.report = u"Zeile 1"_s;
            operation.strips = strips(33 - 2 * step, step);
            for (int i = 0; i < 3; ++i) {
                OperationMaterial material;
                material.name = u"Material-%1"_s.arg(i);
                material.count = 1;
                material.unit = u"Stk"_s;
                operation.materials << material;
            }
            const QByteArray pdf = report(operation);
            const QString fault = layoutFault(layout(pdf));
            QVERIFY2(fault.isEmpty(), qPrintable(u"step %1: "_s.arg(step) + fault));
            const QStringList text = pages(pdf);
            const qsizetype lastStrip = pageOf(text, u"Schleife %1 "_s.arg(operation.strips.size() - 1));
            const qsizetype title = pageOf(text, u"\nMaterial\n"_s);
            const qsizetype firstRow = pageOf(text, u"Material-0 "_s);
            const qsizetype lastRow = pageOf(text, u"Material-2 "_s);
            QCOMPARE(firstRow, title);
            QVERIFY2(text[title].contains(u"\nMaterial\nBezeichnung Anzahl\nMaterial-0 "_s), qPrintable(text[title]));
            if (title == lastStrip) {
                if (lastRow == title + 1) {
                    startedHere = true;
                    QVERIFY2(text[lastRow].contains(u"Bezeichnung Anzahl\nMaterial-"_s), qPrintable(text[lastRow]));
                }
            } else {
                QCOMPARE(title, lastStrip + 1);
                movedWhole = true;
            }
        }
        QVERIFY(startedHere);
        QVERIFY(movedWhole);
    }

    // A table without footer line that ends ever closer to the page's bottom (each step 1.5
    // points), down to its last 1.5 points: its frame closes on that page; no titled frame of
    // its own follows on the next.
    void tableEndingAtThePageBottom()
    {
        for (int step = 0; step <= 10; ++step) {
            ReportOperation operation = bareOperation();
            operation.report = u"Zeile 1"_s;
            operation.strips = strips(38 - 2 * step, step);
            const QByteArray pdf = report(operation);
            const QString fault = layoutFault(layout(pdf));
            QVERIFY2(fault.isEmpty(), qPrintable(u"step %1: "_s.arg(step) + fault));
            const QStringList text = pages(pdf);
            QCOMPARE(pageOf(text, u"Alarmierung\n"_s), pageOf(text, u"Schleife %1 "_s.arg(operation.strips.size() - 1)));
        }
    }

    // A header text is set smaller when it is wider than its cell, down to 8 points, and then
    // in two lines; every word stays inside the cell.
    void headerTextFitsItsCell_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("typeLines");
        QTest::addColumn<int>("keywordLines");
        QTest::addColumn<bool>("keywordSmaller");
        QTest::newRow("short") << u"Einsatz"_s << u"Brand Dachstuhl"_s << 1 << 1 << false;
        QTest::newRow("keyword smaller") << u"Einsatz"_s << u"Brand Industrie/Gewerbe groß, Menschenleben in Gefahr"_s << 1 << 1
                                         << true;
        QTest::newRow("keyword in two lines")
            << u"Einsatz"_s << u"Brand Industrie/Gewerbe groß, Menschenleben in Gefahr, Austritt von Gefahrstoffen"_s << 1 << 2
            << true;
        QTest::newRow("type in two lines") << u"Technische Hilfeleistung nach Unwetter, Sturmschäden an Gebäuden"_s
                                           << u"Brand Dachstuhl"_s << 2 << 1 << false;
    }

    void headerTextFitsItsCell()
    {
        QFETCH(QString, type);
        QFETCH(QString, keyword);
        QFETCH(int, typeLines);
        QFETCH(int, keywordLines);
        QFETCH(bool, keywordSmaller);
        ReportOperation operation = bareOperation();
        operation.report = u"Zeile 1"_s;
        operation.operationType = type;
        operation.subcaseNumber = u"B 4"_s;
        operation.subcase = keyword;
        const PageLayout page = layout(report(operation)).first();
        // The cells at the left, in points from the page's top-left corner.
        const QRectF typeCell(40, 40, 257.5, 25);
        const QRectF keywordCell(40, 65, 257.5, 25);
        auto wordsIn = [&](const QRectF &cell, const QString &text, int lines) -> QString {
            QStringList words;
            QSet<int> tops;
            for (const PageLayout::Word &word : page.words) {
                if (!cell.contains(word.box.center()))
                    continue;
                if (!cell.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box))
                    return u"\"%1\" leaves its cell"_s.arg(word.text);
                words << word.text;
                tops << qRound(word.box.top());
            }
            if (words.join(u' ') != text)
                return u"shown: "_s + words.join(u' ');
            if (tops.size() != lines)
                return u"%1 lines"_s.arg(tops.size());
            return QString();
        };
        QString fault = wordsIn(typeCell, type, typeLines);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        fault = wordsIn(keywordCell, u"B 4 - "_s + keyword, keywordLines);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Set smaller: lower than the number's words beside it, which keep 12 points.
        auto height = [&](const QString &text) {
            for (const PageLayout::Word &word : page.words) {
                if (word.text == text)
                    return word.box.height();
            }
            return 0.0;
        };
        QVERIFY(height(u"Lfd."_s) > 0);
        QCOMPARE(height(u"B"_s) < height(u"Lfd."_s) - 0.5, keywordSmaller);
    }

    // Letters the fonts' encoding lacks are printed as their base letters wherever names stand.
    void lettersOutsideTheEncoding()
    {
        ReportOperation operation = bareOperation();
        operation.city = u"Győr"_s;
        operation.report = u"Übergabe an Łukasz Wójcik"_s;
        operation.leaderFirstName = u"Ayşe"_s;
        operation.leaderLastName = u"Şahin"_s;
        operation.engines = {engine(u"e1"_s, u"HLF 20"_s, 2)};
        operation.personal = {person(u"e1"_s, u"Führer"_s, u"Søren"_s, u"Łęcki"_s)};
        const QString text = pages(report(operation)).join(QString());
        for (const QString &shown : {u"12345 Gyor, Süd"_s, u"Übergabe an Lukasz Wójcik"_s, u"Ayse Sahin"_s, u"Søren Lecki"_s})
            QVERIFY2(text.contains(shown), qPrintable(shown + u"\n---\n"_s + text));
        QVERIFY2(!text.contains(u'?'), qPrintable(text));
    }

    // Nothing shared between builders: reports built at once on several threads are the same
    // bytes as one built alone.
    void buildsOnWorkerThreads()
    {
        ReportOperation operation = fullOperation();
        operation.messages = numberedMessages(200);
        const QByteArray alone = report(operation);
        QList<QByteArray> results(4);
        std::vector<std::thread> threads;
        for (QByteArray &result : results)
            threads.emplace_back([&operation, &result] { result = report(operation); });
        for (std::thread &thread : threads)
            thread.join();
        for (const QByteArray &result : results)
            QVERIFY(result == alone);
    }
};

QTEST_GUILESS_MAIN(TestOperationReportPdf)
#include "tst_operation_report_pdf.moc"
