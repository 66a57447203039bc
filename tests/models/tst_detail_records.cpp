/*
 * Checks how record types convert between JSON and C++ values: parsing, request bodies, display
 * texts and sort order. The conversion tests start from the shared fixtures, where a record kind
 * is looked up by name and offers a valid JSON object and a function that reads it back as a map
 * of fields. The table-driven tests come in pairs: a function ending in _data fills named rows,
 * and the function of the same name runs once for each row and fetches its columns. The tests
 * share no mutable state, because each one copies a fixture record or builds its own before
 * changing it, so their order does not matter. Expected bodies are compared as bytes, so a changed
 * key order or a number turned into text fails just as a wrong value does.
 */
#include "record_fixtures.h"

#include "errors.h"
#include "personal_model.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace torvel;
using namespace Qt::StringLiterals;

// Reading the complete server records, the request bodies with their exact key order and
// value forms, the getters and the natural orders. Runs in several time zones: split dates
// keep their calendar day and wall-clock time.

using namespace fixtures;

namespace {

// Parses the valid fixture record of the given kind into its C++ type. The name and the template
// argument are passed separately and nothing ties them together, so a call must name the kind that
// belongs to T. T needs a static fromJson that accepts the fixture's JSON object.
template<typename T>
T fromFixture(const char *name)
{
    return T::fromJson(recordKind(QString::fromLatin1(name)).valid);
}

}  // namespace

// Qt Test finds the private slots by name through the meta-object. A slot ending in _data is run
// as the row source for its partner and not as a test of its own, so renaming one of a pair means
// renaming both.
class TestDetailRecords : public QObject {
    Q_OBJECT

private slots:
    // One row for each record kind, listing the complete set of fields that reading must deliver
    // under the server's key names. A field added to a fixture's reader has to be added here as
    // well, since the key lists are compared too.
    void readComplete_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QVariantMap>("expected");

        // A moment arrives split into a date key and a time key, and both are expected to hold the
        // same combined value. The times 01:30 and 23:59 lie close to midnight, so a conversion
        // through UTC would move them to a neighbouring day in many time zones, while 14:07 alone
        // would often hide such a shift.
        QTest::newRow("OperationEngine") << "OperationEngine"
                                         << QVariantMap{{"id", "oe-1"},
                                                        {"idparent", "op-1"},
                                                        {"idgeraet", "eng-1"},
                                                        {"art", "LF"},
                                                        {"typ", "HLF 20"},
                                                        {"funkrufname", "HLF 1"},
                                                        {"einsatzdauer", "2:23"},
                                                        {"besatzung", 9},
                                                        {"status3date", local(2024, 3, 5, 14, 7)},
                                                        {"status3time", local(2024, 3, 5, 14, 7)},
                                                        {"status2date", local(2024, 3, 6, 1, 30)},
                                                        {"status2time", local(2024, 3, 6, 1, 30)},
                                                        {"status4date", local(2024, 3, 7, 14, 15)},
                                                        {"status4time", local(2024, 3, 7, 14, 15)},
                                                        {"status1date", local(2024, 3, 8, 23, 59)},
                                                        {"status1time", local(2024, 3, 8, 23, 59)}};
        QTest::newRow("Engine") << "Engine"
                                << QVariantMap{{"id", "e-1"},
                                               {"bezeichnung", "Hilfeleistungslöschfahrzeug"},
                                               {"art", "LF"},
                                               {"typ", "HLF 20"},
                                               {"funkrufname", "HLF 1"},
                                               {"kennzeichen", "AB-FW 112"}};
        // The four flags are expected as booleans here, although the wire form is the text "J" or
        // an empty text, as the address bodies further down show.
        QTest::newRow("OperationAddress")
            << "OperationAddress"
            << QVariantMap{{"id", "a-1"},          {"idparent", "op-1"},    {"titel", "Dr."},           {"anrede", "Frau"},
                           {"name2", "Anna"},      {"name1", "Berger"},     {"strasse", "Hauptstraße"}, {"hausnummer", "12a"},
                           {"plz", "12345"},       {"ort", "Musterstadt"},  {"bemerkung", "Halterin"},  {"geschaedigter", true},
                           {"eigentuemer", false}, {"kostentraeger", true}, {"verursacher", false}};
        QTest::newRow("OperationOrganisation") << "OperationOrganisation"
                                               << QVariantMap{{"id", "org-1"},
                                                              {"idparent", "op-1"},
                                                              {"organisation", "Polizei"},
                                                              {"ansprechpartner", "POK Weber"},
                                                              {"organisationzusatz", "Revier Mitte"}};
        QTest::newRow("Organisation") << "Organisation" << QVariantMap{{"id", "o-1"}, {"menuvalue", "Technisches Hilfswerk"}};
        QTest::newRow("MaterialModel") << "MaterialModel"
                                       << QVariantMap{{"id", "m-1"},           {"idnummer", "4711"},
                                                      {"idnummer1", "A-12"},   {"bezeichnung", "Ölbindemittel"},
                                                      {"gruppe", "Verbrauch"}, {"beschreibung", "Sack 20 kg"},
                                                      {"einheit", "Sack"}};
        // The amount is fractional on purpose of the check: 2.5 would come back as 2 or 3 if the
        // count were read as an integer.
        QTest::newRow("OperationMaterial") << "OperationMaterial"
                                           << QVariantMap{{"id", "om-1"},
                                                          {"idparent", "op-1"},
                                                          {"idnummer", "4711"},
                                                          {"idnummer1", "A-12"},
                                                          {"bezeichnung", "Ölbindemittel"},
                                                          {"gruppe", "Verbrauch"},
                                                          {"beschreibung", "Sack 20 kg"},
                                                          {"einheit", "Sack"},
                                                          {"gesamtanzahl", 2.5}};
        // "created" is an integer and "updated" a text of digits: both are instants.
        QTest::newRow("OperationFile") << "OperationFile"
                                       << QVariantMap{{"id", "f-1"},
                                                      {"operation_id", "op-1"},
                                                      {"document_id", "d-1"},
                                                      {"message_id", "msg-1"},
                                                      {"title", "Lageplan"},
                                                      {"extension", ".pdf"},
                                                      {"created", QDateTime::fromMSecsSinceEpoch(1700000000123)},
                                                      {"updated", QDateTime::fromMSecsSinceEpoch(1700000100456)},
                                                      {"content", QByteArray("%PDF\0\xff", 6)}};
        // The raw string literal keeps the backslashes of the network path as they are, so the
        // expected value begins with two of them.
        QTest::newRow("Document") << "Document"
                                  << QVariantMap{{"id", "d-1"},
                                                 {"bezeichnung", "Einsatzbericht"},
                                                 {"dokument", R"(\\server\einsatz\bericht.pdf)"}};
        QTest::newRow("Message") << "Message"
                                 << QVariantMap{{"id", "msg-1"},
                                                {"idparent", "op-1"},
                                                {"torvel_type", 3},
                                                {"absender", "ELW 1"},
                                                {"torvel_receiver", "Leitstelle"},
                                                {"torvel_subject", "Lage"},
                                                {"lagemeldung", "Feuer aus"},
                                                {"datum", local(2024, 3, 5, 14, 7)},
                                                {"uhrzeit", local(2024, 3, 5, 14, 7)}};
        QTest::newRow("Strip") << "Strip"
                               << QVariantMap{{"id", "s-1"},
                                              {"alarmschleife", "Schleife 12"},
                                              {"beschreibung", "Vollalarm"},
                                              {"datum", local(2024, 3, 5, 13, 58)},
                                              {"uhrzeit", local(2024, 3, 5, 13, 58)}};
        // The report content is expected as bytes and not as text. The signing fields are filled
        // here; their unset form is covered by the unsigned report among the bodies.
        QTest::newRow("OperationReport") << "OperationReport"
                                         << QVariantMap{{"id", "r-1"},
                                                        {"operation_id", "op-1"},
                                                        {"user_sign_id", "u-1"},
                                                        {"user_sign_name", "Anna Berger"},
                                                        {"admin_sign_id", "u-2"},
                                                        {"admin_sign_name", "Bernd Chef"},
                                                        {"report", QByteArray("%PDF")},
                                                        {"extension", ".pdf"}};
        QTest::newRow("Subcase") << "Subcase" << QVariantMap{{"id", "sc-1"}, {"kuerzel", "B2"}, {"stichwort", "Brand mittel"}};
        // Three moments are split into date and time keys and are expected as local values, while
        // torvel_certificate_at is a single instant expected in UTC. The three flags do not all
        // have the same value, so a reader that mixed up torvel_fulltime with one of the others
        // would be noticed.
        QTest::newRow("OperationPersonal") << "OperationPersonal"
                                           << QVariantMap{
                                                  {"id", "p-1"},
                                                  {"idparent", "op-1"},
                                                  {"idpersonal", "4711"},
                                                  {"idpv", "pv-1"},
                                                  {"idgeraet", "oe-1"},
                                                  {"name2", "Anna"},
                                                  {"name1", "Berger"},
                                                  {"funktion", "Führer"},
                                                  {"art", "LF"},
                                                  {"funkrufname", "HLF 1"},
                                                  {"typ", "HLF 20"},
                                                  {"dauer", "11:30"},
                                                  {"torvel_certificate_required", true},
                                                  {"torvel_fulltime", false},
                                                  {"torvel_operation_fulltime", true},
                                                  {"torvel_certificate_at", QDateTime(QDate(2024, 3, 8), QTime(9, 0), Qt::UTC)},
                                                  {"vondatum", local(2024, 3, 5, 14, 0)},
                                                  {"vonuhrzeit", local(2024, 3, 5, 14, 0)},
                                                  {"bisdatum", local(2024, 3, 6, 1, 30)},
                                                  {"bisuhrzeit", local(2024, 3, 6, 1, 30)},
                                                  {"torvel_fulltime_to_date", local(2024, 3, 7, 15, 45)},
                                                  {"torvel_fulltime_to_time", local(2024, 3, 7, 15, 45)}};
    }

    // Reads the fixture's valid object through the kind's own reader and compares the result field
    // by field, so that a failure points at a single value.
    void readComplete()
    {
        QFETCH(QString, record);
        QFETCH(QVariantMap, expected);
        const RecordKind &kind = recordKind(record);
        const QVariantMap fields = kind.read(kind.valid);
        // A QVariantMap keeps its keys sorted, so the two lists match exactly when the sets of
        // keys match. Without this check a surplus field would go unnoticed, because the loop
        // below visits just the expected keys.
        QCOMPARE(fields.keys(), expected.keys());
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            QCOMPARE(fields.value(it.key()), it.value());
            // Two QDateTime values are equal when they denote the same instant, even if one is
            // local and the other UTC. Comparing the time specification as well catches a value
            // that has the right instant but would be displayed in the wrong zone.
            if (it.value().typeId() == QMetaType::QDateTime)
                QCOMPARE(fields.value(it.key()).toDateTime().timeSpec(), it.value().toDateTime().timeSpec());
        }
    }

    // The exact bodies. With newId the first key must be a fresh identifier of 32 hex digits
    // (a second call gives another one); it is compared as "ID".
    void bodies_data()
    {
        // The column json holds the body under test and again holds the body from a second,
        // independent call. Whether the two must differ or be identical depends on newId.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("again");
        QTest::addColumn<bool>("newId");
        QTest::addColumn<QByteArray>("expected");

        // Builds the body twice and stores the serialised bytes in the row. The callable runs
        // right here, so the lambdas below may capture local records by reference: nothing refers
        // to those records once the row exists, and a record changed later does not alter an
        // earlier row.
        auto row = [](const char *name, auto makeParams, bool newId, const char *expected) {
            QTest::newRow(name) << makeParams().toJson() << makeParams().toJson() << newId << QByteArray(expected);
        };

        const OperationEngine engine = fromFixture<OperationEngine>("OperationEngine");
        // Passing false keeps the record's own id. Each moment is split again for the wire: the
        // date key carries the calendar day as midnight with a Z suffix, the time key the
        // wall-clock hours and minutes. For 01:30 on 6 March this gives "2024-03-06T00:00:00.000Z"
        // and "01:30" in whatever zone the test runs, so the day is not shifted to UTC.
        row(
            "OperationEngine own id", [&] { return engine.toParams(false); }, false,
            R"({"id":"oe-1","idparent":"op-1","idgeraet":"eng-1","typ":"HLF 20","art":"LF","funkrufname":"HLF 1",)"
            R"("einsatzdauer":"2:23","besatzung":9,"status3date":"2024-03-05T00:00:00.000Z","status3time":"14:07",)"
            R"("status2date":"2024-03-06T00:00:00.000Z","status2time":"01:30","status4date":"2024-03-07T00:00:00.000Z",)"
            R"("status4time":"14:15","status1date":"2024-03-08T00:00:00.000Z","status1time":"23:59"})");
        // Works on a copy so that the fixture record stays complete. An unset status must still
        // write both of its keys, each as null, and an empty id is sent as an empty text when no
        // new one is requested.
        OperationEngine edited = engine;
        edited.id.clear();
        edited.status4.reset();
        edited.crew = 3;
        row(
            "OperationEngine empty id, no arrival", [&] { return edited.toParams(false); }, false,
            R"({"id":"","idparent":"op-1","idgeraet":"eng-1","typ":"HLF 20","art":"LF","funkrufname":"HLF 1",)"
            R"("einsatzdauer":"2:23","besatzung":3,"status3date":"2024-03-05T00:00:00.000Z","status3time":"14:07",)"
            R"("status2date":"2024-03-06T00:00:00.000Z","status2time":"01:30","status4date":null,"status4time":null,)"
            R"("status1date":"2024-03-08T00:00:00.000Z","status1time":"23:59"})");
        // Called without an argument, toParams puts a fresh identifier in place of the record's
        // own. Apart from the id, the body equals that of the row before.
        row(
            "OperationEngine new id", [&] { return edited.toParams(); }, true,
            R"({"id":"ID","idparent":"op-1","idgeraet":"eng-1","typ":"HLF 20","art":"LF","funkrufname":"HLF 1",)"
            R"("einsatzdauer":"2:23","besatzung":3,"status3date":"2024-03-05T00:00:00.000Z","status3time":"14:07",)"
            R"("status2date":"2024-03-06T00:00:00.000Z","status2time":"01:30","status4date":null,"status4time":null,)"
            R"("status1date":"2024-03-08T00:00:00.000Z","status1time":"23:59"})");

        const OperationAddress address = fromFixture<OperationAddress>("OperationAddress");
        // A set flag is written as "J" and an unset one as an empty text, not as a JSON boolean.
        // The umlauts and the sharp s appear as plain UTF-8, because the comparison works on bytes
        // and an escaped form would not match.
        const char *addressJson =
            R"({"id":"a-1","idparent":"op-1","titel":"Dr.","anrede":"Frau","name2":"Anna","name1":"Berger",)"
            R"("strasse":"Hauptstraße","hausnummer":"12a","plz":"12345","ort":"Musterstadt","bemerkung":"Halterin",)"
            R"("geschaedigter":"J","eigentuemer":"","kostentraeger":"J","verursacher":""})";
        row(
            "OperationAddress own id", [&] { return address.toParams(false); }, false, addressJson);
        // Starts from a default record and sets the two flags that are unset in the fixture, so
        // between the two rows each flag is seen in both forms. It also fixes that unset texts are
        // written as empty texts and not as null.
        OperationAddress flagged;
        flagged.owner = true;
        flagged.causer = true;
        row(
            "OperationAddress new id", [&] { return flagged.toParams(); }, true,
            R"({"id":"ID","idparent":"","titel":"","anrede":"","name2":"","name1":"","strasse":"","hausnummer":"",)"
            R"("plz":"","ort":"","bemerkung":"","geschaedigter":"","eigentuemer":"J","kostentraeger":"","verursacher":"J"})");

        const OperationOrganisation organisation = fromFixture<OperationOrganisation>("OperationOrganisation");
        row(
            "OperationOrganisation own id", [&] { return organisation.toParams(false); }, false,
            R"({"id":"org-1","idparent":"op-1","organisation":"Polizei","ansprechpartner":"POK Weber",)"
            R"("organisationzusatz":"Revier Mitte"})");
        // The source record already has the id org-1, so this shows that a requested new id
        // replaces an existing one and does not merely fill an empty one.
        row(
            "OperationOrganisation new id", [&] { return organisation.toParams(); }, true,
            R"({"id":"ID","idparent":"op-1","organisation":"Polizei","ansprechpartner":"POK Weber",)"
            R"("organisationzusatz":"Revier Mitte"})");

        const OperationMaterial material = fromFixture<OperationMaterial>("OperationMaterial");
        row(
            "OperationMaterial own id", [&] { return material.toParams(false); }, false,
            R"({"id":"om-1","idparent":"op-1","idnummer":"4711","idnummer1":"A-12","bezeichnung":"Ölbindemittel",)"
            R"("gruppe":"Verbrauch","beschreibung":"Sack 20 kg","einheit":"Sack","gesamtanzahl":2.5})");
        // A material without numbers writes "-1" as text for both of them, while the other texts
        // stay empty. The whole count 3 must appear as 3 with no decimal part, although the same
        // field carries 2.5 in the row above.
        OperationMaterial counted;
        counted.count = 3;
        row(
            "OperationMaterial new id, defaults", [&] { return counted.toParams(); }, true,
            R"({"id":"ID","idparent":"","idnummer":"-1","idnummer1":"-1","bezeichnung":"","gruppe":"",)"
            R"("beschreibung":"","einheit":"","gesamtanzahl":3})");

        const OperationFile file = fromFixture<OperationFile>("OperationFile");
        // The file keeps its own id, so both calls must give the same bytes. Instants go out as
        // integer milliseconds, also for "updated", which arrives as text. The content becomes an
        // array of unsigned byte values: the last two bytes of the fixture, 0x00 and 0xff, give 0
        // and 255 and not an early end or -1. The document id that is read from the server is not
        // part of this body.
        row(
            "OperationFile", [&] { return file.toMap(); }, false,
            R"({"id":"f-1","operation_id":"op-1","message_id":"msg-1","created":1700000000123,"updated":1700000100456,)"
            R"("title":"Lageplan","content":[37,80,68,70,0,255],"extension":".pdf"})");
        // Each optional field that is reset must stay in the body as null. Leaving the key out, or
        // sending an empty array for the missing content, would fail the byte comparison.
        OperationFile listed = file;
        listed.messageId.reset();
        listed.created.reset();
        listed.updated.reset();
        listed.content.reset();
        row(
            "OperationFile without times and content", [&] { return listed.toMap(); }, false,
            R"({"id":"f-1","operation_id":"op-1","message_id":null,"created":null,"updated":null,)"
            R"("title":"Lageplan","content":null,"extension":".pdf"})");

        // One timestamp is split into two keys, and here the time comes before the date, unlike in
        // the vehicle body. The order belongs to the expected form.
        const Message message = fromFixture<Message>("Message");
        row(
            "Message", [&] { return message.toParams(); }, true,
            R"({"id":"ID","idparent":"op-1","torvel_type":3,"absender":"ELW 1","torvel_receiver":"Leitstelle",)"
            R"("torvel_subject":"Lage","lagemeldung":"Feuer aus","uhrzeit":"14:07","datum":"2024-03-05T00:00:00.000Z"})");

        const OperationReport report = fromFixture<OperationReport>("OperationReport");
        row(
            "OperationReport", [&] { return report.toParams(); }, true,
            R"({"id":"ID","operation_id":"op-1","user_sign_id":"u-1","user_sign_name":"Anna Berger","admin_sign_id":"u-2",)"
            R"("admin_sign_name":"Bernd Chef","report":[37,80,68,70],"extension":".pdf"})");
        // A report nobody has signed writes null for all four signing fields, whereas an empty
        // report becomes an empty array. This differs from the file body above, where absent
        // content is null.
        OperationReport unsigned_;
        unsigned_.operationId = u"op-2"_s;
        unsigned_.extension = u".pdf"_s;
        row(
            "OperationReport unsigned", [&] { return unsigned_.toParams(); }, true,
            R"({"id":"ID","operation_id":"op-2","user_sign_id":null,"user_sign_name":null,"admin_sign_id":null,)"
            R"("admin_sign_name":null,"report":[],"extension":".pdf"})");

        // The flags have different wire forms: torvel_certificate_required is a number, the two
        // full-time flags are the texts "0" and "1". The certificate time is written as null even
        // though the fixture holds one, so it does not travel back through this body. Both dates
        // come before both times, and kostenpflichtig, vorort and dauermanuell are 1 in this row
        // as well as in the next.
        const OperationPersonal personal = fromFixture<OperationPersonal>("OperationPersonal");
        row(
            "OperationPersonal", [&] { return personal.toParams(); }, true,
            R"({"id":"ID","idparent":"op-1","idpersonal":"4711","idpv":"pv-1","idgeraet":"oe-1","name2":"Anna",)"
            R"("name1":"Berger","funktion":"Führer","art":"LF","typ":"HLF 20","funkrufname":"HLF 1","dauer":"11:30",)"
            R"("torvel_certificate_required":1,"vondatum":"2024-03-05T00:00:00.000Z","bisdatum":"2024-03-06T00:00:00.000Z",)"
            R"("vonuhrzeit":"14:00","bisuhrzeit":"01:30","torvel_fulltime_to_date":"2024-03-07T00:00:00.000Z",)"
            R"("torvel_fulltime_to_time":"15:45","kostenpflichtig":1,"vorort":1,"dauermanuell":1,"torvel_fulltime":"0",)"
            R"("torvel_operation_fulltime":"1","torvel_certificate_at":null})");
        // A registration as it is created: no id, times, duration or certificate time.
        OperationPersonal created;
        // Sets only what is known when somebody registers. The fields left alone show their unset
        // form: null for the duration and for each part of the three moments, 0 for the required
        // certificate and "0" for the full-time state of the operation.
        created.idparent = "op-1";
        created.idpersonal = "4711";
        created.idpv = "pv-1";
        created.idgeraet = "oe-1";
        created.name2 = "Anna";
        created.name1 = "Berger";
        created.funktion = "Mannschaft";
        created.art = "LF";
        created.funkrufname = "HLF 1";
        created.typ = "HLF 20";
        created.fullTime = true;
        row(
            "OperationPersonal new registration", [&] { return created.toParams(); }, true,
            R"({"id":"ID","idparent":"op-1","idpersonal":"4711","idpv":"pv-1","idgeraet":"oe-1","name2":"Anna",)"
            R"("name1":"Berger","funktion":"Mannschaft","art":"LF","typ":"HLF 20","funkrufname":"HLF 1","dauer":null,)"
            R"("torvel_certificate_required":0,"vondatum":null,"bisdatum":null,"vonuhrzeit":null,"bisuhrzeit":null,)"
            R"("torvel_fulltime_to_date":null,"torvel_fulltime_to_time":null,"kostenpflichtig":1,"vorort":1,)"
            R"("dauermanuell":1,"torvel_fulltime":"1","torvel_operation_fulltime":"0","torvel_certificate_at":null})");
    }

    // Compares the body byte for byte. A generated id differs on each call, so it is first checked
    // for its form and then replaced by a fixed mark that the expected text can contain.
    void bodies()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, again);
        QFETCH(bool, newId);
        QFETCH(QByteArray, expected);

        if (newId) {
            // The anchor and the opening brace demand that the id is the first key, and the class
            // allows lower-case hex digits without dashes. The raw string needs its own delimiter
            // because the pattern contains a closing parenthesis followed by a quote, which would
            // end a plain raw literal. Being static, the expression is built once and reused for
            // the later rows.
            static const QRegularExpression id(QStringLiteral(R"re(^\{"id":"([0-9a-f]{32})",)re"));
            const QRegularExpressionMatch first = id.match(QString::fromUtf8(json));
            const QRegularExpressionMatch second = id.match(QString::fromUtf8(again));
            QVERIFY2(first.hasMatch(), json.constData());
            QVERIFY2(second.hasMatch(), again.constData());
            // Guards against an id that has the right form but is constant or cached between
            // calls.
            QVERIFY(first.captured(1) != second.captured(1));
            // Changes the local copy fetched for this row, so the remaining bytes can be compared
            // exactly without knowing the generated value.
            json.replace(first.captured(1).toLatin1(), "ID");
        } else {
            // With its own id a record must serialise the same way each time. A difference here
            // would mean that something generated or time-dependent has entered the body.
            QCOMPARE(again, json);
        }
        QCOMPARE(json, expected);
    }

    // A vehicle the client writes (crew as a number) reads back as it was, and so does the
    // server's form of the same record (crew as a text of digits).
    void operationEngineReadsItsOwnBody()
    {
        // The crew and the status are changed so that the round trip covers a value other than the
        // fixture's 9 and a moment written as two nulls, which must be read back as unset.
        OperationEngine engine = fromFixture<OperationEngine>("OperationEngine");
        engine.crew = 3;
        engine.status4.reset();
        // The own id has to be kept, since a fresh one would make the records differ. Parsing into
        // an object drops the written key order, so this test is about values and leaves the order
        // to the body rows.
        QJsonObject written = QJsonDocument::fromJson(engine.toParams(false).toJson()).object();
        QCOMPARE(written.value(u"besatzung"_s), QJsonValue(3));
        QCOMPARE(OperationEngine::fromJson(written), engine);
        // Replaces the number 3 by the text "3" in the same object, so the way the crew is encoded
        // is the only difference between the two reads.
        written.insert(u"besatzung"_s, u"3"_s);
        QCOMPARE(OperationEngine::fromJson(written), engine);
    }

    // Covers combinations of empty and filled parts. The designation is put in parentheses only
    // after a call name and stands bare without one.
    void engineTitle_data()
    {
        QTest::addColumn<QString>("radioCallName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QString>("title");

        QTest::newRow("call name and designation") << "HLF 1"
                                                   << "Löschfahrzeug"
                                                   << ""
                                                   << "HLF 1 (Löschfahrzeug)";
        QTest::newRow("all three") << "HLF 1"
                                   << "Löschfahrzeug"
                                   << "AB-FW 112"
                                   << "HLF 1 (Löschfahrzeug) [AB-FW 112]";
        QTest::newRow("call name only") << "HLF 1"
                                        << ""
                                        << ""
                                        << "HLF 1";
        QTest::newRow("designation only") << ""
                                          << "Löschfahrzeug"
                                          << ""
                                          << "Löschfahrzeug";
        QTest::newRow("designation and plate") << ""
                                               << "Löschfahrzeug"
                                               << "AB-FW 112"
                                               << "Löschfahrzeug [AB-FW 112]";
        // The plate is appended together with its leading blank, so a plate on its own gives a
        // title that begins with a space. Trimming the result would break this row.
        QTest::newRow("plate only") << ""
                                    << ""
                                    << "AB-FW 112"
                                    << " [AB-FW 112]";
        // The fallback text is used when all three parts are empty; a plate alone is enough to
        // suppress it, as the row above shows.
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << "keine Bezeichnung";
    }

    void engineTitle()
    {
        QFETCH(QString, radioCallName);
        QFETCH(QString, name);
        QFETCH(QString, plate);
        QFETCH(QString, title);
        Engine engine;
        engine.radioCallName = radioCallName;
        engine.name = name;
        engine.licensePlate = plate;
        QCOMPARE(engine.title(), title);
    }

    void addressGetters_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("addressType");

        // The identifiers are the only keys common to all rows. The last row passes them alone, so
        // it also shows that missing name and flag keys are accepted and read as empty.
        const QJsonObject ids{{"id", "a"}, {"idparent", "op"}};
        // Copies the common object and adds the row's entries to the copy, so no row sees the keys
        // of another.
        auto with = [&](std::initializer_list<std::pair<QString, QJsonValue>> entries) {
            QJsonObject object = ids;
            for (const auto &[key, value] : entries)
                object.insert(key, value);
            return object;
        };
        // Only the capital letter sets a flag: "j" for verursacher is ignored, and the type text
        // names the injured party alone.
        QTest::newRow("J and lower-case j") << with({{"name1", "Berger"}, {"geschaedigter", "J"}, {"verursacher", "j"}})
                                            << "Berger"
                                            << "Geschädigter";
        // Fixes the order within both texts. The name runs salutation, title, name2, name1. The
        // roles follow an order of their own, with Verursacher second, although that flag comes
        // last in the request body.
        QTest::newRow("all names, all flags") << with({{"anrede", "Frau"},
                                                       {"titel", "Dr."},
                                                       {"name2", "Anna"},
                                                       {"name1", "Berger"},
                                                       {"geschaedigter", "J"},
                                                       {"eigentuemer", "J"},
                                                       {"kostentraeger", "J"},
                                                       {"verursacher", "J"}})
                                              << "Frau Dr. Anna Berger"
                                              << "Geschädigter, Verursacher, Eigentümer, Kostenträger";
        // The cost bearer is given before the owner, yet the text names the owner first, so the
        // order comes from the getter and not from the input. Absent salutation and title leave no
        // extra blanks.
        QTest::newRow("company, owner and cost bearer")
            << with({{"name2", "Spedition Kurz"}, {"name1", "Disposition"}, {"kostentraeger", "J"}, {"eigentuemer", "J"}})
            << "Spedition Kurz Disposition"
            << "Eigentümer, Kostenträger";
        QTest::newRow("salutation and last name")
            << with({{"anrede", "Herr"}, {"name1", "Kurz"}, {"verursacher", "J"}}) << "Herr Kurz"
            << "Verursacher";
        QTest::newRow("nothing") << ids << ""
                                 << "";
    }

    void addressGetters()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, name);
        QFETCH(QString, addressType);
        const OperationAddress address = OperationAddress::fromJson(json);
        QCOMPARE(address.name(), name);
        QCOMPARE(address.addressType(), addressType);
    }

    // The three flags of a registration are set by the number 1 and by the text "1" some
    // writers send; anything else leaves them unset.
    void registrationFlags_data()
    {
        // The column type is QJsonValue so that number, text, boolean and null reach the reader
        // unconverted. The boolean true counts as unset, which is easy to break by reading the
        // field with a general truth test.
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("set");
        QTest::newRow("number 1") << QJsonValue(1) << true;
        QTest::newRow("text 1") << QJsonValue(u"1"_s) << true;
        QTest::newRow("number 0") << QJsonValue(0) << false;
        QTest::newRow("text 0") << QJsonValue(u"0"_s) << false;
        QTest::newRow("true") << QJsonValue(true) << false;
        QTest::newRow("null") << QJsonValue() << false;
    }

    void registrationFlags()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, set);
        // Takes a copy of the valid record, so the fixture stays unchanged for the other rows and
        // tests. All three flags get the same value, because they must follow the same rule when
        // read, even though they are written in different forms.
        QJsonObject map = recordKind(u"OperationPersonal"_s).valid;
        for (const char *key : {"torvel_certificate_required", "torvel_fulltime", "torvel_operation_fulltime"})
            map.insert(QLatin1String(key), value);
        const OperationPersonal personal = OperationPersonal::fromJson(map);
        QCOMPARE(personal.certificateRequired, set);
        QCOMPARE(personal.fullTime, set);
        QCOMPARE(personal.operationFullTime, set);
    }

    // A person is read from the map nested under "personal" when there is one; full time is the
    // number 1 only.
    void persons()
    {
        // The flat form of a person, with the number 1 as its full-time mark. The later checks are
        // built from it by nesting it or by changing one key.
        const QJsonObject person{{u"id"_s, u"pv-1"_s},
                                 {u"idpersonal"_s, u"1001"_s},
                                 {u"name2"_s, u"Anna"_s},
                                 {u"name1"_s, u"Berger"_s},
                                 {u"ignorewebaccess"_s, 1}};
        const Personal expected{u"pv-1"_s, u"1001"_s, u"Anna"_s, u"Berger"_s, true};
        QCOMPARE(Personal::fromJson(person), expected);
        // The outer map has an id of its own, pd-7, but the result must carry pv-1 from the nested
        // map. Mixing the two levels would give the person the identifier of the surrounding
        // entry.
        QCOMPARE(Personal::fromJson(QJsonObject{{u"id"_s, u"pd-7"_s}, {u"abteilung"_s, u"Mitte"_s}, {u"personal"_s, person}}),
                 expected);
        // A null under "personal" counts as no nested map, so the person is read from the outer
        // level. The full-time key is missing here, which means false and not an error.
        QCOMPARE(Personal::fromJson(QJsonObject{{u"id"_s, u"pv-1"_s},
                                                {u"personal"_s, QJsonValue()},
                                                {u"idpersonal"_s, u"1001"_s},
                                                {u"name2"_s, u"Anna"_s},
                                                {u"name1"_s, u"Berger"_s}})
                     .fullTime,
                 false);
        // The text "1" is not accepted here, in contrast to the registration flags above, so the
        // two readers cannot share one flag rule.
        QJsonObject textFlag = person;
        textFlag.insert(u"ignorewebaccess"_s, u"1"_s);
        QCOMPARE(Personal::fromJson(textFlag).fullTime, false);
        QCOMPARE(expected.name(), u"Anna Berger"_s);
        // The last name is mandatory: a missing key raises ConversionError and does not produce a
        // person with an empty name.
        QJsonObject withoutName = person;
        withoutName.remove(u"name1"_s);
        QVERIFY_THROWS_EXCEPTION(ConversionError, Personal::fromJson(withoutName));

        // The extra parentheses around the expected department are needed because the preprocessor
        // does not treat braces as grouping and would split the macro argument at the comma.
        QCOMPARE(Department::fromJson(QJsonObject{{u"id"_s, u"d-1"_s}, {u"menuvalue"_s, u"Abteilung Süd"_s}}),
                 (Department{u"d-1"_s, u"Abteilung Süd"_s}));
    }

    // Fixes the descriptive texts. The vehicle's text shows its call name under "name". The two
    // person texts differ in order: compareName puts the last name first, while personName is the
    // form for reading.
    void texts()
    {
        QCOMPARE(fromFixture<OperationEngine>("OperationEngine").toString(), u"Engine{id: oe-1, operation: op-1, name: HLF 1}"_s);
        QCOMPARE(fromFixture<OperationFile>("OperationFile").toString(),
                 u"OperationFile{id: f-1, title: Lageplan, extension: .pdf}"_s);
        const OperationPersonal personal = fromFixture<OperationPersonal>("OperationPersonal");
        QCOMPARE(personal.compareName(), u"Berger Anna"_s);
        QCOMPARE(personal.personName(), u"Anna Berger"_s);
    }

    // The rows describe a plain comparison by code unit, without locale rules or number awareness.
    // "HLF 10" precedes "HLF 2" because the digit 1 is smaller than 2, and "Ä" (196) follows "Z"
    // (90), where a German dictionary order would place it near A.
    void engineOrder_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("sign");

        QTest::newRow("standby before ELW") << "Bereitschaft"
                                            << "ELW 1" << -1;
        QTest::newRow("same call name") << "HLF 1"
                                        << "HLF 1" << 0;
        QTest::newRow("digits by code unit") << "HLF 10"
                                             << "HLF 2" << -1;
        QTest::newRow("upper before lower case") << "b"
                                                 << "B" << 1;
        QTest::newRow("umlaut after Z") << "Ä"
                                        << "Z" << 1;
        QTest::newRow("prefix first") << "LF"
                                      << "LF 8" << -1;
    }

    void engineOrder()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(int, sign);
        // The two vehicles get different ids, so the row with equal call names yields 0 only if
        // the id takes no part in the order.
        OperationEngine a;
        a.name = left;
        a.id = u"x"_s;
        OperationEngine b;
        b.name = right;
        b.id = u"y"_s;
        // Reduces the result to -1, 0 or 1, since compareTo is only held to a sign and not to a
        // certain magnitude. The reversed call must give the opposite sign, and the less-than
        // operator must agree with both, as sorting relies on that.
        QCOMPARE((a.compareTo(b) > 0) - (a.compareTo(b) < 0), sign);
        QCOMPARE((b.compareTo(a) > 0) - (b.compareTo(a) < 0), -sign);
        QCOMPARE(a < b, sign < 0);
    }

    // The three text lists and the indicators run in parallel, one entry for each person, and must
    // have the same length. The last column lists the input positions in their sorted order.
    void personalOrder_data()
    {
        QTest::addColumn<QStringList>("functions");
        QTest::addColumn<QStringList>("lastNames");
        QTest::addColumn<QStringList>("firstNames");
        QTest::addColumn<QList<int>>("indicators");
        QTest::addColumn<QList<int>>("sorted");  // indices in natural order

        // The indicator ranks the function: Führer 0, Maschinist 1, Mannschaft 2, everything else
        // 3. Zander therefore comes first as Führer, although the other three are called Adler.
        QTest::newRow("function before name")
            << QStringList{"Mannschaft", "Maschinist", "Führer", "Bereitschaft"}
            << QStringList{"Adler", "Adler", "Zander", "Adler"} << QStringList{"Anna", "Anna", "Zoe", "Anna"}
            << QList<int>{2, 1, 0, 3} << QList<int>{2, 1, 0, 3};
        QTest::newRow("last then first name")
            << QStringList{"Mannschaft", "Mannschaft", "Mannschaft"} << QStringList{"Berger", "Adler", "Berger"}
            << QStringList{"Carl", "Zoe", "Anna"} << QList<int>{2, 2, 2} << QList<int>{1, 2, 0};
        // The lower-case "führer" gets 3 like any unknown function, so the match is
        // case-sensitive. With equal indicators the last names decide: Adler at position 1, Meier
        // at 2, Zander at 0.
        QTest::newRow("other functions share the last place")
            << QStringList{"FEZ-Personal", "Bereitschaft", "führer"} << QStringList{"Zander", "Adler", "Meier"}
            << QStringList{"A", "A", "A"} << QList<int>{3, 3, 3} << QList<int>{1, 2, 0};
        // Upper-case letters sort before lower-case ones, so "Zander" precedes "von Bach", as Z is
        // 90 and v is 118.
        QTest::newRow("case-sensitive names") << QStringList{"Mannschaft", "Mannschaft"} << QStringList{"von Bach", "Zander"}
                                              << QStringList{"A", "A"} << QList<int>{2, 2} << QList<int>{1, 0};
    }

    void personalOrder()
    {
        QFETCH(QStringList, functions);
        QFETCH(QStringList, lastNames);
        QFETCH(QStringList, firstNames);
        QFETCH(QList<int>, indicators);
        QFETCH(QList<int>, sorted);

        QList<OperationPersonal> list;
        for (qsizetype i = 0; i < functions.size(); ++i) {
            OperationPersonal personal;
            // The input position is stored as the id, which makes it possible to read the
            // resulting order from the sorted list.
            personal.id = QString::number(i);
            personal.name2 = firstNames[i];
            personal.name1 = lastNames[i];
            personal.funktion = functions[i];
            QCOMPARE(personal.sortIndicator(), indicators[i]);
            list << personal;
        }
        // Sorts through the less-than operator of the record, so this checks the operator together
        // with the indicator. A stable sort would leave persons that compare equal in their input
        // order.
        std::stable_sort(list.begin(), list.end());
        QList<int> order;
        for (const OperationPersonal &personal : list)
            order << personal.id->toInt();
        QCOMPARE(order, sorted);
        // A record must compare equal to itself, or sorting would be undefined. The call to first
        // needs a non-empty list, so a row without persons cannot be added.
        QCOMPARE(list.first().compareTo(list.first()), 0);
    }
};

// Starts the tests with a core application and no graphical one, which is enough because nothing
// here uses a window. The generated moc code has to be included below, since the class with
// Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDetailRecords)
#include "tst_detail_records.moc"
