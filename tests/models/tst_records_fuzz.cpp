/*
 * Crosses the keys of the record fixtures with a table of reading rules and checks what the
 * conversion makes of each value. rulesByRecord() assigns a rule to each key, cases() turns a rule
 * into values with their expected outcome, and wrongKinds_data() makes one test row of each
 * combination. wrongKinds() then puts the value into a copy of the valid record, reads it and
 * compares the result with a reading of the unchanged one. The times and dates in the rules have
 * to match the valid records, since a split date-time is put together from the changed key and its
 * unchanged partner.
 */
#include "record_fixtures.h"

#include "errors.h"

#include <QJsonArray>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

// Every key of every record fed with values of every kind: the conversion either fails with a
// ConversionError naming the key, or succeeds with the value or default its reading rule
// gives, leaving every other field as read from the valid record.

using namespace fixtures;

namespace {

// Each rule has its branch in cases(), which holds the exact outcomes. The rules named Checked are
// validated like their counterparts, but the value is not among the fields read, so a success is
// expected to yield nothing.
enum class Rule {
    // Fails for a missing key and for null as well as for values that are no text.
    RequiredText,
    // Absent and null give an empty text; a number, bool, object or array still fails.
    TextOrEmpty,
    OptionalText,  // text, or absent for null
    CheckedText,   // text or null, not kept
    AnyText,       // any value as text, arg: the text for absent or null
    // True for the text "J" alone. Everything else, a small "j" and a missing key included, is
    // false and not an error.
    FlagJ,
    FlagOneOrText,  // the number 1 or the text "1"
    Count,          // a whole number from 0 on, or a text of digits
    // A number or a text with a decimal point; absent and null count as 0. "2.5" is read as 2.5,
    // while "2,5" fails.
    Decimal,
    CheckedDecimal,
    // Absent and null give 1. Unlike Count, a text of digits fails here.
    IntegerOrOne,
    // Milliseconds since 1970, as a whole number or a text of digits.
    Epoch,
    // An object whose "data" is an array of numbers from 0 to 255. Absent and null are accepted
    // here but not under RequiredBytes.
    Bytes,
    RequiredBytes,
    IsoDate,
    CheckedIso,
    Date,  // date key of a split date-time, arg: the partner's time
    RequiredDate,
    Time,  // time key of a split date-time, arg: the partner's date
    // A text is taken over as it is, without a check of its form; absent and null give "0:00".
    Duration,
};

struct KeyRule {
    QString key;
    Rule rule;
    // Its type depends on the rule: a text for AnyText, a QTime for the date rules and a QDate for
    // Time. The other rules leave it unset.
    QVariant arg = {};
    QString partner = {};  // the other key of a split date-time
};

// The time is the one the valid record has under timeKey. With 14:07 there, changing the date to
// 24 December 2024 has to give that day at 14:07. Pass Rule::RequiredDate for a date that may not
// be missing.
KeyRule date(const char *key, const char *timeKey, QTime time, Rule rule = Rule::Date)
{
    return {QString::fromLatin1(key), rule, time, QString::fromLatin1(timeKey)};
}

// The counterpart of date(): here the day is the one the valid record has under dateKey, and the
// time changes.
KeyRule time(const char *key, const char *dateKey, QDate day)
{
    return {QString::fromLatin1(key), Rule::Time, day, QString::fromLatin1(dateKey)};
}

// Gives several keys the same rule. It also serves for flags and checked values, as long as the
// rule needs neither arg nor partner.
QList<KeyRule> texts(Rule rule, std::initializer_list<const char *> keys)
{
    QList<KeyRule> rules;
    for (const char *key : keys)
        rules << KeyRule{QString::fromLatin1(key), rule};
    return rules;
}

// The names have to equal those of the record kinds. A kind without an entry gets an empty list,
// which wrongKinds_data() rejects as soon as its fixture has a key.
const QMap<QString, QList<KeyRule>> &rulesByRecord()
{
    using R = Rule;
    // Within a record the date-times differ from one another, such as 5 March 14:07 for status3
    // and 6 March 1:30 for status2, so a value read from the wrong pair shows up.
    static const QMap<QString, QList<KeyRule>> rules{
        {"OperationEngine", texts(R::RequiredText, {"id", "idparent", "idgeraet", "funkrufname"})
                                + texts(R::TextOrEmpty, {"art", "typ"})
                                + QList<KeyRule>{date("status3date", "status3time", QTime(14, 7)),
                                                 time("status3time", "status3date", QDate(2024, 3, 5)),
                                                 date("status2date", "status2time", QTime(1, 30)),
                                                 time("status2time", "status2date", QDate(2024, 3, 6)),
                                                 date("status4date", "status4time", QTime(14, 15)),
                                                 time("status4time", "status4date", QDate(2024, 3, 7)),
                                                 date("status1date", "status1time", QTime(23, 59)),
                                                 time("status1time", "status1date", QDate(2024, 3, 8)),
                                                 {"einsatzdauer", R::Duration},
                                                 {"besatzung", R::Count}}},
        {"Engine",
         texts(R::RequiredText, {"id"}) + texts(R::TextOrEmpty, {"bezeichnung", "art", "typ", "funkrufname", "kennzeichen"})},
        {"OperationAddress",
         texts(R::RequiredText, {"id", "idparent"})
             + texts(R::TextOrEmpty, {"titel", "anrede", "name2", "name1", "strasse", "hausnummer", "plz", "ort", "bemerkung"})
             + texts(R::FlagJ, {"geschaedigter", "eigentuemer", "kostentraeger", "verursacher"})},
        {"OperationOrganisation", texts(R::RequiredText, {"id", "idparent", "organisation"})
                                      + texts(R::TextOrEmpty, {"ansprechpartner", "organisationzusatz"})},
        {"Organisation", texts(R::RequiredText, {"id"}) + texts(R::TextOrEmpty, {"menuvalue"})},
        {"MaterialModel", texts(R::RequiredText, {"id", "bezeichnung"})
                              + texts(R::TextOrEmpty, {"gruppe", "beschreibung", "einheit"})
                              + QList<KeyRule>{{"idnummer", R::AnyText, "null"},
                                               {"idnummer1", R::AnyText, "null"},
                                               {"kostenproeinheit", R::CheckedDecimal}}},
        {"OperationMaterial", texts(R::RequiredText, {"id", "bezeichnung"})
                                  + texts(R::TextOrEmpty, {"gruppe", "beschreibung", "einheit"})
                                  + QList<KeyRule>{{"idparent", R::AnyText, "null"},
                                                   {"idnummer", R::AnyText, "-1"},
                                                   {"idnummer1", R::AnyText, "-1"},
                                                   {"gesamtanzahl", R::Decimal}}},
        {"OperationFile", texts(R::RequiredText, {"id", "extension"})
                              + QList<KeyRule>{{"operation_id", R::AnyText, "null"},
                                               {"document_id", R::AnyText, "null"},
                                               {"title", R::AnyText, "null"},
                                               {"message_id", R::OptionalText},
                                               {"created", R::Epoch},
                                               {"updated", R::Epoch},
                                               {"content", R::Bytes}}},
        {"Document", texts(R::RequiredText, {"id"}) + texts(R::TextOrEmpty, {"bezeichnung", "dokument"})
                         + texts(R::CheckedText, {"torvel_messageid"})},
        {"Message", texts(R::RequiredText, {"id"})
                        + texts(R::TextOrEmpty, {"idparent", "absender", "torvel_receiver", "torvel_subject", "lagemeldung"})
                        + QList<KeyRule>{{"torvel_type", R::IntegerOrOne},
                                         date("datum", "uhrzeit", QTime(14, 7), R::RequiredDate),
                                         time("uhrzeit", "datum", QDate(2024, 3, 5))}},
        {"Strip", texts(R::RequiredText, {"id"}) + texts(R::TextOrEmpty, {"alarmschleife", "beschreibung"})
                      + QList<KeyRule>{date("datum", "uhrzeit", QTime(13, 58), R::RequiredDate),
                                       time("uhrzeit", "datum", QDate(2024, 3, 5))}},
        {"OperationReport", texts(R::RequiredText, {"id", "operation_id", "extension"})
                                + texts(R::OptionalText, {"user_sign_id", "user_sign_name", "admin_sign_id", "admin_sign_name"})
                                + texts(R::CheckedIso, {"user_sign_date", "admin_sign_date"})
                                + texts(R::CheckedText, {"user_sign_hash", "admin_sign_hash"})
                                + QList<KeyRule>{{"report", R::RequiredBytes}}},
        {"Subcase", texts(R::RequiredText, {"id"}) + texts(R::TextOrEmpty, {"kuerzel", "stichwort"})},
        {"OperationPersonal",
         texts(R::RequiredText,
               {"idparent", "idpersonal", "idpv", "idgeraet", "name2", "name1", "funktion", "art", "funkrufname", "typ"})
             + texts(R::OptionalText, {"id", "dauer"})
             + texts(R::FlagOneOrText, {"torvel_certificate_required", "torvel_fulltime", "torvel_operation_fulltime"})
             + QList<KeyRule>{date("vondatum", "vonuhrzeit", QTime(14, 0)),
                              time("vonuhrzeit", "vondatum", QDate(2024, 3, 5)),
                              date("bisdatum", "bisuhrzeit", QTime(1, 30)),
                              time("bisuhrzeit", "bisdatum", QDate(2024, 3, 6)),
                              date("torvel_fulltime_to_date", "torvel_fulltime_to_time", QTime(15, 45)),
                              time("torvel_fulltime_to_time", "torvel_fulltime_to_date", QDate(2024, 3, 7)),
                              {"torvel_certificate_at", R::IsoDate}}},
    };
    return rules;
}

// One value to try, with its outcome. The label becomes the last part of the row's name.
struct Case {
    const char *label;
    QJsonValue value;  // Undefined: the key is left out
    bool fails;
    QVariant expected;  // the field read from the key; invalid: absent or not kept
};

// Kept apart from null because a missing key and an explicit null are separate inputs, even where
// a rule treats them alike.
const QJsonValue absent(QJsonValue::Undefined);
const QJsonValue null;
// The expected texts under AnyText spell out this object and the array below, so they have to
// change together.
const QJsonObject object{{"a", 1}};
const QJsonArray array{1};

// The outcome of each kind of value under a rule; extra values a rule cares about come last.
QList<Case> cases(const KeyRule &rule)
{
    // An invalid QVariant, which is also what QVariantMap::value() returns for a key that isn't
    // there.
    const QVariant none;
    // One outcome for every value but a text "x", and one for absent and null.
    auto uniform = [&](QVariant missing, bool missingFails, QVariant text, bool textFails, QVariant other, bool otherFails) {
        // The arguments come in pairs of expected value and failure. RequiredText passes
        // none/true, "x"/false, none/true: absent and null fail, "x" is read as "x", and 7, 2.5,
        // true, the object and the array fail.
        return QList<Case>{
            {"absent", absent, missingFails, missing}, {"null", null, missingFails, missing}, {"text", "x", textFails, text},
            {"integer", 7, otherFails, other},         {"fraction", 2.5, otherFails, other},  {"bool", true, otherFails, other},
            {"object", object, otherFails, other},     {"array", array, otherFails, other}};
    };
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(1700000000123);
    switch (rule.rule) {
    case Rule::RequiredText:
        return uniform(none, true, "x", false, none, true);
    case Rule::TextOrEmpty:
        // A null QString compares equal to an empty one, so either reading passes.
        return uniform(QString(), false, "x", false, none, true);
    case Rule::OptionalText:
        return uniform(none, false, "x", false, none, true);
    case Rule::CheckedText:
        return uniform(none, false, none, false, none, true);
    case Rule::Duration:
        return uniform("0:00", false, "x", false, none, true);
    case Rule::AnyText: {
        const QString nullText = rule.arg.toString();
        // Values other than text are expected in their JSON spelling, objects and arrays in the
        // compact form without spaces.
        return {{"absent", absent, false, nullText},
                {"null", null, false, nullText},
                {"text", "x", false, "x"},
                {"integer", 7, false, "7"},
                {"fraction", 2.5, false, "2.5"},
                {"bool", true, false, "true"},
                {"object", object, false, R"({"a":1})"},
                {"array", array, false, "[1]"}};
    }
    case Rule::FlagJ:
        // The texts "x" and "j" are both expected to be false without a failure, which shows that
        // the comparison is exact and case-sensitive.
        return uniform(false, false, false, false, false, false) + QList<Case>{{"J", "J", false, true}, {"j", "j", false, false}};
    case Rule::FlagOneOrText:
        // The 7 among the common values gives false, so the number has to be 1 and not merely
        // other than zero.
        return uniform(false, false, false, false, false, false)
               + QList<Case>{{"number 1", 1, false, true},
                             {"number 0", 0, false, false},
                             {"text 1", "1", false, true},
                             {"text 0", "0", false, false}};
    case Rule::Count:
        // Neither -3 nor "-3" is accepted, and 2.5 fails instead of being rounded.
        return {{"absent", absent, true, none}, {"null", null, true, none},         {"text", "x", true, none},
                {"integer", 7, false, 7},       {"fraction", 2.5, true, none},      {"bool", true, true, none},
                {"object", object, true, none}, {"array", array, true, none},       {"digits", "3", false, 3},
                {"signed", "-3", true, none},   {"negative number", -3, true, none}};
    case Rule::Decimal:
    case Rule::CheckedDecimal: {
        // Both rules share the table, and value() drops the expected number for the checked one.
        // The failures stay the same: "x" and "2,5" are rejected even where the number wouldn't be
        // kept.
        const bool kept = rule.rule == Rule::Decimal;
        auto value = [&](double number) { return kept ? QVariant(number) : none; };
        return {
            {"absent", absent, false, value(0)}, {"null", null, false, value(0)},      {"text", "x", true, none},
            {"integer", 7, false, value(7)},     {"fraction", 2.5, false, value(2.5)}, {"bool", true, true, none},
            {"object", object, true, none},      {"array", array, true, none},         {"decimal text", "2.5", false, value(2.5)},
            {"comma", "2,5", true, none}};
    }
    case Rule::IntegerOrOne:
        return {{"absent", absent, false, 1},   {"null", null, false, 1},      {"text", "x", true, none},
                {"integer", 7, false, 7},       {"fraction", 2.5, true, none}, {"bool", true, true, none},
                {"object", object, true, none}, {"array", array, true, none},  {"digits", "7", true, none}};
    case Rule::Epoch:
        // The 7 stands for 7 ms after the start of 1970. The text of digits is too large for 32
        // bits, so a conversion through int would fail the row.
        return {{"absent", absent, false, none},
                {"null", null, false, none},
                {"text", "x", true, none},
                {"integer", 7, false, QDateTime::fromMSecsSinceEpoch(7)},
                {"fraction", 2.5, true, none},
                {"bool", true, true, none},
                {"object", object, true, none},
                {"array", array, true, none},
                {"digits", "1700000000123", false, instant}};
    case Rule::Bytes:
    case Rule::RequiredBytes: {
        const bool required = rule.rule == Rule::RequiredBytes;
        // 0 and 255 are the ends of the byte range and 256 is the first number beyond it. The
        // length 2 is given because the literal starts with a zero byte, which would otherwise end
        // it.
        return uniform(none, required, none, true, none, true)
               + QList<Case>{{"bytes", QJsonObject{{"data", QJsonArray{0, 255}}}, false, QByteArray("\0\xff", 2)},
                             {"byte beyond 255", QJsonObject{{"data", QJsonArray{256}}}, true, none},
                             {"data no array", QJsonObject{{"data", "x"}}, true, none}};
    }
    case Rule::IsoDate:
    case Rule::CheckedIso: {
        // Built as UTC because the text ends in Z; wrongKinds() compares the time specification
        // too.
        const QDateTime utc(QDate(2024, 3, 5), QTime(10, 20, 30), Qt::UTC);
        return uniform(none, false, none, true, none, true)
               + QList<Case>{
                   {"ISO date-time", "2024-03-05T10:20:30.000Z", false, rule.rule == Rule::IsoDate ? QVariant(utc) : none}};
    }
    case Rule::Date:
    case Rule::RequiredDate:
        // Only the day is taken from the text. "2024-12-24T00:00:00.000Z" with the partner's 14:07
        // gives 24 December 14:07 in local time, not midnight UTC.
        return uniform(none, rule.rule == Rule::RequiredDate, none, true, none, true)
               + QList<Case>{{"other day", "2024-12-24T00:00:00.000Z", false,
                              local(2024, 12, 24, rule.arg.toTime().hour(), rule.arg.toTime().minute())}};
    case Rule::Time: {
        const QDate day = rule.arg.toDate();
        // What remains of a split date-time when its time key holds no usable time: the day at
        // midnight UTC, while a date with a time is local.
        const QDateTime dateAlone(day, QTime(0, 0), Qt::UTC);
        // Absent, null, "x" and values that are no text fall back to the day alone. "08:15" on 5
        // March gives 8:15 local time that day, but "ab:cd" has to fail.
        return uniform(dateAlone, false, dateAlone, false, dateAlone, false)
               + QList<Case>{{"other time", "08:15", false, local(day.year(), day.month(), day.day(), 8, 15)},
                             {"unreadable time", "ab:cd", true, none}};
    }
    }
    // Not reached for any rule in the enum, as each case above returns. A rule added without a
    // case would end up here with no rows.
    return {};
}

}  // namespace

class TestRecordsFuzz : public QObject {
    Q_OBJECT

private slots:
    void wrongKinds_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QVariant>("expected");

        for (const RecordKind &kind : recordKinds()) {
            const QList<KeyRule> rules = rulesByRecord().value(kind.name);
            QStringList ruled;
            for (const KeyRule &rule : rules)
                ruled << rule.key;
            // A key of the fixture without a rule here would escape this table.
            const QStringList keys = kind.valid.keys();
            // Compared as sets, so the order doesn't matter, and a rule for a key the fixture
            // lacks is caught as well. qFatal() ends the program, so no run can pass with a gap in
            // the table.
            if (QSet<QString>(ruled.begin(), ruled.end()) != QSet<QString>(keys.begin(), keys.end()))
                qFatal("%s: the rules do not cover the fixture's keys", qPrintable(kind.name));
            for (const KeyRule &rule : rules) {
                for (const Case &c : cases(rule)) {
                    // Names rows like "Engine id absent", so a failure tells the record, the key
                    // and the kind of value.
                    QTest::addRow("%s %s %s", qPrintable(kind.name), qPrintable(rule.key), c.label)
                        << kind.name << rule.key << rule.partner << c.value << c.fails << c.expected;
                }
            }
        }
    }

    void wrongKinds()
    {
        QFETCH(QString, record);
        QFETCH(QString, key);
        QFETCH(QString, partner);
        QFETCH(QJsonValue, value);
        QFETCH(bool, fails);
        QFETCH(QVariant, expected);

        const RecordKind &kind = recordKind(record);
        // A copy, so the valid record stays unchanged for the second reading below.
        QJsonObject map = kind.valid;
        if (value.isUndefined())
            map.remove(key);
        else
            map.insert(key, value);

        QVariantMap fields;
        try {
            fields = kind.read(map);
        } catch (const ConversionError &error) {
            // Other exceptions are not caught here, so a conversion that fails in another way
            // fails the test.
            QVERIFY2(fails, qPrintable(u"unexpected failure: "_s + error.text()));
            QVERIFY2(error.text().contains(u'"' + key), qPrintable(error.text()));
            // A failed conversion yields no fields to compare.
            return;
        }
        QVERIFY2(!fails, "the conversion succeeded");
        // Where nothing is expected, this compares two invalid variants, so a value that should be
        // dropped but was kept is noticed.
        QCOMPARE(fields.value(key), expected);
        // QDateTime compares by instant: 10:20:30 UTC equals the same moment in local time. The
        // specification is therefore checked separately.
        if (expected.typeId() == QMetaType::QDateTime)
            QCOMPARE(fields.value(key).toDateTime().timeSpec(), expected.toDateTime().timeSpec());

        // Going through the fields of the valid record also finds those that have vanished, since
        // they read as invalid.
        const QVariantMap base = kind.read(kind.valid);
        for (auto it = base.begin(); it != base.end(); ++it) {
            // Both keys of a split date-time give the combined value, so changing "status3date"
            // also changes what is read under "status3time". For rules without a partner the name
            // is empty and the changed key alone is left out.
            if (it.key() != key && it.key() != partner)
                QCOMPARE(fields.value(it.key()), it.value());
        }
    }
};

QTEST_GUILESS_MAIN(TestRecordsFuzz)
#include "tst_records_fuzz.moc"
