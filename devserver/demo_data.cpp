// The demo brigade "Freiwillige Feuerwehr Altenbrück": master data, persons and operations in
// every state, each with its vehicles, crews, parties, organisations, materials, messages,
// alarm loops, documents, files and report, and a few recent ones with notes. Dates are
// relative to the moment of seeding; a fixed random seed makes everything else the same on
// every start.

#include "demo_data.h"

#include "dev_server.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>
#include <optional>

namespace devserver {

namespace {

using Moment = std::optional<QDateTime>;

// These name constants are file-wide so that records and generated texts agree. They are plain
// text and appear in JSON fields, in message texts and in the PDFs.
const QString kTown = QStringLiteral("Altenbrück");
const QString kZip = QStringLiteral("29451");
// Compared with the radio names of the vehicles to pick out the standby, which gets different
// crews, times and messages. The spelling must match both the kEngines row and the vehicle lists
// in kOperations. The same word also serves as the function of everyone registered there.
const QString kStandby = QStringLiteral("Bereitschaft");
// Also a radio name from kEngines that switches behaviour: this entry departs at the very
// beginning of the operation, has no arrival time and names its crew differently from an ordinary
// vehicle.
const QString kCentre = QStringLiteral("FL QX_");
const QString kStaffMail = QStringLiteral("stab@feuerwehr-altenbrueck.de");
// Every random choice comes from one generator started with this value. Adding, removing or
// reordering a single draw shifts all the draws after it, and with them the crews, times and
// numbers of the later operations.
constexpr quint32 kRandomSeed = 112;

// The tables below hold plain char pointers in UTF-8. Decoding them here keeps umlauts intact,
// which a Latin-1 conversion would not.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Empty parts are dropped, so an empty table cell yields an empty list and not a list with one
// empty string. Loops over the result then simply do nothing, as for an alarm keyword without
// materials.
QStringList parts(const char *utf8)
{
    return text(utf8).split(u'|', Qt::SkipEmptyParts);
}

// ---- value forms ---------------------------------------------------------------------------

QString databaseDate(const QDateTime &at)
{
    // The calendar day is taken as it stands in local time and not converted to UTC first, so half
    // past eleven at night stays on its own day despite the "Z".
    return at.date().toString(u"yyyy-MM-dd") + QStringLiteral("T00:00:00.000Z");
}

// Seconds are cut, not rounded: 07:42:59 becomes "07:42". Records that differ by seconds alone
// therefore show the same time, and their ids carry the order.
QString databaseTime(const QDateTime &at)
{
    return at.time().toString(u"HH:mm");
}

// Local wall time with a literal "Z", as the brigade's server keeps date-times.
QString databaseDateTime(const QDateTime &at)
{
    // The milliseconds are fixed at zero, so two moments within the same second give the same
    // text.
    return at.toString(u"yyyy-MM-dd'T'HH:mm:ss") + QStringLiteral(".000Z");
}

// Hours are written without padding and minutes with two digits: 45 minutes give "0:45", 65 give
// "1:05" and 480 give "8:00". The first moment must not lie after the second, since a negative
// span has no sensible form here.
QString duration(const QDateTime &from, const QDateTime &to)
{
    // Whole minutes of the elapsed time; leftover seconds are dropped.
    const qint64 minutes = from.secsTo(to) / 60;
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// A date-time split into a date key and a time key; both null when absent.
void insertSplit(QJsonObject &record, const QString &dateKey, const QString &timeKey, const Moment &at)
{
    // Both keys are inserted in either case, so a reader finds them with null and does not have to
    // tell a missing key from an unknown time.
    record.insert(dateKey, at ? QJsonValue(databaseDate(*at)) : QJsonValue());
    record.insert(timeKey, at ? QJsonValue(databaseTime(*at)) : QJsonValue());
}

// For references to other records: no reference is stored as JSON null and not as an empty id.
QJsonValue textOrNull(const QString &value)
{
    return value.isEmpty() ? QJsonValue() : QJsonValue(value);
}

// JSON has no binary type, so file contents travel as an array of numbers from 0 to 255. The cast
// to an unsigned byte matters because char may be signed: the first byte of a PNG, 0x89, must come
// out as 137 and not as -119.
QJsonArray byteValues(const QByteArray &bytes)
{
    QJsonArray values;
    for (char byte : bytes)
        values.append(int(quint8(byte)));
    return values;
}

// ---- small files ---------------------------------------------------------------------------

quint32 crc32(const QByteArray &data)
{
    // The register starts with all bits set and is inverted at the end. The PNG format asks for
    // both, and a reader would reject the chunks if either were left out.
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : data) {
        crc ^= quint8(byte);
        // One step per bit, lowest bit first. Subtracting the lowest bit from zero gives a mask of
        // all ones or all zeros, so the constant is mixed in exactly when the bit shifted out was
        // 1, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its lengths, sizes and checksums with the highest byte first, whatever the machine
// uses: 32 becomes the bytes 0, 0, 0, 32.
QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// The length counts the data alone, while the checksum covers type and data but not the length. An
// empty chunk such as the closing one still carries its four type bytes and a checksum over them.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    return bigEndian(quint32(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A site sketch of 32 x 24 pixels: a house outline with a red marker in it.
QByteArray siteSketchPng()
{
    // The picture is built as raw rows first: one filter byte and 32 pixels of three bytes make 97
    // bytes a row, 2328 for the 24 rows. Width and height here must agree with the header written
    // below, or a decoder would cut the rows in the wrong places.
    constexpr int width = 32;
    constexpr int height = 24;
    QByteArray raw;
    for (int y = 0; y < height; ++y) {
        raw += char(0);  // filter: none
        for (int x = 0; x < width; ++x) {
            // How far the two roof slopes have moved from the middle. It grows by two for each
            // row, from 0 in row 2 to 12 in row 8.
            const int reach = (y - 2) * 2;
            // Two pixels on each side make the slope. In row 2 they are columns 14 to 17 and form
            // the ridge; in row 8 they are 2, 3, 28 and 29, which meets the wall starting one row
            // below at columns 3 and 28.
            const bool roof = y >= 2 && y < 9 && (x == 14 - reach || x == 15 - reach || x == 16 + reach || x == 17 + reach);
            // The last group of conditions keeps just the border of the rectangle, so the inside
            // of the house stays white.
            const bool wall = y >= 9 && y <= 21 && x >= 3 && x <= 28 && (y == 9 || y == 21 || x == 3 || x == 28);
            const bool marker = y >= 13 && y <= 17 && x >= 17 && x <= 21;
            // The marker is asked for first and would win over the outline. With its present
            // place, columns 17 to 21 and rows 13 to 17, it lies wholly inside the walls.
            const QByteArray pixel = marker           ? QByteArray("\xd3\x1f\x1f", 3)
                                     : (roof || wall) ? QByteArray("\x30\x30\x30", 3)
                                                      : QByteArray("\xff\xff\xff", 3);
            raw += pixel;
        }
    }
    // Together with the five bytes below this makes the 13 bytes the header chunk has to have.
    QByteArray header = bigEndian(width) + bigEndian(height);
    // The explicit length is needed because the text contains zero bytes; without it the array
    // would end after the second byte.
    header += QByteArray("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
    // The order is fixed by the format: signature, header, pixel data, end.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
           + pngChunk("IDAT", qCompress(raw, 9).mid(4))  // the zlib stream without Qt's length prefix
           + pngChunk("IEND", {});
}

// The words of the text in lines of at most the width (longer words get a line of their own).
QStringList wrapped(const QString &text, qsizetype width)
{
    // Lines are filled greedily. With width 10, "ab cdefghi j" gives "ab cdefghi", which is
    // exactly ten characters, and then "j". Runs of spaces count as one, and a text without words
    // gives no lines at all.
    QStringList lines;
    QString line;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The extra 1 is the space that would join the word to the line. Asking for a non-empty
        // line first prevents an empty line from being written ahead of a word longer than the
        // width.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The loop stores a line when the next word no longer fits, so the last one is still pending
    // here.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// A one-page PDF with the lines in Helvetica (Latin-1 text).
QByteArray reportPdf(const QStringList &lines)
{
    // The text starts near the top left of the page, and each line moves down by 15 units. There
    // is no page break: about 52 lines fit below the starting height of 790, and long lines have
    // to be wrapped by the caller, as wrapped() does for the running texts.
    QByteArray content = "BT\n/F1 11 Tf\n15 TL\n50 790 Td\n";
    for (const QString &line : lines) {
        // One byte per character is what the font's encoding expects, and for the German umlauts
        // Latin-1 and that encoding agree. Characters outside Latin-1 cannot be shown.
        QByteArray latin = line.toLatin1();
        // Parentheses delimit a PDF string, so those in the text are escaped. The backslash has to
        // be handled first: done last, it would also double the backslashes just put in front of
        // the parentheses.
        latin.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
        content += '(' + latin + ") Tj T*\n";
    }
    content += "ET";
    // The position in this list is the object number: the first entry is object 1. References such
    // as "2 0 R" are written by hand, so inserting or moving an entry means changing them. The
    // stream length counts the content alone, without the line break ahead of "endstream".
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >>"
        " /Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    // The byte position at which each object begins, noted just before it is appended. The table
    // below needs these positions exactly, so nothing may be inserted into the file ahead of them
    // afterwards.
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    // Taken before the table is appended, since the end of the file has to point to the beginning
    // of the table.
    const qsizetype xref = pdf.size();
    // The count is one higher than the number of objects because entry 0, the head of the free
    // list, is part of the table: 6 for the five objects.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes long, as readers jump to it by calculation: ten digits,
    // a space, five digits, a space, the letter, a space and the line break. The space before the
    // line break is therefore needed.
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// ---- master data ---------------------------------------------------------------------------

struct MasterEngine {
    // Written as "idgeraet" into the vehicle records of operations, which is how these point back
    // to the master vehicle.
    const char *id;
    // The key by which kOperations and kUnreportedVehicles name a vehicle; it has to be unique,
    // since the lookup takes the first match.
    const char *radioName;  // "funkrufname"
    const char *designation;
    const char *kind;
    const char *type;
    const char *plate;
    // Stored in the master record alone. Neither the lookup nor the crew planning asks for it, so
    // a vehicle marked false could still be listed in an operation.
    bool serviceable;
    // The seats include the leader and both limits can be reached. The minimum must not exceed the
    // maximum, because the difference plus one is the bound of a random draw.
    int crewMin;
    int crewMax;
};

const MasterEngine kEngines[] = {
    {"fzg-01", "ELW 1", "Einsatzleitwagen 1", "Führungsfahrzeug", "ELW 1", "ALB-FW 101", true, 2, 3},
    {"fzg-02", "KdoW", "Kommandowagen", "Führungsfahrzeug", "KdoW", "ALB-FW 100", true, 1, 2},
    {"fzg-03", "HLF 20/1", "Hilfeleistungslöschgruppenfahrzeug 20", "Löschfahrzeug", "HLF 20", "ALB-FW 201", true, 6, 9},
    {"fzg-04", "HLF 20/2", "Hilfeleistungslöschgruppenfahrzeug 20", "Löschfahrzeug", "HLF 20", "ALB-FW 202", true, 6, 9},
    {"fzg-05", "LF 10", "Löschgruppenfahrzeug 10", "Löschfahrzeug", "LF 10", "ALB-FW 203", true, 6, 9},
    {"fzg-06", "TLF 4000", "Tanklöschfahrzeug 4000", "Löschfahrzeug", "TLF 4000", "ALB-FW 204", true, 2, 3},
    {"fzg-07", "DLK 23/12", "Drehleiter mit Korb 23/12", "Hubrettungsfahrzeug", "DLK 23/12", "ALB-FW 301", true, 2, 3},
    {"fzg-08", "RW", "Rüstwagen", "Rüstfahrzeug", "RW", "ALB-FW 401", true, 2, 3},
    {"fzg-09", "GW-L2", "Gerätewagen Logistik 2", "Logistikfahrzeug", "GW-L2", "ALB-FW 501", true, 2, 3},
    {"fzg-10", "MTW", "Mannschaftstransportwagen", "Transportfahrzeug", "MTW", "ALB-FW 601", true, 3, 6},
    {"fzg-11", "TSF-W", "Tragkraftspritzenfahrzeug Wasser", "Löschfahrzeug", "TSF-W", "ALB-FW 205", false, 3, 6},
    {"fzg-12", "MZB", "Mehrzweckboot", "Wasserfahrzeug", "MZB", "", false, 2, 3},
    {"fzg-13", "Bereitschaft", "Bereitschaft im Gerätehaus", "Bereitschaft", "", "", true, 2, 4},
    {"fzg-14", "FL QX_", "Feuerwehreinsatzzentrale", "Führungsstelle", "FEZ", "", true, 3, 4},
};

// The search aborts the program on an unknown name, so a typing error in a table shows at once
// when the demo is seeded and not as a record with a gap. The reference is to the static table,
// which is why a pointer to it can be kept for as long as the program runs.
const MasterEngine &engineNamed(const QString &radioName)
{
    for (const MasterEngine &engine : kEngines) {
        if (text(engine.radioName) == radioName)
            return engine;
    }
    qFatal("demo data: no vehicle named %s", qPrintable(radioName));
}

// How a master material's "kostenproeinheit" is stored: the brigade's server holds numbers,
// decimal texts and no value side by side.
enum class Cost { number, text, none };

// A row serves twice: as a master record, and as the source from which the materials used at an
// operation copy their names and units.
struct MasterMaterial {
    // Also part of the master record's id ("mat-1001"), and the number by which the alarm keywords
    // refer to the material.
    int number;           // "idnummer"
    const char *number1;  // "idnummer1"
    const char *name;
    const char *group;
    const char *description;
    const char *unit;
    // Ignored when the cost form is "none": the row keeps its amount, but the record gets null.
    double costPerUnit;
    Cost cost;
    bool material;  // false: a service, not offered as material
};

const MasterMaterial kMaterials[] = {
    {1001, "V-01", "Ölbindemittel Typ III", "Verbrauchsmaterial", "Granulat, 20-l-Sack", "Sack", 18.5, Cost::number, true},
    {1002, "L-02", "Schaummittel AFFF 3 %", "Löschmittel", "Mehrbereichsschaummittel", "Liter", 4.2, Cost::number, true},
    {1003, "A-01", "Atemschutzfilter ABEK", "Atemschutz", "Kombinationsfilter für Vollmasken", "Stück", 32.9, Cost::text, true},
    {1004, "S-01", "Einwegschutzanzug Typ 5/6", "Schutzkleidung", "", "Stück", 9.75, Cost::number, true},
    {1005, "V-02", "Absperrband rot/weiß", "Verbrauchsmaterial", "500 m je Rolle", "Rolle", 6.3, Cost::number, true},
    {1006, "U-01", "Ölsperre 3 m", "Umweltschutz", "schwimmfähig, für stehende Gewässer", "Stück", 145.0, Cost::none, true},
    {1007, "G-01", "Sägekette 3/8\"", "Gerät", "für Motorsäge 45 cm", "Stück", 27.4, Cost::number, true},
    {1008, "L-01", "Löschpulver ABC", "Löschmittel", "", "kg", 3.1, Cost::text, true},
    {1009, "H-01", "Sandsack gefüllt", "Hochwasserschutz", "ca. 15 kg", "Stück", 0.85, Cost::number, true},
    {1010, "H-02", "Desinfektionsmittel", "Hygiene", "Flächendesinfektion", "Liter", 7.6, Cost::none, true},
    {2001, "D-01", "Schlauchpflege B-Schlauch", "Dienstleistung", "Waschen, Prüfen, Trocknen", "Stück", 12.0, Cost::number, false},
};

// The three forms side by side: 4.2 stays the number 4.2, 32.9 stored as text becomes "32.90" with
// two decimals, and a row without a value gives null even though the table holds an amount.
QJsonValue costValue(const MasterMaterial &material)
{
    switch (material.cost) {
    case Cost::number:
        return material.costPerUnit;
    case Cost::text:
        return QString::number(material.costPerUnit, 'f', 2);
    case Cost::none:
        break;
    }
    return QJsonValue::Null;
}

// Aborts on an unknown number, as the vehicle lookup does. An entry whose number cannot be read
// arrives here as 0 and ends the same way, because no row has that number.
const MasterMaterial &materialNumbered(int number)
{
    for (const MasterMaterial &material : kMaterials) {
        if (material.number == number)
            return material;
    }
    qFatal("demo data: no material %d", number);
}

// Alarm keywords and what an operation of each kind brings: parties, organisations and
// materials, the alarm loops, the situation report and the hand-over note.
struct Subcase {
    // The key used by kOperations. Its text has effects of its own: operations whose abbreviation
    // begins with "B" get a site sketch, and "B BMA" adds a message to the operator of the alarm
    // system.
    const char *abbreviation;   // "kuerzel"
    const char *keyword;        // "stichwort"
    const char *operationType;  // "einsatztyp" of its operations
    // Matched by text against the kind in kParties. A kind without rows would give an operation
    // without parties, with no abort as there is for an unknown keyword.
    const char *parties;        // kind of parties (kParties)
    // The most important organisation belongs first: an operation takes a random number of entries
    // from the front, so the first one is present whenever there are any. An empty last field, as
    // after "NEF 1/82-1|", is allowed.
    const char *organisations;  // "organisation|contact|addition" entries, separated by ";"
    // The amount may have decimals and uses a point, as in "1010:0.5" for half a litre of material
    // 1010.
    const char *materials;      // "number:amount" entries, separated by "|"
    // Each name should also be in kLoops, from which its description is taken.
    const char *loops;          // alarm loops, separated by "|"
    // Sent as the situation report in the short message log and repeated in the leader's text
    // note, where an operation has one.
    const char *situation;
};

// The order gives the records their ids, "sc-01" onwards, so new keywords are best appended.
const Subcase kSubcases[] = {
    {"B1", "Kleinbrand", "Brandeinsatz", "sonst", "Polizei|PK Lindner|Polizeirevier Altenbrück", "1008:6", "21-02 Löschzug Mitte",
     "Kleinbrand mit einem C-Rohr abgelöscht, Nachkontrolle mit Wärmebildkamera."},
    {"B2", "Brand Wohnung", "Brandeinsatz",
     "brand", "Polizei|PHK Krüger|Polizeirevier Altenbrück;Rettungsdienst|RTW 1/83-1|DRK Kreisverband;Stadtwerke|Bereitschaftsdienst|Strom und Gas",
     "1002:20|1005:1", "21-01 Vollalarm|21-05 Drehleiter",
     "Ein Trupp unter Atemschutz mit C-Rohr im Innenangriff, Wohnung rauchfrei, Brand aus."},
    {"B3", "Brand Gebäude", "Brandeinsatz", "brand",
     "Polizei|PHK Krüger|Polizeirevier Altenbrück;Rettungsdienst|RTW 1/83-1|DRK Kreisverband;Notarzt|NEF 1/82-1|",
     "1002:40|1005:2|1003:2", "21-01 Vollalarm|21-05 Drehleiter",
     "Zwei Trupps unter Atemschutz im Innenangriff, Riegelstellung über die Drehleiter, Feuer unter Kontrolle."},
    {"B4", "Großbrand", "Brandeinsatz",
     "brand", "Polizei|EPHK Roth|Polizeiinspektion;Rettungsdienst|RTW 1/83-2|DRK Kreisverband;Technisches Hilfswerk|Zugführer Arndt|OV Altenbrück",
     "1002:120|1005:3", "21-01 Vollalarm|21-05 Drehleiter|21-07 Rüstzug",
     "Scheune in Vollbrand, Brandbekämpfung im Außenangriff mit drei B-Rohren, Wasserversorgung über lange Wegstrecke."},
    {"B BMA", "Brandmeldeanlage", "Fehlalarm", "bma", "", "", "21-02 Löschzug Mitte",
     "Auslösender Melder erkundet, kein Feuer, Anlage zurückgestellt und an den Betreiber übergeben."},
    {"TH1", "Hilfeleistung klein", "Technische Hilfeleistung", "sonst", "", "", "21-03 Löschgruppe Nord",
     "Person befreit, unverletzt an den Hausmeister übergeben."},
    {"TH2", "Verkehrsunfall", "Technische Hilfeleistung",
     "vu", "Polizei|POK Lindner|Verkehrsunfalldienst;Rettungsdienst|RTW 1/83-2|DRK Kreisverband;Abschleppdienst|Herr Kaiser|Abschleppdienst Kaiser",
     "1001:2|1005:1|1010:0.5", "21-07 Rüstzug",
     "Einsatzstelle abgesichert, Brandschutz sichergestellt, auslaufende Betriebsstoffe abgestreut."},
    {"TH3", "Verkehrsunfall eingeklemmte Person", "Technische Hilfeleistung", "vu",
     "Polizei|POK Lindner|Verkehrsunfalldienst;Rettungsdienst|RTW 1/83-1|DRK Kreisverband;Notarzt|NEF "
     "1/82-1|;Abschleppdienst|Herr Kaiser|Abschleppdienst Kaiser",
     "1001:3|1005:1|1010:1", "21-01 Vollalarm|21-07 Rüstzug",
     "Eingeklemmte Person über eine große Seitenöffnung patientengerecht befreit und an den Rettungsdienst übergeben."},
    {"TH Öl", "Ölspur", "Technische Hilfeleistung", "oel",
     "Polizei|PK Lindner|Polizeirevier Altenbrück;Straßenmeisterei|Herr Vogt|Straßenmeisterei Altenbrück;Untere "
     "Wasserbehörde|Frau Reimann|Landkreis",
     "1001:6|1005:2", "21-03 Löschgruppe Nord", "Ölspur mit Bindemittel abgestreut, Fahrbahn mit Warnschildern gesichert."},
    {"TH Wasser", "Wasser im Gebäude", "Technische Hilfeleistung", "sonst", "Stadtwerke|Bereitschaftsdienst|Wasser", "1009:25",
     "21-03 Löschgruppe Nord", "Hauptwasserhahn geschlossen, Keller mit Tauchpumpe und Wassersauger geleert."},
    {"TH Tier", "Tier in Notlage", "Technische Hilfeleistung", "sonst", "", "", "21-05 Drehleiter",
     "Tier mit der Drehleiter gerettet und dem Besitzer übergeben."},
    {"TH Baum", "Baum auf Straße", "Technische Hilfeleistung", "sonst",
     "Ordnungsamt|Frau Seidel|Bereitschaft Ordnungsamt;Straßenmeisterei|Herr Vogt|Straßenmeisterei Altenbrück", "1007:1|1005:2",
     "21-03 Löschgruppe Nord", "Baum mit der Motorsäge zerkleinert und von der Fahrbahn geräumt, Straße wieder frei."},
    {"ABC1", "Gefahrstoffaustritt klein", "ABC-Einsatz", "sonst",
     "Untere Wasserbehörde|Frau Reimann|Landkreis;Rettungsdienst|RTW 1/83-1|DRK Kreisverband", "1004:6|1003:2|1010:2.5",
     "21-01 Vollalarm|21-07 Rüstzug", "Leck mit Dichtkissen abgedichtet, ausgelaufene Säure gebunden, Dekontamination der Trupps."},
    {"TH Tür", "Türöffnung akut", "Technische Hilfeleistung", "sonst", "Rettungsdienst|RTW 1/83-2|DRK Kreisverband", "",
     "21-02 Löschzug Mitte", "Tür mit Spezialwerkzeug geöffnet, Rettungsdienst übernimmt die Patientin."},
};

// As with the vehicles, an unknown abbreviation aborts, and the reference stays valid because the
// table is static. Staff operations have no abbreviation and must not be looked up here.
const Subcase &subcaseAbbreviated(const QString &abbreviation)
{
    for (const Subcase &subcase : kSubcases) {
        if (text(subcase.abbreviation) == abbreviation)
            return subcase;
    }
    qFatal("demo data: no alarm keyword %s", qPrintable(abbreviation));
}

struct AlarmLoop {
    const char *name;
    const char *description;
};

// The last two loops are named by no alarm keyword. alarmLoops() adds them, one for operations
// with the standby and one for staff operations.
const AlarmLoop kLoops[] = {
    {"21-01 Vollalarm", "Alle Einheiten der Feuerwehr Altenbrück"},
    {"21-02 Löschzug Mitte", "Löschzug Mitte, Gerätehaus Marktplatz"},
    {"21-03 Löschgruppe Nord", "Löschgruppe Nord, Gerätehaus Eichholz"},
    {"21-05 Drehleiter", "Maschinisten und Korbbesatzung Drehleiter"},
    {"21-07 Rüstzug", "Rüstzug mit RW und GW-L2"},
    {"21-20 Bereitschaft", "Bereitschaft im Gerätehaus Mitte"},
    {"21-90 Führungsstab", "Mitglieder des Führungsstabs"},
};

// An unknown loop gives an empty description and does not abort, unlike the other lookups.
QString loopDescription(const QString &name)
{
    for (const AlarmLoop &loop : kLoops) {
        if (text(loop.name) == name)
            return text(loop.description);
    }
    return {};
}

// Parties by kind; an empty street means the operation's own address.
struct Party {
    // Has to equal the parties field of an alarm keyword. Several rows may share a kind, and their
    // order counts: the first is written for each operation of that kind, while later ones may be
    // left out as long as no report is written.
    const char *kind;
    const char *salutation;
    const char *title;
    // Holds a first name for persons, but the name of the company or authority for the others.
    const char *name2;
    const char *name1;
    const char *street;
    const char *houseNumber;
    const char *remark;
    // Each letter is searched for on its own, so their order does not matter, and one party can
    // hold several roles.
    const char *flags;  // g: injured party, e: owner, k: cost bearer, v: causer
};

const Party kParties[] = {
    {"brand", "Frau", "", "Elke", "Sommer", "", "", "Mieterin der Brandwohnung", "g"},
    {"brand", "", "", "Wohnungsbau Altenbrück eG", "Hausverwaltung", "Marktplatz", "3", "", "ek"},
    {"vu", "Herr", "", "Kai", "Brandt", "Eichenweg", "14", "Fahrer PKW 1", "vk"},
    {"vu", "Frau", "Dr.", "Ines", "Kern", "Birkenallee", "2", "Fahrerin PKW 2, leicht verletzt", "g"},
    {"oel", "", "", "Spedition Hanke GmbH", "Fuhrparkleitung", "Gewerbering", "30", "LKW ALB-HK 220", "vk"},
    {"oel", "", "", "Stadt Altenbrück", "Tiefbauamt", "Rathausplatz", "1", "Straßenbaulastträger", "eg"},
    {"bma", "", "", "Betreiber der Anlage", "Technischer Dienst", "", "", "Fehlalarm, kostenpflichtig", "vek"},
    {"sonst", "Herr", "", "Werner", "Pohl", "", "", "Grundstückseigentümer, Schaden selbst verursacht", "gvek"},
};

struct Person {
    const char *first;  // "name2"
    const char *last;   // "name1"
    const char *department;
    // Decides who is preferred for the first seat of a vehicle and who for the other seats. It is
    // a preference, not a condition: when the preferred kind has run out, someone of the other
    // kind is taken.
    bool leader;    // leads a vehicle or an operation
    // Has several effects: a second department, a web access flag in the person's record, no
    // employer certificate, and possibly the marking as full-time duty in a registration.
    bool fullTime;  // also in "Hauptamtliche Wache"
};

// The active members outnumber the seats of the running fire, so that some of them are left to
// register on it.
const Person kPersons[] = {
    {"Anna", "Berger", "Abteilung Mitte", true, true},        {"Thomas", "Müller", "Abteilung Mitte", true, false},
    {"Stefan", "Schmidt", "Abteilung Mitte", true, true},     {"Michael", "Fischer", "Abteilung Nord", true, false},
    {"Katrin", "Weber", "Abteilung Nord", true, false},       {"Frieda", "Wagner", "Abteilung Süd", true, false},
    {"Jan", "Meyer", "Abteilung Mitte", false, false},        {"Lukas", "Wagner", "Abteilung Süd", false, false},
    {"Paul", "Schneider", "Abteilung Mitte", false, false},   {"Markus", "Becker", "Abteilung Nord", false, true},
    {"Sabine", "Hoffmann", "Abteilung Süd", false, false},    {"Tobias", "Schulz", "Abteilung Mitte", false, false},
    {"Daniel", "Koch", "Abteilung Nord", false, false},       {"Julia", "Richter", "Abteilung Süd", false, true},
    {"Florian", "Klein", "Abteilung Mitte", false, false},    {"Sebastian", "Wolf", "Abteilung Nord", false, false},
    {"Christian", "Schröder", "Abteilung Süd", false, false}, {"Maximilian", "Neumann", "Abteilung Mitte", false, false},
    {"Lea", "Schwarz", "Abteilung Nord", false, false},       {"Jonas", "Zimmermann", "Abteilung Süd", false, false},
    {"Niklas", "Braun", "Abteilung Mitte", false, false},     {"Sarah", "Krüger", "Abteilung Nord", false, false},
    {"Matthias", "Hofmann", "Abteilung Süd", false, false},   {"Andreas", "Hartmann", "Abteilung Mitte", false, false},
    {"Kevin", "Lange", "Abteilung Nord", false, false},       {"Melanie", "Schmitt", "Abteilung Süd", false, false},
    {"Dennis", "Werner", "Abteilung Mitte", false, true},     {"Leon", "Krause", "Jugendfeuerwehr", false, false},
    {"Mia", "Lehmann", "Jugendfeuerwehr", false, false},      {"Finn", "Köhler", "Jugendfeuerwehr", false, false},
    {"Felix", "Roth", "Abteilung Mitte", true, false},        {"Nina", "Vogel", "Abteilung Nord", false, false},
    {"Laura", "Frank", "Abteilung Süd", false, false},        {"Moritz", "Baumann", "Abteilung Mitte", false, false},
    {"Hannah", "Graf", "Abteilung Nord", false, false},       {"Tim", "Ludwig", "Abteilung Süd", false, false},
};

// Added as a second membership for full-time members, after the department from the table.
const QString kFullTimeDepartment = QStringLiteral("Hauptamtliche Wache");
// Members of this department are kept out of all crews. The comparison is by text, so the spelling
// must be the one used in kPersons.
const QString kYouthDepartment = QStringLiteral("Jugendfeuerwehr");

// Counted from the position in kPersons: index 0 gives "pv-001", index 35 gives "pv-036". A person
// inserted in the middle would change the ids of all those after it.
QString personId(qsizetype index)
{
    return QStringLiteral("pv-%1").arg(index + 1, 3, 10, QLatin1Char('0'));
}

// The number that links departments, keys and registrations to a person, again taken from the
// position: index 4 has "1005".
QString personnelKey(qsizetype index)
{
    return QString::number(1001 + index);
}

// Every fifth person keeps a replaced key besides the current one.
int transponderCount(qsizetype index)
{
    // The fifth person has index 4, hence the remainder 4 and not 0.
    return index % 5 == 4 ? 2 : 1;
}

// Ten digits a demo user can type: "0004", the key's number (1 or 2), "0" and the personnel
// key; the first person's key is "0004101001", the fifth person's keys are "0004101005" and
// "0004201005".
QString transponderNumber(qsizetype index, int key)
{
    // Multiplying by 100000 leaves five places for the personnel key: key 2 of index 4 is 200000 +
    // 1005, which gives "201005" after the prefix. The zero between them stays as long as
    // personnel keys have four digits.
    return QStringLiteral("0004%1").arg(key * 100000 + personnelKey(index).toInt());
}

// The person as "personal-departments" and "personal-keys" nest it under "personal".
QJsonObject personRecord(qsizetype index)
{
    const Person &person = kPersons[index];
    return QJsonObject{{"id", personId(index)},
                       {"idpersonal", personnelKey(index)},
                       {"name2", text(person.first)},
                       {"name1", text(person.last)},
                       {"ignorewebaccess", person.fullTime ? 1 : 0}};
}

// ---- operations ----------------------------------------------------------------------------

// How long the operation of today (daysAgo 0) has been running when the demo is seeded.
constexpr int kRunningMinutes = 165;

// One row is the plan of a whole operation. Times, crews and messages are worked out from it
// during seeding, partly by random draws.
struct Operation {
    // A digit from "0" to "5" that is compared as a number: from 2 on there is a report with
    // documents, from 3 on it is signed by the reviewer, and from 4 on the personnel accounting
    // counts as closed.
    const char *state;    // "torvel_status"
    // Staff operations have no alarm keyword and therefore no parties and no report; their
    // messages come from kStaffMessages.
    bool staff;           // a staff operation ("torvel_taskforce" "1")
    int daysAgo;          // 0: began kRunningMinutes before seeding, with its radio log (kFireLog)
    // Ignored when daysAgo is 0, since the beginning is then calculated back from the moment of
    // seeding.
    const char *begin;    // "HH:mm"
    // With 0 the operation has no end, which leaves its end times null and its duration empty.
    int minutes;          // length; 0: still running
    const char *subcase;  // alarm abbreviation; empty for staff operations
    const char *street;
    const char *houseNumber;
    const char *district;    // "eoortsteil"
    const char *object;      // "objektname"; the topic of a staff operation
    const char *alarm;       // "meldung"; a staff operation's is made from its date
    const char *reportedBy;  // "meldungdurch"
    // At least one name is required, and it should be neither the standby nor a name missing from
    // kEngines. The first vehicle speaks for the operation in the message log, and its first seat
    // provides the operation's leader.
    const char *vehicles;    // radio call names, separated by "|"
    // Also the body of the report PDF once the state is 2 or higher, so such rows need a text.
    const char *report;      // "bemerkung"
};

// "Tier in Notlage" (index 5): report, leader and every vehicle back, ready to be finished.
constexpr int kReadyToFinish = 5;

// The fire alarm at the hospital (index 13), in review: its report was closed without the
// user's signature, the other reports in review carry it.
constexpr int kUnsignedReport = 13;

// The bakery fire (index 15), in the accounting: its first full-time member on a vehicle is
// already on full-time duty, the others are left to be marked, and the first certificate asked
// for was issued ahead of the closing.
constexpr int kAccountingExample = 15;

// A row's position is its identity: the first is "einsatz-01" with index 0. The notes, staff
// messages, unreported vehicles and the three index constants above refer to it, and so do the
// index tests in the seeding code. Inserting a row in the middle means adjusting all of them,
// whereas appending one changes none.
const Operation kOperations[] = {
    // 1-5: open, within the last days
    {"0", false, 0, "", 0, "B3", "Lindenstraße", "12", "Mitte", "Wohn- und Geschäftshaus",
     "Rauch aus dem Dachgeschoss, Personen eventuell im Gebäude", "Anrufer über Notruf 112",
     "ELW 1|HLF 20/1|HLF 20/2|DLK 23/12|TLF 4000|Bereitschaft|FL QX_", ""},
    {"0", false, 1, "07:42", 65, "TH2", "Bundesstraße 214", "", "Wiesental", "", "PKW gegen Baum, eine Person verletzt",
     "Polizei", "HLF 20/1|RW|Bereitschaft", ""},
    {"0", false, 2, "19:15", 45, "TH Öl", "Hauptstraße", "40-62", "Nord", "", "Ölspur über etwa 300 m", "Straßenmeisterei",
     "LF 10|GW-L2", ""},
    {"0", false, 3, "02:18", 38, "B BMA", "Industriestraße", "7", "Süd", "Logistikzentrum Nordhafen GmbH",
     "BMA ausgelöst, Meldergruppe 12/3", "Brandmeldeanlage", "ELW 1|HLF 20/2|DLK 23/12|Bereitschaft", ""},
    {"0", false, 5, "16:05", 95, "TH Baum", "Waldweg", "", "Wiesental", "", "Baum blockiert die Fahrbahn nach Sturmböen",
     "Anwohner", "LF 10|RW|MTW|Bereitschaft", ""},
    // 6-8: registration closed, within the last days
    {"1", false, 1, "13:30", 52, "TH Tier", "Am Mühlbach", "3", "Mitte", "", "Katze auf Baum in etwa 8 m Höhe", "Anruferin",
     "DLK 23/12|Bereitschaft", "Katze mit der Drehleiter vom Baum geholt und der Besitzerin übergeben."},
    {"1", false, 4, "21:47", 140, "B2", "Goethestraße", "18", "Nord", "Mehrfamilienhaus",
     "Küchenbrand im 2. OG, Bewohner noch in der Wohnung", "Nachbar über Notruf 112",
     "ELW 1|HLF 20/1|HLF 20/2|DLK 23/12|TLF 4000|Bereitschaft", ""},
    {"1", false, 2, "10:10", 30, "TH Wasser", "Schulstraße", "5", "Süd", "Grundschule am Park", "Wasserrohrbruch im Keller",
     "Hausmeister", "LF 10|GW-L2", ""},
    // 9-12: open or registration closed, older than a week
    {"0", false, 11, "08:20", 75, "ABC1", "Gewerbering", "22", "Süd", "Galvanik Hessel KG",
     "Säurebehälter undicht, Flüssigkeit in der Auffangwanne", "Betriebsleiter", "ELW 1|HLF 20/1|GW-L2|RW|Bereitschaft", ""},
    {"0", false, 16, "14:55", 25, "B1", "Am Bahnhof", "", "Mitte", "Parkplatz P+R", "Mülleimer brennt", "Passant", "HLF 20/2", ""},
    {"1", false, 9, "03:05", 180, "B4", "Am Hohen Feld", "2", "Wiesental", "Hof Brandt, Feldscheune",
     "Scheune in Vollbrand, Übergreifen auf Wohnhaus droht", "Landwirt",
     "ELW 1|HLF 20/1|HLF 20/2|TLF 4000|DLK 23/12|MTW|Bereitschaft",
     "Scheune bei Eintreffen in Vollbrand. Riegelstellung zum Wohnhaus, Wasserversorgung über 600 m aus dem Löschteich."},
    {"1", false, 20, "17:40", 50, "TH1", "Rathausplatz", "1", "Mitte", "Rathaus", "Person im Aufzug eingeschlossen",
     "Hausmeister", "HLF 20/1", ""},
    // 13-15: report written
    {"2", false, 12, "11:25", 85, "TH3", "Kreisstraße 17", "", "Nord", "", "PKW gegen LKW, Fahrer eingeklemmt", "Polizei",
     "ELW 1|HLF 20/1|RW|Bereitschaft",
     "PKW frontal gegen LKW. Fahrer im Fahrzeug eingeklemmt, ansprechbar. Patientengerechte Rettung über eine große "
     "Seitenöffnung, Übergabe an den Notarzt nach 38 Minuten. Fahrbahn gereinigt und an die Polizei übergeben."},
    {"2", false, 18, "05:50", 40, "B BMA", "Am Klinikum", "2", "Mitte", "Kreiskrankenhaus", "BMA ausgelöst, Station 4 West",
     "Brandmeldeanlage", "ELW 1|HLF 20/2|DLK 23/12|Bereitschaft",
     "Rauchmelder im Patientenzimmer durch Wasserdampf ausgelöst. Kein Feuer. Anlage zurückgestellt und an die Haustechnik "
     "übergeben."},
    {"2", false, 25, "15:10", 70, "TH Öl", "Hafenstraße", "", "Süd", "", "Diesel läuft aus LKW-Tank", "Fahrer des LKW",
     "HLF 20/1|GW-L2",
     "Tank des LKW aufgerissen, etwa 80 l Diesel ausgelaufen. Leck abgedichtet, Kraftstoff mit Bindemittel aufgenommen, "
     "Kanal abgedeckt. Untere Wasserbehörde informiert."},
    // 16-18: released by the review
    {"3", false, 30, "09:35", 120, "B3", "Bahnhofstraße", "9", "Mitte", "Bäckerei Lindner",
     "Brand in der Backstube, Rauch im Treppenhaus", "Inhaber", "ELW 1|HLF 20/1|HLF 20/2|DLK 23/12|TLF 4000|Bereitschaft",
     "Brand im Ofenraum der Backstube. Zwei Trupps unter Atemschutz, Treppenhaus mit Überdrucklüfter rauchfrei gehalten. "
     "Vier Bewohner über das Treppenhaus ins Freie geführt, niemand verletzt."},
    {"3", false, 34, "22:12", 45, "TH Tier", "Uferweg", "", "Wiesental", "", "Schwan in Angelschnur verfangen", "Spaziergänger",
     "MTW|LF 10|Bereitschaft", "Schwan vom Ufer aus mit Kescher gesichert, Angelschnur entfernt, Tier unverletzt freigelassen."},
    {"3", false, 41, "18:03", 55, "TH2", "Hauptstraße", "Ecke Ringstraße", "Nord", "",
     "Zwei PKW kollidiert, Betriebsstoffe laufen aus", "Polizei", "HLF 20/2|RW|Bereitschaft",
     "Zwei PKW im Kreuzungsbereich. Keine eingeklemmten Personen. Batterien abgeklemmt, Betriebsstoffe abgestreut."},
    // 19-20: personnel accounting closed
    {"4", false, 48, "12:40", 35, "B1", "Feldweg nach Eichholz", "", "Wiesental", "", "Flächenbrand etwa 50 m²", "Landwirt",
     "TLF 4000|LF 10|Bereitschaft",
     "Brennende Stoppelfläche mit einem C-Rohr und Feuerpatschen gelöscht. Fläche mit Wasser nachbehandelt."},
    {"4", false, 56, "07:15", 150, "TH Baum", "Stadtpark", "", "Mitte", "", "Mehrere Bäume nach Sturm umgestürzt", "Ordnungsamt",
     "ELW 1|HLF 20/1|RW|GW-L2|MTW|Bereitschaft",
     "Sieben Bäume auf Wegen und an der Parkstraße. Bäume zerkleinert, Wege geräumt, zwei Gefahrenbäume abgesperrt "
     "und an das Grünflächenamt gemeldet."},
    // 21-22: accounted
    {"5", false, 70, "20:30", 90, "B2", "Kastanienallee", "4", "Süd", "Reihenhaus", "Zimmerbrand im Erdgeschoss",
     "Bewohnerin über Notruf 112", "ELW 1|HLF 20/1|HLF 20/2|DLK 23/12|Bereitschaft",
     "Wohnzimmer im Vollbrand. Innenangriff mit C-Rohr, Bewohnerin bereits im Freien. Haus belüftet und der "
     "Polizei zur Brandursachenermittlung übergeben."},
    {"5", false, 85, "10:00", 20, "B BMA", "Schillerstraße", "30", "Nord", "Gymnasium am Wall", "BMA ausgelöst, Chemieraum",
     "Brandmeldeanlage", "HLF 20/2|DLK 23/12|Bereitschaft",
     "Melder im Chemieraum durch Versuch im Unterricht ausgelöst. Kein Einsatz erforderlich."},
    // 23-26: staff operations
    {"0", true, 1, "06:30", 0, "", "", "", "", "Sturmtief über dem Stadtgebiet", "", "", "FL QX_|ELW 1", ""},
    {"1", true, 13, "16:00", 480, "", "", "", "", "Hochwasser der Ilm", "", "", "FL QX_|ELW 1|MTW", ""},
    {"0", true, 22, "09:00", 360, "", "", "", "", "Bombenfund am Bahnhof, Evakuierung", "", "", "FL QX_", ""},
    {"5", true, 63, "08:00", 300, "", "", "", "", "Stabsrahmenübung Chemieunfall", "", "", "FL QX_",
     "Übung planmäßig durchgeführt, Nachbesprechung mit allen Sachgebieten im Anschluss."},
};

// Vehicles alerted to an operation whose status times were never reported: listed with their
// minimum crew, without times and without registrations.
struct UnreportedVehicle {
    // Counted from 0, one less than the number in the operation's id.
    int operation;  // index in kOperations
    const char *radioName;
};

const UnreportedVehicle kUnreportedVehicles[] = {
    {0, "MTW"},       // the running fire: alerted as reinforcement, not out yet, its seats free
    {2, "HLF 20/2"},  // the oil trail: its times were never entered
};

// Notes the crew took during an operation (operation-logs), each with its text as the note's one
// entry (operation-log-entries, titled "content" as the client keeps it): minutes after the
// beginning it was written and last changed (the same when never changed), headline and text.
struct Note {
    // Counted from 0 like the other operation indexes.
    int operation;  // index in kOperations
    // No later step compares these minutes with the present. For the running fire they have to
    // stay below kRunningMinutes, and for a finished operation within its length, or a note would
    // lie in the future or after the end.
    int created;
    int updated;
    const char *headline;
    const char *content;
};

const Note kNotes[] = {
    {0, 9, 9, "Lage bei Eintreffen",
     "Rauch aus zwei Fenstern im Dachgeschoss, laut Nachbarn eine Person noch in der Wohnung im DG. "
     "Gasabsperrung im Keller links neben der Treppe."},
    {0, 24, 58, "Wasserversorgung",
     "Erste Leitung vom Hydranten vor Haus Nr. 8. Zweite Leitung über das TLF 4000 vom Unterflurhydranten Ecke "
     "Kirchgasse, seit 10 Minuten stabil."},
    {0, 41, 41, "Sperrung Lindenstraße",
     "Polizei sperrt die Lindenstraße zwischen Markt und Kirchgasse, die Busse fahren über die Ringstraße."},
    {1, 12, 12, "Lage bei Eintreffen",
     "PKW frontal gegen Baum, Fahrerin ansprechbar und nicht eingeklemmt. Rettungsdienst vor Ort, Kühlwasser läuft aus."},
    {1, 58, 63, "Übergabe an Polizei",
     "Fahrbahn gereinigt, Einsatzstelle an die Polizei übergeben. Der PKW wird vom Abschleppdienst geborgen."},
    {5, 8, 8, "Lage bei Eintreffen",
     "Katze etwa 8 m hoch in der Eiche hinter dem Haus. Zufahrt für die Drehleiter über den Hof, der Boden trägt."},
    {5, 45, 50, "Übergabe an die Besitzerin",
     "Katze unverletzt an die Besitzerin übergeben. Keine Schäden am Baum und am Grundstück."},
};

// Street and house number of the operation's site.
QString site(const Operation &operation)
{
    // Many sites have no house number; trimming removes the space that would then remain, so
    // "Waldweg" comes out without a gap before the next comma.
    return (text(operation.street) + u' ' + text(operation.houseNumber)).trimmed();
}

// Messages of the staff operations: minutes after the start, type, sender, receiver, subject,
// text and the title of an attached file (none when empty).
struct StaffMessage {
    int operation;  // index in kOperations
    // Taken as it is, without a check against the present. The storm began at 06:30 on the day
    // before seeding, so its last message after 900 minutes falls on 21:30 of that day and is
    // already past.
    int minute;
    int type;
    const char *sender;
    const char *receiver;
    const char *subject;
    const char *message;
    // The ending decides the content: a ".png" gets the site sketch, other titles get a text made
    // from subject and message.
    const char *attachment;
};

// Messages are numbered in the order of the rows and not sorted afterwards, so within an operation
// the minutes must not decrease.
const StaffMessage kStaffMessages[] = {
    {22, 10, 2, "Deutscher Wetterdienst", "Stab", "Unwetterwarnung",
     "Amtliche Unwetterwarnung vor orkanartigen Böen bis 110 km/h ab 12 Uhr.", "Unwetterwarnung DWD.txt"},
    {22, 35, 1, "Leiter Stab", "S4 Versorgung", "Verpflegung",
     "Verpflegung für 60 Einsatzkräfte ab 14 Uhr im Gerätehaus Mitte bereitstellen.", ""},
    {22, 120, 0, "Einsatzabschnitt Nord", "S2 Lage", "Lagemeldung", "Drei Bäume auf der Kreisstraße 17, Straße gesperrt.", ""},
    {22, 180, 3, "S2 Lage", "Leiter Stab", "Lagebericht",
     "12 Einsätze abgearbeitet, 5 offen. Keine Verletzten. Schwerpunkt Wiesental.", ""},
    {22, 300, 1, "Leiter Stab", "Einsatzabschnitt Süd", "Kräfteanforderung",
     "THW Ortsverband zur Unterstützung im Stadtpark anfordern.", ""},
    {22, 420, 0, "Polizei Lagezentrum", "Stab", "Sperrung", "Bundesstraße 214 zwischen Altenbrück und Eichholz voll gesperrt.", ""},
    {22, 600, 3, "S2 Lage", "Leiter Stab", "Lagebericht",
     "Sturm lässt nach. 27 Einsätze, davon 4 offen. Ablösung der Kräfte um 20 Uhr.", ""},
    {22, 900, 2, "Pressestelle", "Stab", "Pressemitteilung", "Entwurf der Pressemitteilung zur Sturmlage zur Freigabe.",
     "Pressemitteilung Sturm.txt"},

    {23, 5, 2, "Hochwassermeldedienst", "Stab", "Pegelstand", "Pegel Altenbrück 3,12 m, steigend. Meldestufe 2 erreicht.",
     "Pegelstände.txt"},
    {23, 40, 1, "Leiter Stab", "S4 Versorgung", "Material", "400 Sandsäcke füllen und an die Uferstraße bringen.", ""},
    {23, 95, 0, "Einsatzabschnitt Süd", "S2 Lage", "Lagemeldung", "Sandsackverbau an der Uferstraße begonnen, 20 Kräfte vor Ort.",
     ""},
    {23, 150, 3, "S2 Lage", "Leiter Stab", "Lagebericht",
     "Pegel 3,40 m, Höchststand gegen 22 Uhr erwartet. Keller in der Mühlenstraße laufen voll.", ""},
    {23, 240, 1, "Leiter Stab", "THW Ortsverband", "Kräfteanforderung", "Zwei Großpumpen für die Mühlenstraße anfordern.", ""},
    {23, 330, 0, "Stadtwerke Altenbrück", "Stab", "Stromabschaltung", "Trafostation Mühlenstraße vorsorglich abgeschaltet.", ""},
    {23, 460, 3, "S2 Lage", "Leiter Stab", "Lagebericht", "Pegel fällt, 3,05 m. Rückbau der Pumpen ab morgen 8 Uhr.", ""},

    {24, 10, 0, "Ordnungsamt", "Stab", "Lagemeldung",
     "Fliegerbombe (250 kg) bei Bauarbeiten am Bahnhof gefunden. Kampfmittelräumdienst verständigt.", ""},
    {24, 30, 1, "Leiter Stab", "Einsatzabschnitt Nord", "Evakuierung",
     "Evakuierung im Radius von 500 m vorbereiten, Lautsprecherdurchsagen ab 10 Uhr.", "Evakuierungsbereich.png"},
    {24, 90, 0, "Polizei Lagezentrum", "Stab", "Sperrung", "Absperrung steht, Bahnverkehr eingestellt.", ""},
    {24, 150, 3, "S2 Lage", "Leiter Stab", "Lagebericht",
     "1.250 Personen evakuiert, Betreuungsstelle in der Sporthalle Nord eingerichtet.", ""},
    {24, 290, 0, "Kampfmittelräumdienst", "Stab", "Entschärfung", "Bombe um 13:48 Uhr entschärft.", ""},
    {24, 340, 2, "Pressestelle", "Stab", "Pressemitteilung", "Rückkehr der Anwohner ab sofort möglich.", ""},

    {25, 0, 0, "Übungsleitung", "Stab", "Übungsbeginn", "Beginn der Stabsrahmenübung \"Chemieunfall Gewerbering\".", ""},
    {25, 45, 3, "S2 Lage", "Leiter Stab", "Lagebericht",
     "Gasaustritt bei der Galvanik Hessel KG (Übungslage), Warnung der Bevölkerung eingeleitet.", ""},
    {25, 120, 1, "Leiter Stab", "S5 Presse", "Warnung", "Warnmeldung über Warn-App und Sirenen auslösen (Übung).", ""},
    {25, 200, 2, "Übungsleitung", "Stab", "Einlage", "Übungseinlage 4: Ausfall des Digitalfunks im Einsatzabschnitt Süd.",
     "Einlage 4.txt"},
    {25, 290, 0, "Übungsleitung", "Stab", "Übungsende", "Ende der Übung, Nachbesprechung um 14 Uhr.", ""},
};

// The organisations that support staff operations.
const char *const kStaffOrganisations = "Technisches Hilfswerk|Zugführer Arndt|OV Altenbrück;Polizei|EPHK Roth|Polizeiinspektion;"
                                        "Ordnungsamt|Frau Seidel|Bereitschaft Ordnungsamt";

// The radio log of the fire still running (the first operation): besides the alarm, the
// vehicles' status reports, the breathing apparatus teams and the log keeper's interim notes,
// these entries: minutes after the last vehicle arrived, type, sender, receiver, subject, text.
struct LogEntry {
    // Counted from the last arrival, which depends on random draws, and not from the alarm. A
    // situation report therefore cannot come before the vehicles it speaks of.
    int minute;
    int type;
    const char *sender;
    const char *receiver;
    const char *subject;
    const char *message;
};

// Vehicles leave after at most 5 minutes and drive for at most 11, so the last arrival is no later
// than minute 16. The latest entry, 128 minutes on, then lies at minute 144 at most and still fits
// into the 165 minutes the fire has been running. Later entries need the same calculation.
const LogEntry kFireLog[] = {
    {1, 3, "ELW 1", "Leitstelle", "Erste Lagemeldung",
     "Wohn- und Geschäftshaus mit drei Geschossen, starker Rauch aus dem Dachgeschoss, zwei Personen am Fenster im 2. OG. "
     "Menschenrettung über die Drehleiter, ein Trupp unter Atemschutz im Innenangriff."},
    {1, 1, "ELW 1", "DLK 23/12", "Menschenrettung", "Menschenrettung an der Vorderseite, 2. OG, zweites Fenster von links."},
    {1, 1, "ELW 1", "HLF 20/1", "Innenangriff",
     "Angriffstrupp unter Atemschutz mit C-Rohr über den Treppenraum ins Dachgeschoss, Menschenrettung vor Brandbekämpfung."},
    {2, 1, "ELW 1", "HLF 20/2", "Wasserversorgung",
     "Wasserversorgung vom Unterflurhydranten Lindenstraße 20 zum HLF 20/1 herstellen, Sicherheitstrupp stellen."},
    {3, 1, "ELW 1", "TLF 4000", "Riegelstellung",
     "Stellung an der Rückseite, Riegelstellung zum Nachbargebäude Nr. 14 mit einem B-Rohr."},
    {4, 1, "ELW 1", "Leitstelle", "Nachforderung",
     "Zweiten Rettungswagen und den Bereitschaftsdienst der Stadtwerke für Strom und Gas nachfordern."},
    {5, 0, "Polizei", "", "", "Lindenstraße zwischen Marktplatz und Schulstraße voll gesperrt."},
    {7, 0, "HLF 20/2", "ELW 1", "Wasserversorgung", "Wasserversorgung steht, Sicherheitstrupp am Hauseingang bereit."},
    {8, 0, "DLK 23/12", "ELW 1", "Menschenrettung", "Zwei Personen über den Korb gerettet und dem Rettungsdienst übergeben."},
    {9, 2, "Leitstelle", "Stadtwerke Altenbrück", "Abschaltung",
     "Bitte Strom- und Gasversorgung des Gebäudes Lindenstraße 12 abschalten, Einsatzleitung am ELW 1."},
    {12, 0, "RTW 1/83-1", "", "", "Zwei Personen mit Verdacht auf Rauchgasvergiftung versorgt, Transport ins Kreiskrankenhaus."},
    {17, 3, "ELW 1", "Leitstelle", "Lagemeldung",
     "Alle Personen aus dem Gebäude. Brand im Dachgeschoss greift auf den Dachstuhl über, Brandbekämpfung innen mit zwei "
     "C-Rohren und außen über die Drehleiter."},
    {19, 1, "ELW 1", "DLK 23/12", "Brandbekämpfung",
     "Wenderohr einsetzen, Ausbreitung über den First zum Nachbargebäude verhindern."},
    {23, 0, "Stadtwerke Altenbrück", "ELW 1", "Abschaltung", "Strom und Gas im Gebäude abgeschaltet."},
    {26, 1, "ELW 1", "HLF 20/2", "Belüftung", "Überdrucklüfter am Hauseingang in Stellung bringen, Treppenraum rauchfrei halten."},
    {29, 1, "ELW 1", "Bereitschaft", "Atemschutzreserve",
     "Zehn Atemschutzgeräte und Reserveflaschen aus dem Gerätehaus an die Einsatzstelle bringen."},
    {33, 0, "", "", "", "Presse an der Absperrung, an den Pressesprecher verwiesen."},
    {37, 3, "ELW 1", "Leitstelle", "Lagemeldung",
     "Dachstuhl zur Hälfte durchgebrannt, Nachbargebäude gehalten. Brandbekämpfung von innen und außen, Lage stabil."},
    {45, 0, "Bereitschaft", "ELW 1", "Atemschutzreserve",
     "Atemschutzgeräte und Reserveflaschen am Atemschutzsammelplatz übergeben."},
    {51, 1, "ELW 1", "DLK 23/12", "Dachhaut öffnen", "Dachhaut im Bereich des Firsts öffnen, Glutnester freilegen."},
    {58, 3, "ELW 1", "Leitstelle", "Feuer unter Kontrolle",
     "Feuer unter Kontrolle. Nachlöscharbeiten im Dachstuhl, Kontrolle der unteren Geschosse."},
    {63, 2, "ELW 1", "Bauaufsicht Landkreis", "Standsicherheit",
     "Bitte Prüfung der Standsicherheit des Dachstuhls, das Gebäude bleibt bis dahin gesperrt."},
    {68, 0, "Schornsteinfeger", "", "Kaminkontrolle", "Kamin kontrolliert, keine Brandausbreitung über den Schornstein."},
    {75, 1, "ELW 1", "HLF 20/1", "Kontrolle", "Geschosse von unten nach oben mit der Wärmebildkamera kontrollieren."},
    {83, 2, "ELW 1", "Pressestelle", "Pressemitteilung",
     "Zwei Personen gerettet, Dachstuhl ausgebrannt, Lindenstraße voraussichtlich bis zum Abend gesperrt."},
    {89, 3, "ELW 1", "Leitstelle", "Lagemeldung",
     "Lage unverändert, Nachlöscharbeiten dauern an. Vereinzelte Glutnester in der Zwischendecke."},
    {97, 0, "", "", "Wasserverbrauch", "Wasserverbrauch bisher etwa 85 m³."},
    {103, 1, "ELW 1", "TLF 4000", "Rückbau", "Riegelstellung aufheben, B-Leitung zurückbauen, Tank am Hydranten auffüllen."},
    {111, 0, "Polizei", "ELW 1", "Brandursache", "Die Kriminalpolizei übernimmt nach den Nachlöscharbeiten die Brandstelle."},
    {119, 3, "ELW 1", "Leitstelle", "Lagemeldung",
     "Nachlöscharbeiten weitgehend abgeschlossen, Einsatzende in etwa einer Stunde. Kräfte werden schrittweise reduziert."},
    {128, 0, "ELW 1", "", "", "Dachgeschoss mit der Wärmebildkamera kontrolliert, keine Temperaturen über 60 °C mehr."},
};

// The breathing apparatus teams go in by turns, each with the next task; the last task is kept
// for every later team.
const char *const kTeams[] = {"Angriffstrupp HLF 20/1", "Wassertrupp HLF 20/1", "Angriffstrupp HLF 20/2", "Wassertrupp HLF 20/2"};

const char *const kTeamTasks[] = {
    "Menschenrettung und Brandbekämpfung im Dachgeschoss",
    "zweites C-Rohr ins Dachgeschoss",
    "Absuchen des 2. Obergeschosses",
    "Ablösung des Angriffstrupps im Dachgeschoss",
    "Brandbekämpfung im Dachstuhl",
    "Kontrolle des Nachbargebäudes Nr. 14 auf Rauch",
    "Öffnen der Dachhaut von innen",
    "Nachlöschen im Dachgeschoss",
    "Kontrolle der Zwischendecke mit der Wärmebildkamera",
    "Brandschutt aus dem Dachgeschoss räumen",
    "Nachlöschen von Glutnestern in der Zwischendecke",
    "Kontrolle des 2. Obergeschosses auf Löschwasserschäden",
    "Brandwache im Dachgeschoss, einzelne Glutnester ablöschen",
};

// ---- seeding -------------------------------------------------------------------------------

class DemoSeeder {
public:
    // The moment is fixed once for the whole run, so all operations are dated from the same "now"
    // even if seeding takes a while.
    DemoSeeder(DevServer &server, const QDateTime &now) : m_server(server), m_now(now), m_random(kRandomSeed) {}

    // The steps before the operations draw no random numbers, so changes to the catalogues leave
    // the operations as they are. Changes to the number of persons do not, because the crews are
    // shuffled from that table.
    void run()
    {
        seedCatalogues();
        seedEngines();
        seedMaterials();
        seedSubcases();
        seedPersons();
        seedOperations();
    }

private:
    // One vehicle at one operation, with its status times.
    struct Deployed {
        QString id;
        // Points into the static kEngines table and is not owned.
        const MasterEngine *engine = nullptr;
        // Planned strength including the leader. For the standby it is replaced by the number of
        // persons actually found.
        int crew = 0;
        Moment departure;  // status 3
        Moment arrival;    // status 4
        Moment returning;  // status 1
        Moment end;        // status 2
    };

    // Everything worked out for one operation, passed from step to step. The steps read what
    // earlier ones have filled in, above all the vehicles and the leader, so their order in
    // seedOperations() matters.
    struct Context {
        const Operation *row = nullptr;  // of kOperations
        int index = 0;
        QString id;
        QDateTime begin;
        // Empty while the operation is still running.
        Moment end;
        int year = 0;
        // Stays 0 for staff operations.
        int number = 0;
        const Subcase *subcase = nullptr;  // none for staff operations
        // The value -1 means not chosen yet. It is set when the first seat of the first vehicle is
        // filled, and the report relies on that having happened.
        qsizetype leader = -1;             // index in kPersons
        // In the order of the table row. Vehicles without reported times are left out, so nobody
        // asks one of these for its departure.
        QList<Deployed> vehicles;
        bool fullTimeDutySet = false;    // the accounting example's member on full-time duty
        bool certificateIssued = false;  // the accounting example's issued certificate
        // For display, with a slash. File names need a different separator and build their own
        // form.
        QString fullNumber() const { return QStringLiteral("%1/%2").arg(year).arg(number, 3, 10, QLatin1Char('0')); }
        // The end of the period in which things can have happened: the end of the operation, or
        // the present while it runs.
        QDateTime horizon(const QDateTime &now) const { return end.value_or(now); }
    };

    // Gives a number from 0 to one less than the bound, so below(4) gives 0 to 3. The bound must
    // be at least 1. Each call moves the shared random sequence on by a draw, even if the result
    // is not used.
    int below(int bound) { return int(m_random.bounded(quint32(bound))); }

    void put(const char *collection, const QJsonObject &record) { m_server.putRecord(QString::fromLatin1(collection), record); }

    // The ids are the positions counted from 1, with an optional prefix: "1", "2" or "tr-1",
    // "tr-2". Appending a name keeps the existing ids, inserting one does not.
    void seedMenu(const char *collection, const QStringList &names, const QString &idPrefix = {})
    {
        for (qsizetype i = 0; i < names.size(); ++i)
            put(collection, QJsonObject{{"id", idPrefix + QString::number(i + 1)}, {"menuvalue", names[i]}});
    }

    void seedCatalogues()
    {
        // Nothing checks these names against the tables: the departments must be spelled as in
        // kPersons and the constants next to it, and the organisations as in the alarm keywords.
        seedMenu("departments", parts("Abteilung Mitte|Abteilung Nord|Abteilung Süd|Jugendfeuerwehr|Hauptamtliche Wache"));
        seedMenu("organisations", parts("Polizei|Rettungsdienst|Technisches Hilfswerk|Stadtwerke|Notarzt|Ordnungsamt|"
                                        "Straßenmeisterei|Abschleppdienst|Untere Wasserbehörde|Schornsteinfeger"));
        seedMenu("taskforce-reporters",
                 parts("Leitstelle|S2 Lage|Einsatzabschnitt Nord|Einsatzabschnitt Süd|"
                       "Polizei Lagezentrum|Ordnungsamt|Deutscher Wetterdienst|"
                       "Stadtwerke Altenbrück|THW Ortsverband|Pressestelle"),
                 QStringLiteral("tr-"));
        seedMenu("taskforce-messages",
                 parts("Lagemeldung|Lagebericht|Kräfteanforderung|Sperrung|Verpflegung|"
                       "Pressemitteilung|Unwetterwarnung|Evakuierung"),
                 QStringLiteral("tm-"));
    }

    void seedEngines()
    {
        for (const MasterEngine &engine : kEngines) {
            // The flag is stored as the text "1" or "0", not as a JSON boolean or number.
            put("engines", QJsonObject{{"id", engine.id},
                                       {"bezeichnung", text(engine.designation)},
                                       {"art", text(engine.kind)},
                                       {"typ", text(engine.type)},
                                       {"funkrufname", text(engine.radioName)},
                                       {"kennzeichen", text(engine.plate)},
                                       {"funktionstuechtig", engine.serviceable ? "1" : "0"}});
        }
    }

    void seedMaterials()
    {
        for (const MasterMaterial &material : kMaterials) {
            // The number is stored here as a JSON number, whereas the materials of an operation
            // keep it as text. Code that joins the two has to allow for that.
            put("materials", QJsonObject{{"id", QStringLiteral("mat-%1").arg(material.number)},
                                         {"idnummer", material.number},
                                         {"idnummer1", text(material.number1)},
                                         {"bezeichnung", text(material.name)},
                                         {"gruppe", text(material.group)},
                                         {"beschreibung", text(material.description)},
                                         {"einheit", text(material.unit)},
                                         {"kostenproeinheit", costValue(material)},
                                         {"ismaterial", material.material ? "1" : "0"}});
        }
    }

    void seedSubcases()
    {
        int number = 0;
        for (const Subcase &subcase : kSubcases) {
            put("subcases", QJsonObject{{"id", QStringLiteral("sc-%1").arg(++number, 2, 10, QLatin1Char('0'))},
                                        {"kuerzel", text(subcase.abbreviation)},
                                        {"stichwort", text(subcase.keyword)}});
        }
    }

    void seedPersons()
    {
        // Both counters run on over all persons, because a person can have more than one
        // membership or key and the ids must still be unique. The first person is full-time and
        // takes "pd-001" and "pd-002"; the fifth person takes "key-005" and "key-006".
        int membership = 0;
        int key = 0;
        for (qsizetype i = 0; i < qsizetype(std::size(kPersons)); ++i) {
            const Person &person = kPersons[i];
            // The same object is stored as the person and nested in memberships and keys, so the
            // copies cannot differ.
            const QJsonObject nested = personRecord(i);
            put("personal", nested);
            QStringList departments{text(person.department)};
            if (person.fullTime)
                departments << kFullTimeDepartment;
            for (const QString &department : departments) {
                put("personal-departments", QJsonObject{{"id", QStringLiteral("pd-%1").arg(++membership, 3, 10, QLatin1Char('0'))},
                                                        {"abteilung", department},
                                                        {"idpersonal", personnelKey(i)},
                                                        {"personal", nested}});
            }
            for (int k = 1; k <= transponderCount(i); ++k) {
                put("personal-keys", QJsonObject{{"id", QStringLiteral("key-%1").arg(++key, 3, 10, QLatin1Char('0'))},
                                                 {"schluesselnummer", transponderNumber(i, k)},
                                                 {"idpersonal", personnelKey(i)},
                                                 {"personal", nested}});
            }
        }
    }

    void seedOperations()
    {
        // Done in three passes: plan all operations, number them by their beginning, then write
        // them. The numbers depend on all the beginnings and are part of the records and report
        // texts, so nothing can be written before the second pass is through.
        QList<Context> operations;
        for (int i = 0; i < int(std::size(kOperations)); ++i) {
            const Operation &row = kOperations[i];
            Context context;
            context.row = &row;
            context.index = i;
            context.id = QStringLiteral("einsatz-%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            if (row.daysAgo == 0) {
                // Seeding shortly after midnight puts this beginning on the day before, which the
                // date calculation handles by itself.
                context.begin = m_now.addSecs(-kRunningMinutes * 60);
                // Cuts seconds and milliseconds, so that the stored minute is the exact beginning:
                // seeding at 14:30:40 gives 11:45:00.
                context.begin.setTime(QTime(context.begin.time().hour(), context.begin.time().minute()));
            } else {
                context.begin =
                    QDateTime(m_now.date().addDays(-row.daysAgo), QTime::fromString(text(row.begin), QStringLiteral("HH:mm")));
            }
            // Added to the beginning, so an operation may end on the following day, as one
            // starting at 21:47 and lasting 140 minutes does.
            if (row.minutes > 0)
                context.end = context.begin.addSecs(row.minutes * 60);
            // The year of the beginning and not of the seeding: early in January the older
            // operations belong to the previous year's numbering.
            context.year = context.begin.date().year();
            // Left empty for staff operations, whose abbreviation is empty and would abort the
            // lookup. All later uses of the keyword have to allow for that.
            if (!row.staff)
                context.subcase = &subcaseAbbreviated(text(row.subcase));
            operations << context;
        }

        // Control-centre numbers run per year in the order of the beginnings, with gaps for the
        // brigade's other operations; staff operations are numbered 0, as the client creates them.
        QList<Context *> byBegin;
        // The pointers refer to elements of the list, which therefore must not grow or shrink as
        // long as they are in use.
        for (Context &context : operations)
            byBegin << &context;
        // Two operations with the same beginning keep the order of the table, so the numbering
        // stays repeatable.
        std::stable_sort(byBegin.begin(), byBegin.end(), [](const Context *a, const Context *b) { return a->begin < b->begin; });
        QHash<int, int> counters;
        for (Context *context : byBegin) {
            // Each year starts at 0, and each operation adds 1 to 4, so numbers rise strictly
            // within a year. Draws of 2, 0 and 3 give the numbers 3, 4 and 8.
            if (!context->row->staff)
                context->number = counters[context->year] += 1 + below(4);
        }

        for (Context &context : operations) {
            // Has to come first: it chooses the leader, whose name goes into the operation's
            // record, and fills the vehicles that the messages and the sketch depend on. The order
            // of the steps below also fixes which random draws belong to which step.
            seedVehiclesAndCrews(context);
            put("operations", operationRecord(context));
            seedParties(context);
            seedOrganisations(context);
            seedMaterialsUsed(context);
            seedStrips(context);
            seedMessagesAndAttachments(context);
            seedAttachmentKinds(context);
            seedDocumentsAndReport(context);
            seedNotes(context);
        }
    }

    QJsonObject operationRecord(const Context &context) const
    {
        const Operation &row = *context.row;
        // Null when nobody leads, in which case the name fields become empty texts.
        const Person *leader = context.leader >= 0 ? &kPersons[context.leader] : nullptr;
        // Also stands for "has no alarm keyword": each access to the keyword below is made in the
        // branch for ordinary operations, where the pointer is set.
        const bool staff = row.staff;
        QJsonObject record{
            {"id", context.id},
            {"leiststelleeinsatznummerjahr", context.year},
            {"leiststelleeinsatznummer", context.number},
            {"meldung", staff ? QStringLiteral("Stabeinsatz ") + context.begin.toString(u"dd.MM.yyyy") : text(row.alarm)},
            {"meldungdurch", text(row.reportedBy)},
            {"bemerkung", text(row.report)},
            {"elname2", leader ? text(leader->first) : QString()},
            {"elname1", leader ? text(leader->last) : QString()},
            {"objektname", text(row.object)},
            {"aaoalarmstichwort", staff ? QStringLiteral("Stabeinsatz") : text(context.subcase->keyword)},
            {"aaoalarmkuerzel", staff ? QString() : text(context.subcase->abbreviation)},
            {"eostrasse", text(row.street)},
            {"eohausnummer", text(row.houseNumber)},
            {"eoortsteil", text(row.district)},
            {"eoort", staff ? QString() : kTown},
            {"eoplz", staff ? QString() : kZip},
            {"einsatzart", "Hauptbericht"},
            {"einsatztyp", staff ? QStringLiteral("Stab") : text(context.subcase->operationType)},
            {"edauer", context.end ? duration(context.begin, *context.end) : QString()},
            {"torvel_status", row.state},
            {"torvel_taskforce", staff ? "1" : "0"},
            {"torvel_with_costs", "1"},
            {"kostenpflichtigdritten", staff ? "0" : "1"},
            {"torvel_email", staff ? kStaffMail : QString()},
        };
        // While the operation runs, both end keys are null, whereas the duration above is an empty
        // text.
        insertSplit(record, "ebeginndate", "ebeginntime", context.begin);
        insertSplit(record, "eendedate", "eendetime", context.end);
        return record;
    }

    // Vehicles with status times, and the persons registered on them; the leader of the
    // operation leads its first vehicle.
    void seedVehiclesAndCrews(Context &context)
    {
        // The persons still free for this operation. Each operation starts with a full pool again,
        // so a person can serve in several operations but sits on one vehicle within each.
        QList<qsizetype> pool;
        for (qsizetype i = 0; i < qsizetype(std::size(kPersons)); ++i) {
            if (text(kPersons[i].department) != kYouthDepartment)
                pool << i;
        }
        // Shuffles the pool with the shared generator. Position i is swapped with one from 0 to i,
        // itself included, which makes all orders equally likely. A standard library shuffle could
        // use a different sequence of draws elsewhere and spoil the repeatability.
        for (qsizetype i = pool.size() - 1; i > 0; --i)
            pool.swapItemsAt(i, below(int(i + 1)));
        // Takes the first person in shuffled order with the wanted leader flag and removes that
        // person from the pool. If there is none, the first of those left is taken; an empty pool
        // gives -1.
        auto take = [&pool](bool preferLeader) -> qsizetype {
            if (pool.isEmpty())
                return -1;
            qsizetype at = 0;
            for (qsizetype i = 0; i < pool.size(); ++i) {
                if (kPersons[pool[i]].leader == preferLeader) {
                    at = i;
                    break;
                }
            }
            return pool.takeAt(at);
        };

        // The names are taken in table order, which fixes the vehicles' ids and who comes first.
        const QStringList names = parts(context.row->vehicles);
        // Counts over all vehicles of the operation, so registration ids do not start again with
        // each vehicle.
        int registration = 0;
        for (int v = 0; v < names.size(); ++v) {
            Deployed vehicle;
            vehicle.engine = &engineNamed(names[v]);
            vehicle.id = QStringLiteral("%1-fz-%2").arg(context.id).arg(v + 1);
            // Both limits are possible: a vehicle with 6 to 9 seats gets 6 plus a draw from 0 to
            // 3.
            vehicle.crew = vehicle.engine->crewMin + below(vehicle.engine->crewMax - vehicle.engine->crewMin + 1);
            // Strength and times of all vehicles are drawn before the first seat is filled, so how
            // the seats are filled has no influence on the draws made here.
            planStatusTimes(context, vehicle);
            context.vehicles << vehicle;
        }
        // Ordinary vehicles first, the standby last: it gets whoever is left.
        QList<qsizetype> order;
        // The ids were given before this reordering and keep the positions of the table. In the
        // running fire the standby is "fz-6", although it is written after "fz-7".
        for (qsizetype v = 0; v < context.vehicles.size(); ++v) {
            if (text(context.vehicles[v].engine->radioName) != kStandby)
                order << v;
        }
        for (qsizetype v = 0; v < context.vehicles.size(); ++v) {
            if (text(context.vehicles[v].engine->radioName) == kStandby)
                order << v;
        }
        for (qsizetype v : order) {
            Deployed &vehicle = context.vehicles[v];
            const QString name = text(vehicle.engine->radioName);
            // Collected before anything is written, because the vehicle's record contains the
            // strength, which for the standby is known only when the pool has been asked.
            QList<std::pair<qsizetype, QString>> crew;
            for (int seat = 0; seat < vehicle.crew; ++seat) {
                QString function;
                qsizetype person;
                if (name == kStandby) {
                    // The standby asks for people without the leader flag even for its first seat.
                    person = take(false);
                    function = kStandby;
                } else if (name == kCentre) {
                    person = take(seat == 0);
                    function = seat == 0 ? QStringLiteral("Führer") : QStringLiteral("FEZ-Personal");
                } else {
                    person = take(seat == 0);
                    function = seat == 0   ? QStringLiteral("Führer")
                               : seat == 1 ? QStringLiteral("Maschinist")
                                           : QStringLiteral("Mannschaft");
                }
                // The pool is used up and the remaining seats stay empty. The barn fire shows the
                // limit: its ordinary vehicles have up to 33 seats, exactly as many as there are
                // persons outside the youth department, which could leave no one for the standby.
                if (person < 0)
                    break;
                // The ordinary vehicles come first, in table order, so this is the first seat of
                // the first vehicle named in the row. Later vehicles find the leader already set.
                if (context.leader < 0 && seat == 0)
                    context.leader = person;
                crew << std::make_pair(person, function);
            }
            // Makes the stated strength equal to the number of registrations that follow, and the
            // radio log quotes the same figure.
            if (name == kStandby)
                vehicle.crew = int(crew.size());
            put("operation-engines", vehicleRecord(context, vehicle));
            for (const auto &[person, function] : crew)
                put("operation-personal", registrationRecord(context, vehicle, person, function, ++registration));
        }
        // Numbered after the others and kept out of the operation's vehicles, so that no message,
        // registration or random draw depends on them.
        int number = int(names.size());
        // These vehicles never pass through planStatusTimes(), so their times stay empty and the
        // record gets null for all of them.
        for (const UnreportedVehicle &unreported : kUnreportedVehicles) {
            if (unreported.operation != context.index)
                continue;
            Deployed vehicle;
            vehicle.engine = &engineNamed(text(unreported.radioName));
            vehicle.id = QStringLiteral("%1-fz-%2").arg(context.id).arg(++number);
            // The minimum is used as it is; a draw here would shift the sequence for everything
            // that follows.
            vehicle.crew = vehicle.engine->crewMin;
            put("operation-engines", vehicleRecord(context, vehicle));
        }
    }

    // Fills in the times so that they fit the operation's beginning and end and stay in order.
    // While the operation runs, a vehicle has no return and no end.
    void planStatusTimes(const Context &context, Deployed &vehicle)
    {
        const QString name = text(vehicle.engine->radioName);
        if (name == kStandby || name == kCentre) {
            // The standby is ready five minutes after the beginning, the control centre at once.
            // Neither drives anywhere, so arrival and return stay empty, and both finish exactly
            // with the operation.
            vehicle.departure = context.begin.addSecs((name == kStandby ? 5 : 0) * 60);
            vehicle.end = context.end;
            return;
        }
        // Two to five minutes after the beginning.
        vehicle.departure = context.begin.addSecs((2 + below(4)) * 60);
        // About one vehicle in four of a finished operation has no arrival time, as if it had not
        // been reported. In a running one each ordinary vehicle gets it, since the radio log is
        // timed from the arrivals. The draw stands first in the condition so that it is made in
        // both cases.
        if (below(4) != 0 || !context.end)
            vehicle.arrival = vehicle.departure->addSecs((4 + below(8)) * 60);
        if (!context.end)
            return;
        // Without an arrival the departure is the latest known time before the return.
        const QDateTime onScene = vehicle.arrival.value_or(*vehicle.departure);
        // The return is reported 5 to 12 minutes before the operation ends.
        QDateTime returning = context.end->addSecs(-(5 + below(8)) * 60);
        // In short operations that could lie before the arrival. With a length of 20 minutes, an
        // arrival at minute 16 and a return at minute 8, the return is moved to minute 18, which
        // is still before the vehicle's end at minute 25 or later.
        if (returning <= onScene)
            returning = onScene.addSecs(2 * 60);
        vehicle.returning = returning;
        // The vehicle is back 5 to 19 minutes after the end of the operation, so its own time
        // reaches beyond the operation's.
        vehicle.end = context.end->addSecs((5 + below(15)) * 60);
    }

    // The strength is stored as text. The status times are present as keys in every case, with
    // null where unknown.
    QJsonObject vehicleRecord(const Context &context, const Deployed &vehicle) const
    {
        QJsonObject record{{"id", vehicle.id},
                           {"idparent", context.id},
                           {"idgeraet", vehicle.engine->id},
                           {"typ", text(vehicle.engine->type)},
                           {"art", text(vehicle.engine->kind)},
                           {"funkrufname", text(vehicle.engine->radioName)},
                           {"besatzung", QString::number(vehicle.crew)}};
        // Left out altogether when one of the two times is missing, unlike the times below, which
        // are then null.
        if (vehicle.departure && vehicle.end)
            record.insert("einsatzdauer", duration(*vehicle.departure, *vehicle.end));
        insertSplit(record, "status3date", "status3time", vehicle.departure);
        insertSplit(record, "status2date", "status2time", vehicle.end);
        insertSplit(record, "status4date", "status4time", vehicle.arrival);
        insertSplit(record, "status1date", "status1time", vehicle.returning);
        return record;
    }

    // Besides building the record it sets the two flags of the accounting example in the context.
    // Its result therefore depends on the order of the calls: the first person who qualifies is
    // the one marked. The vehicle must have a departure time.
    QJsonObject registrationRecord(Context &context, const Deployed &vehicle, qsizetype personIndex, const QString &function,
                                   int number)
    {
        const Person &person = kPersons[personIndex];
        const int state = QString::fromLatin1(context.row->state).toInt();
        const bool example = context.index == kAccountingExample;
        // For full-time members the condition ends before the draw, so they use up no random
        // number. Of the others about one in five asks for a certificate.
        const bool certificate = !person.fullTime && below(5) == 0;
        // Full-time members who served on a working day between 7 and 16 o'clock: once the
        // accounting is closed their service counts as zero and the real end is kept apart. In
        // the accounting example the first of them already is.
        const QTime start = vehicle.departure->time();
        // Monday to Friday, judged by the day the operation began and the hour the vehicle left:
        // 07:00 and 15:59 count, 16:00 does not.
        const bool workingHours = context.begin.date().dayOfWeek() <= 5 && start.hour() >= 7 && start.hour() < 16;
        const bool markedFirst = example && !context.fullTimeDutySet;
        // The accounting example is still below state 4, so there the hours are not asked and
        // being the first full-time member is enough. A known vehicle end is required because it
        // is kept as the real end of the service.
        const bool duringWork = person.fullTime && vehicle.end && ((state >= 4 && workingHours) || markedFirst);
        // Set when a full-time member has actually been marked. Other members who come first leave
        // it unset, so the search goes on.
        context.fullTimeDutySet |= example && duringWork;

        QJsonObject record{{"id", QStringLiteral("%1-pers-%2").arg(context.id).arg(number, 2, 10, QLatin1Char('0'))},
                           {"idparent", context.id},
                           {"idpersonal", personnelKey(personIndex)},
                           {"idpv", personId(personIndex)},
                           {"idgeraet", vehicle.id},
                           {"name2", text(person.first)},
                           {"name1", text(person.last)},
                           {"funktion", function},
                           {"art", text(vehicle.engine->kind)},
                           {"typ", text(vehicle.engine->type)},
                           {"funkrufname", text(vehicle.engine->radioName)},
                           {"torvel_certificate_required", certificate ? 1 : 0},
                           {"torvel_fulltime", person.fullTime ? 1 : 0},
                           {"torvel_operation_fulltime", duringWork ? 1 : 0},
                           {"kostenpflichtig", 1},
                           {"vorort", 1},
                           {"dauermanuell", 1}};
        // The operation ready to be finished: its crews and standby were registered without times
        // of their own, which finishing fills in; its leaders and drivers have their own.
        const bool ownTimes = context.index != kReadyToFinish || function == u"Führer" || function == u"Maschinist";
        const Moment from = ownTimes ? vehicle.departure : Moment();
        // Three cases: no times of their own, so no end; full-time duty, where the end is set to
        // the departure and the service counts as zero; otherwise the end of the vehicle. Leaving
        // at 12:43 and returning at 13:25 on full-time duty gives a duration of "0:00", with 13:25
        // kept in the separate field below.
        const Moment end = !ownTimes ? Moment() : duringWork ? vehicle.departure : vehicle.end;
        // Null and not "0:00" while one of the two times is missing, so an open registration can
        // be told from one counted as zero.
        record.insert("dauer", from && end ? QJsonValue(duration(*from, *end)) : QJsonValue());
        insertSplit(record, "vondatum", "vonuhrzeit", from);
        insertSplit(record, "bisdatum", "bisuhrzeit", end);
        insertSplit(record, "torvel_fulltime_to_date", "torvel_fulltime_to_time", duringWork ? vehicle.end : Moment());
        // True for the first certificate asked for in the accounting example, and for no other.
        const bool issuedAhead = certificate && example && !context.certificateIssued;
        context.certificateIssued |= issuedAhead;
        // Inserted as null first so that the key exists in each record; the branch below replaces
        // the value where a certificate was issued.
        record.insert("torvel_certificate_at", QJsonValue());
        if (certificate && (state >= 4 || issuedAhead)) {
            // Reads the end of the operation without a check. That holds because the rows of state
            // 4 and higher, and the accounting example, all have a length. The early certificate
            // is dated one day after the end, the others three, each at 10:15.
            const QDateTime issuedAt(context.end->date().addDays(issuedAhead ? 1 : 3), QTime(10, 15));
            record.insert("torvel_certificate_at", databaseDateTime(issuedAt));
            // The file itself is stored just for the early certificate; the others carry the date
            // of issue alone.
            if (issuedAhead)
                record.insert("torvel_certificate_file", byteValues(certificatePdf(person, from, end, issuedAt)));
        }
        return record;
    }

    // The employer certificate the accounting example's member was given: the values of the
    // template's fields as lines of text.
    static QByteArray certificatePdf(const Person &person, const Moment &from, const Moment &to, const QDateTime &issuedAt)
    {
        // All five values are passed in a single call, so they are replaced in one go and a
        // percent sign in a name would not be taken for a placeholder. Missing times leave blanks
        // in the sentence.
        const QString service = text("%1 %2 hat am %3 von %4 Uhr bis %5 Uhr an einem Einsatz der Feuerwehr teilgenommen.")
                                    .arg(text(person.first), text(person.last), from ? from->toString(u"dd.MM.yyyy") : QString(),
                                         from ? from->toString(u"HH:mm") : QString(), to ? to->toString(u"HH:mm") : QString());
        // The empty text gives a blank line, because the PDF moves down for each entry, empty or
        // not.
        QStringList lines{text("Freiwillige Feuerwehr Altenbrück - Arbeitgeberbescheinigung"), QString()};
        lines << wrapped(service, 90) << text("Einsatzort: %1").arg(kTown) << QString()
              << text("Altenbrück, den %1").arg(issuedAt.toString(u"dd.MM.yyyy"));
        return reportPdf(lines);
    }

    void seedParties(const Context &context)
    {
        // Staff operations have no keyword and so no parties.
        if (!context.subcase)
            return;
        const QString kind = text(context.subcase->parties);
        // Once the report is written, the parties are complete.
        const bool written = QString::fromLatin1(context.row->state).toInt() >= 2;
        int number = 0;
        for (const Party &party : kParties) {
            // The order of the tests decides when a random number is drawn: not for other kinds,
            // not for the first matching party and not once the report is written. In earlier
            // states each further party is left out about every second time.
            if (text(party.kind) != kind || (number > 0 && !written && below(2) == 0))
                continue;
            // Decides street and house number together, so a party without a street takes both
            // from the operation and not a mixture.
            const bool onSite = *party.street == '\0';
            const QString flags = QString::fromLatin1(party.flags);
            // A role is stored as "J" when it applies and as an empty text when it does not.
            auto flag = [&flags](char letter) { return flags.contains(QLatin1Char(letter)) ? "J" : ""; };
            QString name2 = text(party.name2);
            // For a fire alarm system the general wording in the table gives way to the name of
            // the building, if the operation has one.
            if (text(party.kind) == u"bma" && *context.row->object != '\0')
                name2 = text(context.row->object);
            // The number is raised here and not at the top of the loop, so parties that are
            // skipped leave no gaps in the ids.
            put("operation-addresses",
                QJsonObject{{"id", QStringLiteral("%1-adr-%2").arg(context.id).arg(++number)},
                            {"idparent", context.id},
                            {"titel", text(party.title)},
                            {"anrede", text(party.salutation)},
                            {"name2", name2},
                            {"name1", text(party.name1)},
                            {"strasse", onSite ? text(context.row->street) : text(party.street)},
                            {"hausnummer", onSite ? text(context.row->houseNumber) : text(party.houseNumber)},
                            {"plz", kZip},
                            {"ort", kTown},
                            {"bemerkung", text(party.remark)},
                            {"geschaedigter", flag('g')},
                            {"eigentuemer", flag('e')},
                            {"kostentraeger", flag('k')},
                            {"verursacher", flag('v')}});
        }
    }

    void seedOrganisations(const Context &context)
    {
        const QStringList entries =
            text(context.subcase ? context.subcase->organisations : kStaffOrganisations).split(u';', Qt::SkipEmptyParts);
        // Some keywords name no organisation. Returning here also keeps the draw below from being
        // called with a bound of 0.
        if (entries.isEmpty())
            return;
        // Ordinary operations take between one and all of the entries, counted from the front;
        // staff operations take all of them without a draw.
        const int count = context.subcase ? 1 + below(int(entries.size())) : int(entries.size());
        for (int i = 0; i < count; ++i) {
            // Empty fields are kept here, so that a missing addition does not move the others.
            // Reading with value() gives an empty text for a field that is not there at all.
            const QStringList fields = entries[i].split(u'|');
            put("operation-externals", QJsonObject{{"id", QStringLiteral("%1-org-%2").arg(context.id).arg(i + 1)},
                                                   {"idparent", context.id},
                                                   {"organisation", fields.value(0)},
                                                   {"ansprechpartner", fields.value(1)},
                                                   {"organisationzusatz", fields.value(2)}});
        }
    }

    void seedMaterialsUsed(const Context &context)
    {
        // The flood, index 23, is the one staff operation with material: the 400 sandbags its
        // second message orders. The index has to follow if rows of kOperations are moved.
        const QStringList entries = context.subcase       ? parts(context.subcase->materials)
                                    : context.index == 23 ? QStringList{"1009:400"}
                                                          : QStringList();
        int number = 0;
        for (const QString &entry : entries) {
            // Splits an entry such as "1010:0.5" into the number 1010, which must exist in the
            // master data, and the amount 0.5, read further below.
            const MasterMaterial &material = materialNumbered(entry.section(u':', 0, 0).toInt());
            // The descriptive fields are copied from the master data and not referred to, and no
            // cost is written here. The number is stored as text.
            put("operation-materials", QJsonObject{{"id", QStringLiteral("%1-mat-%2").arg(context.id).arg(++number)},
                                                   {"idparent", context.id},
                                                   {"idnummer", QString::number(material.number)},
                                                   {"idnummer1", text(material.number1)},
                                                   {"bezeichnung", text(material.name)},
                                                   {"gruppe", text(material.group)},
                                                   {"beschreibung", text(material.description)},
                                                   {"einheit", text(material.unit)},
                                                   {"gesamtanzahl", entry.section(u':', 1).toDouble()}});
        }
    }

    // The alarm loops that called the operation's forces.
    static QStringList alarmLoops(const Context &context)
    {
        // Used for the loop records as well as for the wording of the alarm message, so that the
        // two name the same loops in the same order. The standby's loop is added last, whenever
        // the standby is among the vehicles.
        QStringList loops = context.subcase ? parts(context.subcase->loops) : QStringList{text("21-90 Führungsstab")};
        if (parts(context.row->vehicles).contains(kStandby))
            loops << text("21-20 Bereitschaft");
        return loops;
    }

    void seedStrips(const Context &context)
    {
        // The loops were triggered one minute before the operation begins: for 07:42 they show
        // 07:41.
        const QDateTime alarm = context.begin.addSecs(-60);
        int number = 0;
        for (const QString &loop : alarmLoops(context)) {
            QJsonObject record{{"id", QStringLiteral("%1-schleife-%2").arg(context.id).arg(++number)},
                               {"idparent", context.id},
                               {"alarmschleife", loop},
                               {"beschreibung", loopDescription(loop)}};
            insertSplit(record, "datum", "uhrzeit", alarm);
            put("operation-strips", record);
        }
    }

    // Files and documents refer to a message by this id, so it has to be built in one place. Three
    // digits keep the ids in order when sorted as text, up to 999 messages.
    QString messageId(const Context &context, int number) const
    {
        return QStringLiteral("%1-msg-%2").arg(context.id).arg(number, 3, 10, QLatin1Char('0'));
    }

    // A message of an ordinary operation before it is numbered.
    struct Entry {
        // The entries are collected in any order and sorted by this moment. It is exact to the
        // second, although the stored record shows minutes.
        QDateTime at;
        int type = 0;
        QString sender;
        QString receiver;
        QString subject;
        QString message;
    };

    // The number must already follow the order of time, since messages within the same minute can
    // no longer be told apart by the stored time.
    void putMessage(const Context &context, int number, const QDateTime &at, int type, const QString &sender,
                    const QString &receiver, const QString &subject, const QString &message)
    {
        QJsonObject record{
            {"id", messageId(context, number)}, {"idparent", context.id},    {"torvel_type", type},   {"absender", sender},
            {"torvel_receiver", receiver},      {"torvel_subject", subject}, {"lagemeldung", message}};
        insertSplit(record, "datum", "uhrzeit", at);
        put("operation-messages", record);
    }

    // A file attached to the operation, to one of its messages or to one of its documents.
    void putFile(const Context &context, int number, const QString &title, const QByteArray &content, const QDateTime &created,
                 const QString &messageId = {}, const QString &documentId = {})
    {
        // A true point in time in milliseconds, unlike the split dates, which hold local wall
        // time. The last change is set one minute later.
        const qint64 milliseconds = created.toMSecsSinceEpoch();
        // The caller chooses the number, which must be unique within the operation: sketch, note
        // and staff attachments count from 1, the report has 10, and the attachments of the
        // running fire have 20 to 23. The extension is what follows the last dot of the title, in
        // its own spelling, so "JPG" stays in capitals and each title needs an ending.
        put("operation-files", QJsonObject{{"id", QStringLiteral("%1-datei-%2").arg(context.id).arg(number)},
                                           {"operation_id", context.id},
                                           {"document_id", textOrNull(documentId)},
                                           {"message_id", textOrNull(messageId)},
                                           {"title", title},
                                           {"extension", u'.' + title.section(u'.', -1)},
                                           {"created", milliseconds},
                                           {"updated", milliseconds + 60000},
                                           {"content", byteValues(content)}});
    }

    // The location is stored as a text; no file is created there. As with the files, the caller
    // must keep the numbers apart within an operation: 1 and 2 belong to the report, 20 to the
    // site plan.
    void putDocument(const Context &context, int number, const QString &name, const QString &location,
                     const QString &messageId = {})
    {
        put("operation-documents", QJsonObject{{"id", QStringLiteral("%1-dok-%2").arg(context.id).arg(number)},
                                               {"idparent", context.id},
                                               {"bezeichnung", name},
                                               {"dokument", location},
                                               {"torvel_messageid", textOrNull(messageId)}});
    }

    void seedMessagesAndAttachments(const Context &context)
    {
        // Staff operations leave here. What follows can rely on an alarm keyword and at least one
        // vehicle.
        if (context.row->staff) {
            seedStaffMessages(context);
            return;
        }
        // The messages are numbered in the order of their times; none lies after now.
        QList<Entry> entries = context.row->daysAgo == 0 ? radioLog(context) : shortLog(context);
        // Removed before the numbering, so that the numbers have no gaps.
        entries.removeIf([this](const Entry &entry) { return entry.at > m_now; });
        // Entries with the same moment stay in the order in which they were added. The alarm
        // therefore remains ahead of the order to turn out, although both carry the operation's
        // beginning.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.at < b.at; });
        int number = 0;
        for (const Entry &entry : entries)
            putMessage(context, ++number, entry.at, entry.type, entry.sender, entry.receiver, entry.subject, entry.message);

        const qint64 span = context.begin.secsTo(context.horizon(m_now));
        // A site sketch for fires and larger operations, a note of the leader for some others.
        int file = 0;
        // The standby and the control centre count as vehicles here, those without reported times
        // do not.
        if (text(context.subcase->abbreviation).startsWith(u'B') || context.vehicles.size() >= 4)
            putFile(context, ++file, QStringLiteral("Lageskizze.png"), siteSketchPng(), context.begin.addSecs(span / 3));
        // Depends on the row's position: indexes 1, 4, 7 and so on get the note.
        if (context.index % 3 == 1) {
            const QByteArray note = text("Einsatzstelle %1: %2\nÜbergabe an den Eigentümer bzw. die Polizei.\n")
                                        .arg(site(*context.row), text(context.subcase->situation))
                                        .toUtf8();
            putFile(context, ++file, QStringLiteral("Notiz Einsatzleiter.txt"), note, context.begin.addSecs(span / 2));
        }
    }

    // Attachments of every kind on the running fire: photos whose extensions are written in upper
    // and in lower case, a site plan as a PDF linked to its stored document, and a text file.
    void seedAttachmentKinds(const Context &context)
    {
        // Compares the id and not the days, so the attachments stay with the first row of
        // kOperations.
        if (context.id != u"einsatz-01")
            return;
        // Reads from the resources built into the program. A file that cannot be opened gives
        // empty content, and its record is written all the same.
        auto resource = [](const char *name) {
            QFile file(QStringLiteral(":/devserver/demo_files/") + QLatin1String(name));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const qint64 span = context.begin.secsTo(context.horizon(m_now));
        // A share of the time up to now, cut to whole seconds: 0.3 of 165 minutes is 49 and a half
        // minutes after the beginning.
        auto at = [&context, span](double share) { return context.begin.addSecs(qint64(span * share)); };
        // Numbers from 20 upwards keep clear of the sketch stored as number 1 in the step before.
        putFile(context, 20, QStringLiteral("Foto Angriffsweg.JPG"), resource("foto_angriffsweg.jpg"), at(0.3));
        putFile(context, 21, QStringLiteral("Foto Drehleiter.jpeg"), resource("foto_drehleiter.jpg"), at(0.4));
        const QString plan = QStringLiteral("Lageplan %1.pdf").arg(text(context.row->street));
        // The number 20 is repeated in the id that the PDF below refers to; both have to be
        // changed together.
        putDocument(context, 20, QStringLiteral("Lageplan"), QStringLiteral("\\\\srv-fw01\\Objektpläne\\") + plan);
        putFile(context, 22, plan,
                reportPdf({text("Freiwillige Feuerwehr Altenbrück - Lageplan"), text("Objekt: %1").arg(site(*context.row)),
                           text("Zufahrt über die Hauptstraße, Hydrant vor dem Gebäude.")}),
                at(0.2), {}, QStringLiteral("%1-dok-20").arg(context.id));
        putFile(context, 23, QStringLiteral("Atemschutzüberwachung.txt"),
                text("Trupp 1: 2 Atemschutzgeräteträger, Einstieg über Treppenraum.\nTrupp 2: Sicherheitstrupp bereit.\n").toUtf8(),
                at(0.5));
    }

    // The log keeper's entry of the alarm: no sender, no receiver.
    static Entry alarmEntry(const Context &context)
    {
        // Timed at the operation's beginning, one minute after the loops themselves.
        return {context.begin, 0, {}, {}, text("Alarmierung"), text("Alarmiert über %1.").arg(alarmLoops(context).join(u", "))};
    }

    // Alarm, arrival, perhaps a note of the leader, situation, perhaps an order of the control
    // centre, hand-over: spread over the operation, or over the time up to now while it runs.
    QList<Entry> shortLog(const Context &context)
    {
        // Speaks for the operation in all its messages. Requires a non-empty vehicle list.
        const QString lead = text(context.vehicles.first().engine->radioName);
        const qint64 span = context.begin.secsTo(context.horizon(m_now));
        // Times are shares of the operation's length. For one of 65 minutes beginning at 07:42,
        // the arrival at 0.12 falls on 07:49 and the order at 0.5 on 08:14.
        auto at = [&context, span](double share) { return context.begin.addSecs(qint64(span * share)); };
        QList<Entry> entries{
            alarmEntry(context),
            {at(0.12), 0, lead, "Leitstelle", "Lagemeldung",
             lead + text(" an Leitstelle: an der Einsatzstelle eingetroffen, erkunden.")},
            {at(0.35), 3, lead, "Leitstelle", "Lagebericht", text(context.subcase->situation)},
        };
        // Drawn for each operation with a short log, whether or not the message is then written,
        // like the draw below. The entries are appended out of order on purpose, as the caller
        // sorts them.
        if (below(2) == 0)
            entries.append({at(0.5), 1, "Leitstelle", lead, "Auftrag",
                            text("Zufahrt für den Rettungsdienst freihalten, Polizei ist auf Anfahrt.")});
        if (below(2) == 0)
            entries.append({at(0.2), 0, lead, {}, {}, text("Einsatzstelle erkundet, Maßnahmen eingeleitet.")});
        if (text(context.subcase->abbreviation) == u"B BMA")
            entries.append({at(0.7), 2, "Leitstelle", text("Betreiber BMA"), "E-Mail",
                            text("Benachrichtigung des Betreibers über die Auslösung der Brandmeldeanlage.")});
        if (context.end)
            entries.append({at(0.95), 0, lead, "Leitstelle", "Einsatzende", text("Einsatzstelle übergeben, Kräfte rücken ein.")});
        return entries;
    }

    // The radio traffic of the running fire so far: alarm and order, the vehicles' status
    // reports, the entries of kFireLog, the breathing apparatus teams going in and coming out,
    // and the log keeper's interim notes every quarter of an hour.
    QList<Entry> radioLog(const Context &context)
    {
        const QString lead = text(context.vehicles.first().engine->radioName);
        const Operation &row = *context.row;
        QList<Entry> entries{
            alarmEntry(context),
            {context.begin, 1, "Leitstelle", lead, "Einsatzauftrag",
             text("%1 %2, %3, %4: %5.")
                 .arg(text(row.subcase), text(context.subcase->keyword), site(row), text(row.object), text(row.alarm))},
        };

        // Becomes the arrival of the last vehicle, from which the fixed entries, the first team
        // and the interim notes are timed. Starting with the beginning keeps it valid even if no
        // vehicle had arrived.
        QDateTime onScene = context.begin;
        for (const Deployed &vehicle : context.vehicles) {
            const QString name = text(vehicle.engine->radioName);
            if (name == kStandby) {
                // The strength is the one corrected after the crews were filled, so it matches the
                // registrations.
                entries.append({*vehicle.departure, 0, name, "Leitstelle", kStandby,
                                text("Bereitschaft im Gerätehaus Mitte hergestellt, %1 Einsatzkräfte.").arg(vehicle.crew)});
                continue;
            }
            if (name == kCentre) {
                entries.append({*vehicle.departure, 0, name, "Leitstelle", text("FEZ"),
                                text("Feuerwehreinsatzzentrale besetzt, %1 Einsatzkräfte.").arg(vehicle.crew)});
                continue;
            }
            // The leader is counted apart from the rest: a strength of 7 is reported as "1/6".
            entries.append({*vehicle.departure, 0, name, "Leitstelle", "Status 3",
                            text("Einsatz übernommen, ausgerückt mit Stärke 1/%1.").arg(vehicle.crew - 1)});
            if (vehicle.arrival) {
                entries.append({*vehicle.arrival, 0, name, "Leitstelle", "Status 4", text("An der Einsatzstelle eingetroffen.")});
                onScene = std::max(onScene, *vehicle.arrival);
            }
        }
        for (const LogEntry &entry : kFireLog) {
            entries.append({onScene.addSecs(entry.minute * 60), entry.type, text(entry.sender), text(entry.receiver),
                            text(entry.subject), text(entry.message)});
        }

        // A team goes in every 9 to 12 minutes, checks its pressure after 10 and 20 minutes,
        // turns back and is out of the danger area after 25 to 28 minutes.
        const QString monitor = text("Atemschutzüberwachung");
        QList<std::pair<QDateTime, QDateTime>> missions;  // going in, out again
        // The loop has no condition of its own and ends when a team would not be out again by now.
        // Later teams cannot be out earlier: they go in at least 9 minutes after, while their stay
        // is at most 3 minutes shorter. Each team in the log has therefore also come out.
        for (QDateTime goingIn = onScene.addSecs(60);; goingIn = goingIn.addSecs((9 + below(4)) * 60)) {
            const int minutes = 25 + below(4);
            const QDateTime out = goingIn.addSecs(minutes * 60);
            if (out > m_now)
                break;
            const qsizetype mission = missions.size();
            // The four teams take turns. The same team is due again after at least 36 minutes and
            // is out after 28 at the latest, so it is never inside twice at once.
            const QString team = text(kTeams[mission % qsizetype(std::size(kTeams))]);
            // From the thirteenth team on, the index stays at the last task.
            const QString task = text(kTeamTasks[std::min(mission, qsizetype(std::size(kTeamTasks)) - 1)]);
            // The bottles start with 290 or 300 bar and lose 6 to 8 bar a minute, one rate for the
            // whole stay of a team.
            const int full = 290 + 10 * below(2);
            const int perMinute = 6 + below(3);
            // Rounded down to tens, as read from a gauge. With 300 bar and 8 a minute the checks
            // show 220 after 10 minutes, 140 after 20 and 130 after 21. The lowest value the draws
            // allow is 60 bar, for 290 bar and 28 minutes, so the pressure cannot become negative.
            auto pressure = [full, perMinute](int minute) { return (full - perMinute * minute) / 10 * 10; };
            auto after = [&goingIn](int minute) { return goingIn.addSecs(minute * 60); };
            entries.append({goingIn, 0, team, monitor, "Atemschutz",
                            text("Trupp geht vor, Flaschendruck %1 bar. Auftrag: %2.").arg(full).arg(task)});
            entries.append({after(3), 0, team, monitor, {}, text("Am Einsatzziel angekommen.")});
            entries.append({after(10), 0, team, monitor, {}, text("Druckkontrolle: %1 bar.").arg(pressure(10))});
            entries.append({after(20), 0, team, monitor, {}, text("Druckkontrolle: %1 bar.").arg(pressure(20))});
            entries.append({after(21), 0, team, monitor, "Atemschutz", text("Rückzug angetreten, %1 bar.").arg(pressure(21))});
            const QString left =
                text("%1 außer Gefahrenbereich nach %2 Minuten, Restdruck %3 bar.").arg(team).arg(minutes).arg(pressure(minutes));
            entries.append({out, 0, monitor, {}, "Atemschutz", left});
            // Kept for the interim notes below, which count the teams from the same times that the
            // log shows.
            missions.append({goingIn, out});
        }

        // A note every 15 minutes from the last arrival up to now. It comes after the loop over
        // the teams because it needs all of their times.
        for (QDateTime at = onScene.addSecs(15 * 60); at <= m_now; at = at.addSecs(15 * 60)) {
            // The time out no longer counts as inside, so a team coming out in the very moment of
            // the note is left out.
            const auto inside = std::count_if(missions.begin(), missions.end(),
                                              [&at](const auto &mission) { return mission.first <= at && at < mission.second; });
            // Counts all teams that have gone in so far, including those already out. At the first
            // note, 15 minutes after the last arrival, the teams of minute 1 and of minute 10 to
            // 13 are in, so it speaks of two teams and two missions.
            const auto started =
                std::count_if(missions.begin(), missions.end(), [&at](const auto &mission) { return mission.first <= at; });
            const QString teams = inside == 0   ? text("kein Trupp")
                                  : inside == 1 ? text("ein Trupp")
                                                : text("%1 Trupps").arg(inside);
            // The minutes are counted from the beginning of the operation and not from the last
            // arrival: with an arrival at minute 14 the first note says 29.
            const QString note =
                text("Zwischenstand nach %1 Minuten: %2 unter Atemschutz im Einsatz, bisher %3 Atemschutzeinsätze.")
                    .arg(context.begin.secsTo(at) / 60)
                    .arg(teams)
                    .arg(started);
            entries.append({at, 0, {}, {}, {}, note});
        }
        return entries;
    }

    void seedStaffMessages(const Context &context)
    {
        // Three separate counters: messages, files and documents are numbered independently, and
        // not every message has an attachment.
        int number = 0;
        int file = 0;
        int document = 0;
        for (const StaffMessage &message : kStaffMessages) {
            if (message.operation != context.index)
                continue;
            const QDateTime at = context.begin.addSecs(message.minute * 60);
            // Raises the number first and is then passed on as the link, so file and document
            // refer to exactly the id that putMessage() builds from the same number.
            const QString id = messageId(context, ++number);
            putMessage(context, number, at, message.type, text(message.sender), text(message.receiver), text(message.subject),
                       text(message.message));
            const QString attachment = text(message.attachment);
            if (attachment.isEmpty())
                continue;
            const QByteArray content = attachment.endsWith(u".png")
                                           ? siteSketchPng()
                                           : (text(message.subject) + u'\n' + text(message.message) + u'\n').toUtf8();
            // An attachment is stored twice: the content as a file and the place where it is kept
            // as a document. Both point to the message and not to each other.
            putFile(context, ++file, attachment, content, at, id);
            putDocument(context, ++document, attachment,
                        QStringLiteral("\\\\srv-fw01\\Stab\\%1\\%2").arg(context.begin.toString(u"yyyy-MM-dd"), attachment), id);
        }
    }

    // Documents and the signed report of operations whose report is written.
    void seedDocumentsAndReport(const Context &context)
    {
        const int state = QString::fromLatin1(context.row->state).toInt();
        // Staff operations get no report even when they are accounted. The end is required because
        // the report prints it and the signatures are dated from it.
        if (state < 2 || context.row->staff || !context.end)
            return;
        // With a hyphen between year and number, since the text becomes part of file and folder
        // names, where a slash would separate folders.
        const QString number = QStringLiteral("%1-%2").arg(context.year).arg(context.number, 3, 10, QLatin1Char('0'));
        const QString fileName = QStringLiteral("Einsatzbericht %1.pdf").arg(number);
        const QString folder = QStringLiteral("\\\\srv-fw01\\Einsatzberichte\\%1\\").arg(context.year);
        putDocument(context, 1, QStringLiteral("Einsatzbericht"), folder + fileName);
        // The photo documentation is added when the review has released the operation.
        if (state >= 3)
            putDocument(context, 2, QStringLiteral("Fotodokumentation"), QStringLiteral("\\\\srv-fw01\\Fotos\\%1\\").arg(number));

        // Relies on the leader having been chosen. That is given, as the first seat of the first
        // vehicle is filled from a full pool.
        const Person &leader = kPersons[context.leader];
        QStringList lines{
            text("Freiwillige Feuerwehr Altenbrück - Einsatzbericht"),
            text("Einsatz %1: %2 - %3")
                .arg(context.fullNumber(), text(context.subcase->abbreviation), text(context.subcase->keyword)),
            text("Beginn: %1 Uhr, Ende: %2 Uhr")
                .arg(context.begin.toString(u"dd.MM.yyyy HH:mm"), context.end->toString(u"dd.MM.yyyy HH:mm")),
            text("Einsatzort: %1, %2 %3").arg(site(*context.row), kZip, kTown),
            text("Einsatzleiter: %1 %2").arg(text(leader.first), text(leader.last)),
            QString(),
        };
        // Wrapped to 90 characters because the PDF writer does not break lines itself.
        lines << wrapped(text(context.row->report), 90);
        const QByteArray pdf = reportPdf(lines);
        // Linked to document 1 created above, and dated two hours after the end.
        putFile(context, 10, fileName, pdf, context.end->addSecs(2 * 3600), {}, QStringLiteral("%1-dok-1").arg(context.id));

        // A SHA-256 over the bytes of the PDF followed by the signer's id. The two signers of one
        // report therefore have different hashes, and any change to the PDF changes both. The hash
        // has to be made from the same bytes that are stored as the report.
        auto hash = [&pdf](const QString &signer) {
            return QString::fromLatin1(QCryptographicHash::hash(pdf + signer.toUtf8(), QCryptographicHash::Sha256).toHex());
        };
        // The user signs one day after the end and the reviewer three days after, so the order of
        // the signatures is right.
        const QDateTime signedByUser = context.end->addDays(1);
        const bool userSigned = context.index != kUnsignedReport;
        // From state 3 on. In state 2 the four fields of the reviewer are present but null.
        const bool reviewed = state >= 3;
        const QDateTime signedByReviewer = context.end->addDays(3);
        put("operation-reports",
            QJsonObject{{"id", QStringLiteral("%1-bericht").arg(context.id)},
                        {"operation_id", context.id},
                        {"user_sign_id", userSigned ? QJsonValue("u-einsatzleiter") : QJsonValue()},
                        {"user_sign_name", userSigned ? QJsonValue("Anna Berger") : QJsonValue()},
                        {"user_sign_date", userSigned ? QJsonValue(databaseDateTime(signedByUser)) : QJsonValue()},
                        {"user_sign_hash", userSigned ? QJsonValue(hash("u-einsatzleiter")) : QJsonValue()},
                        {"admin_sign_id", reviewed ? QJsonValue("u-freigabe") : QJsonValue()},
                        {"admin_sign_name", reviewed ? QJsonValue("Frieda Wagner") : QJsonValue()},
                        {"admin_sign_date", reviewed ? QJsonValue(databaseDateTime(signedByReviewer)) : QJsonValue()},
                        {"admin_sign_hash", reviewed ? QJsonValue(hash("u-freigabe")) : QJsonValue()},
                        {"report", byteValues(pdf)},
                        {"extension", ".pdf"}});
    }

    // The operation's notes, numbered in the order of kNotes, and the entry of each; times in
    // milliseconds, as the client sends them.
    void seedNotes(const Context &context)
    {
        // Counts the notes of this operation alone, so the ids begin with 1 for each.
        int number = 0;
        for (const Note &note : kNotes) {
            if (note.operation != context.index)
                continue;
            // The entry's id is this one with a suffix, and the entry also names it as its log.
            // With one entry for each note that is enough to keep the ids unique.
            const QString id = QStringLiteral("%1-notiz-%2").arg(context.id).arg(++number);
            put("operation-logs", QJsonObject{{"id", id},
                                              {"operation_id", context.id},
                                              {"created", context.begin.addSecs(note.created * 60).toMSecsSinceEpoch()},
                                              {"updated", context.begin.addSecs(note.updated * 60).toMSecsSinceEpoch()},
                                              {"headline", text(note.headline)},
                                              {"deleted", 0}});
            put("operation-log-entries", QJsonObject{{"id", id + QStringLiteral("-text")},
                                                     {"operation_id", context.id},
                                                     {"log_id", id},
                                                     {"title", "content"},
                                                     {"content", text(note.content)}});
        }
    }

    // Held by reference and not owned; the server has to outlive the seeder, which exists just for
    // the duration of one call.
    DevServer &m_server;
    QDateTime m_now;
    // One generator for the whole run. A separate one for each step would make the steps
    // independent, but the results would no longer be those of the present sequence.
    QRandomGenerator m_random;
};

}  // namespace

// The seeder is a temporary, so each call starts with a fresh generator and draws the same
// sequence again. The ids come from table positions and not from the moment, so a second call
// would produce the same ids. The beginnings are built as local wall time from the day of the
// given moment.
void seedDemo(DevServer &server, const QDateTime &now)
{
    DemoSeeder(server, now).run();
}

}  // namespace devserver
