// The operation report PDF of a heavy operation, from reading the operation's JSON to the written
// file. With the arguments OPERATION.json OUT.pdf it does that once and prints its time and page
// count. Without (or with a number of rounds) it writes a heavy operation (100 vehicles, 500
// registrations, 2,000 messages, 30,000 characters of report text) and one of half its size into
// a temporary folder and runs itself on each, round after round, printing the medians: the cost
// should grow in proportion to the rows.

#include "bench_timing.h"
#include "operation_json.h"

#include "clock_helper.h"
#include "operation_report_pdf.h"
#include "report_operation_model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace torvel;
using namespace Qt::StringLiterals;
using bench::day;
using bench::page;
using bench::time;

namespace {

// An operation of the given size: `scale` 1 is the heavy one, 0.5 the half.
QByteArray operationJson(double scale)
{
    // Scales a row count, rounding down but never below one: at 0.5, 500 becomes 250, and at
    // 0.001, 100 would become 0 and is raised to 1. The lower bound also matters for the vehicle
    // count, which is used as a divisor further down.
    auto count = [scale](int full) { return std::max(1, int(full * scale)); };
    // Picked by index modulo five; the repeated entry makes two of five registrations ordinary
    // crew.
    const QStringList functions{u"Führer"_s, u"Maschinist"_s, u"Mannschaft"_s, u"Mannschaft"_s, u"Atemschutz"_s};
    // Messages of one, two and three lines in the message column.
    const QStringList texts{
        u"Lage unverändert, Wasserversorgung steht."_s,
        u"Brandbekämpfung mit zwei C-Rohren im Innenangriff, Nachbargebäude wird über die Drehleiter geschützt, "
        "Straße gesperrt."_s,
        u"Rückmeldung an die Leitstelle: Feuer unter Kontrolle, Nachlöscharbeiten dauern an, zwei Trupps unter "
        "Atemschutz im Einsatz, Übergabe der Einsatzstelle an den Eigentümer für etwa 18:30 Uhr geplant, "
        "Kosten „nach Aufwand“ (Schätzung 2.500 €)."_s,
    };

    QJsonArray engines, personal, messages, addresses, strips, externals, materials, documents;
    // Kept in a variable because the registrations below take their vehicle modulo this number,
    // and must refer to vehicles that exist at either scale.
    const int vehicleCount = count(100);
    // Vehicle 0 has a short call sign without digits, the others a longer numbered one, so both
    // kinds occur in the report's input. The crew runs through 1 to 9 and starts again.
    for (int i = 0; i < vehicleCount; ++i)
        engines << QJsonObject{{"id", u"e%1"_s.arg(i)},
                               {"idparent", "op"},
                               {"idgeraet", u"g%1"_s.arg(i)},
                               {"art", "LF"},
                               {"typ", "HLF 20"},
                               {"funkrufname", i == 0 ? u"Bereitschaft"_s : u"Florian Altenbrück %1/46-1"_s.arg(i)},
                               {"status3date", day(0)},
                               {"status3time", "14:10"},
                               {"status4date", day(0)},
                               {"status4time", "14:18"},
                               {"status1date", day(0)},
                               {"status1time", "16:00"},
                               {"status2date", day(0)},
                               {"status2time", "16:20"},
                               {"einsatzdauer", "2:10"},
                               {"besatzung", 1 + i % 9}};
    // Both sizes have five registrations per vehicle (500 on 100, 250 on 50), so halving the
    // operation halves the number of groups and leaves their size alone. As both vehicle counts
    // are multiples of five, the registrations of one vehicle share their function: 7, 107 and 207
    // all get the third entry of the list. One in three requires a certificate.
    for (int i = 0, n = count(500); i < n; ++i)
        personal << QJsonObject{{"id", u"p%1"_s.arg(i)},
                                {"idparent", "op"},
                                {"idpersonal", u"k%1"_s.arg(i)},
                                {"idpv", u"v%1"_s.arg(i)},
                                {"idgeraet", u"e%1"_s.arg(i % vehicleCount)},
                                {"name2", u"Jürgen"_s},
                                {"name1", u"Weißmüller %1"_s.arg(i)},
                                {"funktion", functions[i % functions.size()]},
                                {"art", "LF"},
                                {"funkrufname", u"Florian Altenbrück %1/46-1"_s.arg(i % vehicleCount)},
                                {"typ", "HLF 20"},
                                {"vondatum", day(0)},
                                {"vonuhrzeit", "14:07"},
                                {"bisdatum", day(0)},
                                {"bisuhrzeit", "16:30"},
                                {"dauer", "2:23"},
                                {"torvel_certificate_required", i % 3 == 0 ? 1 : 0},
                                {"torvel_fulltime", 0},
                                {"torvel_operation_fulltime", 0},
                                {"torvel_certificate_at", QJsonValue()}};
    // Text, type and sender repeat after three, four and two messages, so their combination
    // repeats after twelve. Both sizes therefore have nearly the same mix of short and long texts,
    // and the row count is what differs.
    for (int i = 0, n = count(2000); i < n; ++i)
        messages << QJsonObject{{"id", u"m%1"_s.arg(i)},
                                {"idparent", "op"},
                                {"torvel_type", i % 4},
                                {"absender", i % 2 ? u"ELW 1"_s : u"Einsatzleitung Süd"_s},
                                {"torvel_receiver", "Leitstelle"},
                                {"torvel_subject", "Lagemeldung"},
                                {"lagemeldung", texts[i % texts.size()]},
                                {"datum", day(i)},
                                {"uhrzeit", time(i)}};
    // Even rows have a remark and an empty geschaedigter, odd rows the reverse. The null QString
    // becomes an empty JSON string, not a JSON null.
    for (int i = 0, n = count(20); i < n; ++i)
        addresses << QJsonObject{{"id", u"a%1"_s.arg(i)},
                                 {"idparent", "op"},
                                 {"anrede", "Frau"},
                                 {"name2", "Gisela"},
                                 {"name1", u"Großmann %1"_s.arg(i)},
                                 {"strasse", u"Hauptstraße"_s},
                                 {"hausnummer", QString::number(i + 1)},
                                 {"plz", "12345"},
                                 {"ort", u"Altenbrück"_s},
                                 {"bemerkung", i % 2 ? QString() : u"Schlüssel beim Nachbarn"_s},
                                 {"geschaedigter", i % 2 ? "J" : ""},
                                 {"eigentuemer", "J"}};
    for (int i = 0, n = count(10); i < n; ++i)
        strips << QJsonObject{{"id", u"s%1"_s.arg(i)},
                              {"alarmschleife", u"1234%1"_s.arg(i)},
                              {"beschreibung", u"Löschzug Nord %1"_s.arg(i)},
                              {"datum", day(0)},
                              {"uhrzeit", time(i)}};
    for (int i = 0, n = count(10); i < n; ++i)
        externals << QJsonObject{{"id", u"o%1"_s.arg(i)}, {"idparent", "op"}, {"organisation", u"Polizei Revier %1"_s.arg(i)}};
    // The amounts have four digits before the point and a fraction, for example 1250.5 for the
    // first row and 1253.5 for the fourth.
    for (int i = 0, n = count(30); i < n; ++i)
        materials << QJsonObject{{"id", u"x%1"_s.arg(i)},
                                 {"idparent", "op"},
                                 {"bezeichnung", u"Ölbindemittel %1"_s.arg(i)},
                                 {"einheit", "kg"},
                                 {"gesamtanzahl", 1250.5 + i}};
    for (int i = 0, n = count(10); i < n; ++i)
        documents << QJsonObject{{"id", u"d%1"_s.arg(i)},
                                 {"bezeichnung", u"Lageskizze %1"_s.arg(i)},
                                 {"dokument", u"/dokumente/2026/lageskizze-%1.pdf"_s.arg(i)}};

    // Paragraphs of report text with umlauts.
    const QString sentence = u"Die Einsatzkräfte öffneten die Tür, kontrollierten das Gebäude mit der Wärmebildkamera "
                             "und übergaben die Einsatzstelle an den Eigentümer. "_s;
    QString report;
    const int reportLength = int(30000 * scale);
    // Each pass adds one paragraph of four sentences and a blank line, 554 characters. The heavy
    // operation needs 55 passes, which give 30,470 characters; the loop overshoots and the cut
    // below brings the text to exactly 30,000, or 15,000 for the half, even if that ends in
    // mid-sentence.
    while (report.size() < reportLength)
        report += sentence.repeated(4) + u"\n\n"_s;
    report.truncate(reportLength);

    // The single fields are the same at both scales; the lists and the report text in bemerkung
    // are what grows. Their fixed cost is thus part of both runs.
    const QJsonObject operation{{"id", "op"},
                                {"ebeginndate", day(4)},
                                {"ebeginntime", "14:07"},
                                {"eendedate", day(4)},
                                {"eendetime", "18:00"},
                                {"leiststelleeinsatznummerjahr", 2026},
                                {"leiststelleeinsatznummer", 7},
                                {"meldung", "Feuer im Dachstuhl"},
                                {"aaoalarmstichwort", "Brand Dachstuhl"},
                                {"aaoalarmkuerzel", "B3"},
                                {"einsatzart", "Brand"},
                                {"einsatztyp", "Einsatz"},
                                {"meldungdurch", "Leitstelle"},
                                {"edauer", "3:53"},
                                {"eoort", u"Altenbrück"_s},
                                {"eoplz", "12345"},
                                {"eostrasse", u"Mühlenweg"_s},
                                {"eohausnummer", "4a"},
                                {"objektname", u"Scheune Hofmann"_s},
                                {"elname2", "Jan"},
                                {"elname1", "Meyer"},
                                {"bemerkung", report},
                                {"$engines", page(engines)},
                                {"$addresses", page(addresses)},
                                {"$documents", page(documents)},
                                {"$externals", page(externals)},
                                {"$materials", page(materials)},
                                {"$messages", page(messages)},
                                {"$strips", page(strips)},
                                {"$personal", page(personal)}};
    return QJsonDocument(operation).toJson(QJsonDocument::Compact);
}

// Reads the operation, builds its report and writes it; prints the time since the process
// started, the pages, and the times of reading and building.
int buildOnce(const QElapsedTimer &sinceStart, const QString &input, const QString &output)
{
    QFile in(input);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(input));
        return 1;
    }
    // An exception from reading or building ends as a message on the error output and exit code 1.
    // The parent run checks that code and prints the message, so a failed child cannot enter the
    // medians.
    try {
        QElapsedTimer step;
        step.start();
        // This step covers reading the file, parsing the text and converting it into records.
        const ReportOperation operation = ReportOperation::fromJson(QJsonDocument::fromJson(in.readAll()).object());
        const double readMs = step.nsecsElapsed() / 1.0e6;
        step.restart();
        // The building time is that of the constructor alone. Fetching the bytes and writing them
        // comes after it and shows up just in the total, so the two printed parts add up to less
        // than the first figure.
        const OperationReportPDF report(operation.engines, operation);
        const double buildMs = step.nsecsElapsed() / 1.0e6;
        QFile out(output);
        // A short write counts as a failure too. The flush hands buffered bytes to the system
        // before the time is taken; without it, an error at that point would go unnoticed and the
        // total would leave out part of the writing.
        if (!out.open(QIODevice::WriteOnly) || out.write(report.documentBytes()) != report.documentBytes().size() || !out.flush()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
            return 1;
        }
        // The parent run reads this line back with the regular expression in runChild. Wording,
        // order and units must change in both places together, or the comparison stops with
        // "unexpected output".
        std::printf("%.1f ms, %d pages (reading the operation %.1f ms, building the report %.1f ms)\n",
                    sinceStart.nsecsElapsed() / 1.0e6, report.pageCount(), readMs, buildMs);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

// The figures of one child run. runChild fills it by position, so the order of the fields must
// match the list it returns.
struct Run {
    double processMs = 0;  // the child process from launch to exit
    double reportMs = 0;   // as the child measured it: its start to the written file
    double readMs = 0;     // of which reading the operation
    double buildMs = 0;    // and building the report
    int pages = 0;
};

// Starts this same executable with two arguments, which sends its main into buildOnce, and turns
// the line it prints into figures. A fresh process for each run means that no font, cache or heap
// state is carried over inside the process from an earlier report.
Run runChild(const QString &input, const QString &output)
{
    QElapsedTimer timer;
    timer.start();
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {input, output});
    // Three failures are told apart from success: no end within 60 seconds or no start at all, a
    // crash, and a non-zero exit code. Each one aborts the whole benchmark, since a missing run
    // would leave the two sizes with unequal rounds.
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        qFatal("report run failed: %s", child.readAllStandardError().constData());
    // Taken before the output is decoded and matched, so the parent's own work is not counted.
    // Unlike the child's figure, it includes creating the process, loading its libraries and
    // shutting it down.
    const double processMs = timer.nsecsElapsed() / 1.0e6;
    const QString printed = QString::fromUtf8(child.readAllStandardOutput());
    // From "82.4 ms, 61 pages (reading the operation 9.1 ms, building the report 55.0 ms)" the
    // groups are 82.4, 61, 9.1 and 55.0.
    const QRegularExpressionMatch match =
        QRegularExpression(
            u"([\\d.]+) ms, (\\d+) pages \\(reading the operation ([\\d.]+) ms, building the report ([\\d.]+) ms\\)"_s)
            .match(printed);
    if (!match.hasMatch())
        qFatal("unexpected output: %s", qPrintable(printed));
    // The page count is the second group but the last field, hence the order 1, 3, 4, 2.
    return {processMs, match.captured(1).toDouble(), match.captured(3).toDouble(), match.captured(4).toDouble(),
            match.captured(2).toInt()};
}

}  // namespace

int main(int argc, char *argv[])
{
    // Started before anything else in main, so the time a child reports includes setting up local
    // time and the application object.
    QElapsedTimer sinceStart;
    sinceStart.start();
    prepareLocalTime();  // as the app does at start
    QCoreApplication app(argc, argv);
    // Exactly two arguments select the single run. Any other number falls through to the
    // comparison, where the first argument is taken as the number of rounds.
    if (argc == 3)
        return buildOnce(sinceStart, QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));

    // Text that is not a number converts to 0 and is raised to one round.
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    // TORVEL_BENCH_KEEP=1 keeps the operations and reports to look at; the folder is printed.
    QTemporaryDir dir;
    // Any non-empty value keeps the folder, including 0; the variable has to be unset or empty for
    // the folder to be removed.
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("TORVEL_BENCH_KEEP"));
    if (!dir.autoRemove())
        std::printf("files in %s\n", qPrintable(dir.path()));
    // The position in this array also indexes the input files, the runs and the medians. The last
    // printout divides entry 0 by entry 1, so the heavy size must stay first.
    const struct {
        const char *name;
        double scale;
    } sizes[] = {{"heavy", 1.0}, {"half", 0.5}};
    QStringList inputs;
    for (const auto &size : sizes) {
        inputs << dir.filePath(QString::fromLatin1(size.name) + u".json"_s);
        QFile file(inputs.last());
        // The file object goes out of scope at the end of each pass, which closes it and writes
        // out its buffer before the first child opens the file.
        if (!file.open(QIODevice::WriteOnly) || file.write(operationJson(size.scale)) < 0)
            qFatal("cannot write %s", qPrintable(inputs.last()));
    }
    // The two sizes alternately, round after round, after one untimed run of each.
    QList<QList<Run>> runs(2);
    // Round -1 is the untimed one. With the default of 15 rounds each size runs 16 times, 32 child
    // processes in total. Alternating the sizes spreads a slow phase of the machine over both
    // instead of letting it distort one.
    for (int round = -1; round < rounds; ++round) {
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            // The report name depends on the size alone, so each round overwrites the previous
            // report and a kept folder ends up with one PDF per size.
            const Run run = runChild(inputs[i], dir.filePath(u"report-%1.pdf"_s.arg(i)));
            if (round >= 0)
                runs[i] << run;
        }
    }
    double reportMedian[2] = {};
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        // Pages are collected as doubles so that they go through the same median function as the
        // times; they are printed without decimals.
        QList<double> process, report, read, build, pages;
        for (const Run &run : runs[i]) {
            process << run.processMs;
            report << run.reportMs;
            read << run.readMs;
            build << run.buildMs;
            pages << run.pages;
        }
        // Remembered beyond this pass for the heavy to half ratio after the loop.
        reportMedian[i] = median(report);
        // Each median is taken over its own column, so the printed values may come from different
        // rounds and need not add up.
        std::printf("OperationReportPDF %s operation, %d rounds: median %.1f ms from start to written file "
                    "(goal < 100 ms for the heavy one), %.0f pages; of it reading the operation %.1f ms, building "
                    "the report %.1f ms; whole process with its launch %.1f ms\n",
                    sizes[i].name, rounds, reportMedian[i], median(pages), median(read), median(build), median(process));
    }
    // Medians of 84 ms and 44 ms give 1.91. Start-up and other fixed costs weigh on both sizes and
    // pull the ratio below 2, while a value clearly above 2 points to work that grows faster than
    // the number of rows.
    std::printf("OperationReportPDF heavy / half: %.2f (proportional cost: about 2)\n", reportMedian[0] / reportMedian[1]);
    return 0;
}
