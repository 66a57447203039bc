// Reading one large operation with all its details: how much the conversion into records costs
// on top of parsing the JSON text.

#include "bench_timing.h"
#include "operation_json.h"

#include "clock_helper.h"
#include "report_operation_model.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>

using namespace torvel;
using namespace Qt::StringLiterals;
using bench::day;
using bench::page;
using bench::time;

namespace {

// About 5 MB: 2,000 messages with long texts, 500 registrations, 100 vehicles.
QByteArray largeOperation()
{
    // The sentence has 91 characters, so one message text comes to 2,184, and 2,000 messages carry
    // about 4.4 million characters. These texts make up the bulk of the JSON, so changing the
    // repeat count moves the input size, and the parse time the ratio is measured against, far
    // more than adding a field does.
    const QString text =
        u"Lage unverändert, Brandbekämpfung mit zwei Rohren im Innenangriff, Wasserversorgung steht. "_s.repeated(24);
    QJsonArray messages, personal, engines;
    for (int i = 0; i < 2000; ++i)
        messages << QJsonObject{{"id", u"m%1"_s.arg(i)},
                                {"idparent", "op"},
                                {"torvel_type", i % 4},
                                {"absender", "ELW 1"},
                                {"torvel_receiver", "Leitstelle"},
                                {"torvel_subject", "Lagemeldung"},
                                {"lagemeldung", text},
                                {"datum", day(i)},
                                {"uhrzeit", time(i)}};
    // The vehicle reference wraps at 100, so five registrations point to each vehicle: numbers 7,
    // 107, 207, 307 and 407 all refer to e7.
    for (int i = 0; i < 500; ++i)
        personal << QJsonObject{{"id", u"p%1"_s.arg(i)},
                                {"idparent", "op"},
                                {"idpersonal", u"k%1"_s.arg(i)},
                                {"idpv", u"v%1"_s.arg(i)},
                                {"idgeraet", u"e%1"_s.arg(i % 100)},
                                {"name2", "Anna"},
                                {"name1", u"Berger %1"_s.arg(i)},
                                {"funktion", "Mannschaft"},
                                {"art", "LF"},
                                {"funkrufname", u"HLF %1"_s.arg(i % 100)},
                                {"typ", "HLF 20"},
                                {"vondatum", day(i)},
                                {"vonuhrzeit", "14:07"},
                                {"bisdatum", day(i)},
                                {"bisuhrzeit", "16:30"},
                                {"dauer", "2:23"},
                                {"torvel_certificate_required", 1},
                                {"torvel_fulltime", 0},
                                {"torvel_operation_fulltime", 0},
                                {"torvel_certificate_at", QJsonValue()}};
    // The ids e0 to e99 are the values the registrations above carry in idgeraet. The vehicle's
    // own idgeraet is a different value (g0 to g99), so keep this loop's count equal to the
    // modulus used there, or some registrations would refer to a vehicle that is not in the
    // operation.
    for (int i = 0; i < 100; ++i)
        engines << QJsonObject{{"id", u"e%1"_s.arg(i)},
                               {"idparent", "op"},
                               {"idgeraet", u"g%1"_s.arg(i)},
                               {"art", "LF"},
                               {"typ", "HLF 20"},
                               {"funkrufname", u"HLF %1"_s.arg(i)},
                               {"status3date", day(i)},
                               {"status3time", "14:10"},
                               {"status4date", day(i)},
                               {"status4time", "14:18"},
                               {"status1date", day(i)},
                               {"status1time", "16:00"},
                               {"status2date", day(i)},
                               {"status2time", "16:20"},
                               {"einsatzdauer", "2:10"},
                               {"besatzung", "9"}};
    // Lists without rows are still present as wrapped empty arrays, so the conversion meets all
    // eight list keys. The object has 20 keys at its top level.
    const QJsonObject operation{{"id", "op"},
                                {"ebeginndate", day(0)},
                                {"ebeginntime", "14:07"},
                                {"eendedate", day(0)},
                                {"eendetime", "18:00"},
                                {"leiststelleeinsatznummerjahr", 2026},
                                {"leiststelleeinsatznummer", 123},
                                {"meldung", "Feuer im Dachstuhl"},
                                {"aaoalarmstichwort", "Brand Dachstuhl"},
                                {"aaoalarmkuerzel", "B3"},
                                {"einsatzart", "Hauptbericht"},
                                {"einsatztyp", "Einsatz"},
                                {"$engines", page(engines)},
                                {"$addresses", page({})},
                                {"$documents", page({})},
                                {"$externals", page({})},
                                {"$materials", page({})},
                                {"$messages", page(messages)},
                                {"$strips", page({})},
                                {"$personal", page(personal)}};
    // Compact output has no indentation or line breaks, which would otherwise add bytes that the
    // parser has to skip and the conversion never sees.
    return QJsonDocument(operation).toJson(QJsonDocument::Compact);
}

}  // namespace

int main(int argc, char *argv[])
{
    prepareLocalTime();  // as the app does at start
    QCoreApplication app(argc, argv);
    // Rounds of the comparison: conversion and parsing alternately, one ratio a round; the first argument
    // sets another number (a few for a profiler run).
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 21;
    const QByteArray bytes = largeOperation();
    // Parsed once ahead of the rounds, so the conversion side starts from finished JSON objects
    // and its time contains no parsing. The bare side parses the same bytes anew each time.
    const QJsonObject parsed = QJsonDocument::fromJson(bytes).object();

    // Both sides add to this sum and it is printed at the end, so the compiler cannot drop the
    // measured work as unused. A parse adds 20, the number of top-level keys; a conversion that
    // keeps all rows adds 2,000 + 500 + 100 = 2,600.
    qsizetype checksum = 0;
    // The application's side is the conversion, the bare side the parsing; a round's figure is
    // (parse + conversion) / parse.
    const Comparison comparison = compareInterleaved(
        rounds,
        [&] {
            // The record is local to the lambda, so its destruction belongs to the measured call,
            // just as the parsing side also frees its document before returning.
            const ReportOperation operation = ReportOperation::fromJson(parsed);
            checksum += operation.messages.size() + operation.personal.size() + operation.engines.size();
        },
        [&] { checksum += QJsonDocument::fromJson(bytes).object().size(); },
        [](double convertMs, double parseMs) { return (parseMs + convertMs) / parseMs; });
    // With a parse of 20 ms and a conversion of 15 ms a round gives (20 + 15) / 20 = 1.75; the
    // goal of 2.0 is reached exactly when converting takes as long as parsing. The printed ratio
    // is formed per round, so it need not equal the one computed from the two printed medians.
    // Megabytes are counted as 1,000,000 bytes.
    std::printf("ReportOperation.fromJson: %.1f MB JSON, %d rounds: median parse %.1f ms, median conversion %.1f ms, "
                "median (parse + conversion) / parse = %.2f (goal <= 2.0) [%lld]\n",
                bytes.size() / 1.0e6, rounds, comparison.bareMs, comparison.appMs, comparison.ratio,
                static_cast<long long>(checksum));
    return 0;
}
