/*
 * Compares JSON records with tables of keys and value kinds and returns each mismatch as a line of
 * text. problems() picks the table with rulesOf() and hands every rule to check(), which answers
 * with an empty string or a reason. For a full operation it then walks the embedded pages listed
 * in kPages and calls itself for their records, so the result is one flat list. The tables are
 * static constants built on first use; nothing else is kept between calls.
 */
#include "record_rules.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

namespace recordrules {

namespace {

// The kinds differ above all in how they treat a value that is null or absent: Text refuses both,
// Integer takes an absent key but refuses null, TypeNumber takes both. Every kind needs its case
// in check(), or its rules end in "unknown rule".
enum class Kind {
    Text,         // a text
    TextOrEmpty,  // a text, null or absent
    Integer,      // a JSON integer, or absent (read as 0)
    TypeNumber,   // a JSON integer, null or absent
    Digits,       // a text of decimal digits
    Decimal,      // absent, null, a number, or a text that is a decimal number with a point
    NumberFlag,   // the number 0 or 1 (the client reads yes only for the number 1)
    SplitDate,    // an ISO-8601 date-time text, with a time key of "HH:mm"
    // Like SplitDate, but the date may be null or absent, and then the time key is not looked at
    // either.
    SplitDateOrNull,
    IsoDateOrNull,  // an ISO-8601 date-time text, null or absent
    Milliseconds,   // an integer or a text of digits, null or absent
    Bytes,          // {"data": [byte values]}
    // Same form as Bytes, with null or an absent key allowed.
    BytesOrNull,
};

struct Rule {
    const char *key;
    Kind kind;
    const char *timeKey = nullptr;  // for split dates
};

using Rules = QList<Rule>;

// The tables are function-local statics: built on the first call and alive until the program ends,
// so the returned reference stays valid for the caller's loop.
const Rules &rulesOf(Record record)
{
    static const Rules operation{
        {"id", Kind::Text},
        {"ebeginndate", Kind::SplitDate, "ebeginntime"},
        {"eendedate", Kind::SplitDateOrNull, "eendetime"},
        {"leiststelleeinsatznummerjahr", Kind::Integer},
        {"leiststelleeinsatznummer", Kind::Integer},
        {"meldung", Kind::TextOrEmpty},
        {"eoortsteil", Kind::TextOrEmpty},
        {"bemerkung", Kind::TextOrEmpty},
        {"elname2", Kind::TextOrEmpty},
        {"elname1", Kind::TextOrEmpty},
        {"objektname", Kind::TextOrEmpty},
        {"aaoalarmstichwort", Kind::TextOrEmpty},
        {"aaoalarmkuerzel", Kind::TextOrEmpty},
        {"eostrasse", Kind::TextOrEmpty},
        {"eoort", Kind::TextOrEmpty},
        {"torvel_email", Kind::TextOrEmpty},
    };
    // Starts from the operation table, which therefore has to be defined above it. The embedded
    // "$" pages have no rule here; problems() checks them through kPages.
    static const Rules fullOperation = operation
                                       + Rules{
                                           {"einsatzart", Kind::Text},
                                           {"einsatztyp", Kind::Text},
                                           {"meldungdurch", Kind::TextOrEmpty},
                                           {"edauer", Kind::TextOrEmpty},
                                       };
    static const Rules operationEngine{
        {"id", Kind::Text},
        {"idparent", Kind::Text},
        {"idgeraet", Kind::Text},
        {"art", Kind::TextOrEmpty},
        {"typ", Kind::TextOrEmpty},
        {"funkrufname", Kind::Text},
        {"status3date", Kind::SplitDateOrNull, "status3time"},
        {"status2date", Kind::SplitDateOrNull, "status2time"},
        {"status4date", Kind::SplitDateOrNull, "status4time"},
        {"status1date", Kind::SplitDateOrNull, "status1time"},
        {"einsatzdauer", Kind::TextOrEmpty},
        {"besatzung", Kind::Digits},
    };
    static const Rules engine{
        {"id", Kind::Text},         {"bezeichnung", Kind::TextOrEmpty}, {"art", Kind::TextOrEmpty},
        {"typ", Kind::TextOrEmpty}, {"funkrufname", Kind::TextOrEmpty}, {"kennzeichen", Kind::TextOrEmpty},
    };
    static const Rules address{
        {"id", Kind::Text},
        {"idparent", Kind::Text},
        {"titel", Kind::TextOrEmpty},
        {"anrede", Kind::TextOrEmpty},
        {"name2", Kind::TextOrEmpty},
        {"name1", Kind::TextOrEmpty},
        {"strasse", Kind::TextOrEmpty},
        {"hausnummer", Kind::TextOrEmpty},
        {"plz", Kind::TextOrEmpty},
        {"ort", Kind::TextOrEmpty},
        {"bemerkung", Kind::TextOrEmpty},
        {"geschaedigter", Kind::TextOrEmpty},
        {"eigentuemer", Kind::TextOrEmpty},
        {"kostentraeger", Kind::TextOrEmpty},
        {"verursacher", Kind::TextOrEmpty},
    };
    static const Rules organisation{
        {"id", Kind::Text},
        {"idparent", Kind::Text},
        {"organisation", Kind::Text},
        {"ansprechpartner", Kind::TextOrEmpty},
        {"organisationzusatz", Kind::TextOrEmpty},
    };
    static const Rules materialModel{
        {"id", Kind::Text},
        {"bezeichnung", Kind::Text},
        {"gruppe", Kind::TextOrEmpty},
        {"beschreibung", Kind::TextOrEmpty},
        {"einheit", Kind::TextOrEmpty},
        {"kostenproeinheit", Kind::Decimal},
    };
    static const Rules operationMaterial{
        {"id", Kind::Text},
        {"bezeichnung", Kind::Text},
        {"gruppe", Kind::TextOrEmpty},
        {"beschreibung", Kind::TextOrEmpty},
        {"einheit", Kind::TextOrEmpty},
        {"gesamtanzahl", Kind::Decimal},
    };
    // The content of a file may be null, while the "report" bytes in the report table below have
    // to be there.
    static const Rules file{
        {"id", Kind::Text},
        {"message_id", Kind::TextOrEmpty},
        {"extension", Kind::Text},
        {"created", Kind::Milliseconds},
        {"updated", Kind::Milliseconds},
        {"content", Kind::BytesOrNull},
    };
    static const Rules document{
        {"id", Kind::Text},
        {"bezeichnung", Kind::TextOrEmpty},
        {"dokument", Kind::TextOrEmpty},
        {"torvel_messageid", Kind::TextOrEmpty},
    };
    static const Rules message{
        {"id", Kind::Text},
        {"idparent", Kind::TextOrEmpty},
        {"torvel_type", Kind::TypeNumber},
        {"absender", Kind::TextOrEmpty},
        {"torvel_receiver", Kind::TextOrEmpty},
        {"torvel_subject", Kind::TextOrEmpty},
        {"lagemeldung", Kind::TextOrEmpty},
        {"datum", Kind::SplitDate, "uhrzeit"},
    };
    static const Rules strip{
        {"id", Kind::Text},
        {"alarmschleife", Kind::TextOrEmpty},
        {"beschreibung", Kind::TextOrEmpty},
        {"datum", Kind::SplitDate, "uhrzeit"},
    };
    static const Rules report{
        {"id", Kind::Text},
        {"operation_id", Kind::Text},
        {"user_sign_id", Kind::TextOrEmpty},
        {"user_sign_name", Kind::TextOrEmpty},
        {"admin_sign_id", Kind::TextOrEmpty},
        {"admin_sign_name", Kind::TextOrEmpty},
        {"report", Kind::Bytes},
        {"extension", Kind::Text},
        {"user_sign_date", Kind::IsoDateOrNull},
        {"admin_sign_date", Kind::IsoDateOrNull},
        {"user_sign_hash", Kind::TextOrEmpty},
        {"admin_sign_hash", Kind::TextOrEmpty},
    };
    static const Rules subcase{{"id", Kind::Text}, {"kuerzel", Kind::TextOrEmpty}, {"stichwort", Kind::TextOrEmpty}};
    // The three flags have to be present: NumberFlag refuses an absent key, null, true and the
    // text "1". The record's own id may be null or absent, unlike idparent, idpersonal, idpv and
    // idgeraet.
    static const Rules registration{
        {"id", Kind::TextOrEmpty},
        {"idparent", Kind::Text},
        {"idpersonal", Kind::Text},
        {"idpv", Kind::Text},
        {"idgeraet", Kind::Text},
        {"name2", Kind::Text},
        {"name1", Kind::Text},
        {"funktion", Kind::Text},
        {"art", Kind::Text},
        {"funkrufname", Kind::Text},
        {"typ", Kind::Text},
        {"vondatum", Kind::SplitDateOrNull, "vonuhrzeit"},
        {"bisdatum", Kind::SplitDateOrNull, "bisuhrzeit"},
        {"torvel_fulltime_to_date", Kind::SplitDateOrNull, "torvel_fulltime_to_time"},
        {"dauer", Kind::TextOrEmpty},
        {"torvel_certificate_required", Kind::NumberFlag},
        {"torvel_fulltime", Kind::NumberFlag},
        {"torvel_operation_fulltime", Kind::NumberFlag},
        {"torvel_certificate_at", Kind::IsoDateOrNull},
    };
    static const Rules person{
        {"id", Kind::Text},
        {"idpersonal", Kind::Text},
        {"name2", Kind::Text},
        {"name1", Kind::Text},
        {"ignorewebaccess", Kind::NumberFlag},
    };
    static const Rules menuEntry{{"id", Kind::Text}, {"menuvalue", Kind::Text}};
    // The client compares a note's change time with the text of digits the server sends.
    static const Rules note{
        {"id", Kind::Text},        {"operation_id", Kind::Text}, {"created", Kind::Digits},
        {"updated", Kind::Digits}, {"headline", Kind::Text},     {"deleted", Kind::NumberFlag},
    };
    static const Rules noteEntry{
        {"id", Kind::Text}, {"operation_id", Kind::Text}, {"log_id", Kind::Text}, {"title", Kind::Text}, {"content", Kind::Text},
    };

    // Has no default branch, so a compiler can warn about a Record without a table. Reaching
    // Q_UNREACHABLE is undefined behaviour, so a new enumerator and its case belong together.
    switch (record) {
    case Record::Operation:
        return operation;
    case Record::FullOperation:
        return fullOperation;
    case Record::OperationEngine:
        return operationEngine;
    case Record::Engine:
        return engine;
    case Record::OperationAddress:
        return address;
    case Record::OperationOrganisation:
        return organisation;
    case Record::MaterialModel:
        return materialModel;
    case Record::OperationMaterial:
        return operationMaterial;
    case Record::OperationFile:
        return file;
    case Record::Document:
        return document;
    case Record::Message:
        return message;
    case Record::Strip:
        return strip;
    case Record::OperationReport:
        return report;
    case Record::Subcase:
        return subcase;
    case Record::OperationPersonal:
        return registration;
    case Record::Personal:
        return person;
    case Record::MenuEntry:
        return menuEntry;
    case Record::Note:
        return note;
    case Record::NoteEntry:
        return noteEntry;
    }
    Q_UNREACHABLE();
}

bool isIsoDateTime(const QJsonValue &value)
{
    // An unreadable text gives an invalid QDateTime, so the one test covers both wrong form and
    // impossible dates such as a 30 February.
    return value.isString() && QDateTime::fromString(value.toString(), Qt::ISODateWithMs).isValid();
}

bool isClockTime(const QJsonValue &value)
{
    // Tests the shape of the text: "9:05", "14:07" and "14:07:30" match, "14.07" and "1407" do
    // not.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,2}:[0-9]{2}(:[0-9]{2})?$"));
    return value.isString() && pattern.match(value.toString()).hasMatch();
}

bool isByteArray(const QJsonValue &value)
{
    if (!value.isArray())
        return false;
    const QJsonArray bytes = value.toArray();
    return std::all_of(bytes.begin(), bytes.end(), [](const QJsonValue &byte) {
        // toInt(-1) gives -1 for a number that is no int, so 1.5 fails the comparison with itself.
        // -1 passes the comparison and is stopped by the lower bound, 256 by the upper one. An
        // empty array passes.
        return byte.isDouble() && byte.toDouble() == byte.toInt(-1) && byte.toInt() >= 0 && byte.toInt() <= 255;
    });
}

bool isInteger(const QJsonValue &value)
{
    // toInteger() answers 0 for a number it cannot hold exactly, so 1.5 is compared with 0 and
    // refused, while a real 0 still equals 0. A text of digits is no double and fails at once.
    return value.isDouble() && value.toDouble() == double(value.toInteger());
}

// Empty when the value fits the kind, else the reason.
QString check(const QJsonObject &record, const Rule &rule)
{
    const QJsonValue value = record.value(QLatin1String(rule.key));
    // An absent key reads as Undefined and a key holding null as Null; most kinds treat the two
    // alike through this flag.
    const bool missing = value.isUndefined() || value.isNull();
    switch (rule.kind) {
    case Kind::Text:
        return value.isString() ? QString() : QStringLiteral("no text");
    case Kind::TextOrEmpty:
        return missing || value.isString() ? QString() : QStringLiteral("neither text nor null");
    case Kind::Integer:
        // Asks for Undefined instead of "missing", because a null here is an error and only an
        // absent key counts as 0.
        return value.isUndefined() || isInteger(value) ? QString() : QStringLiteral("no integer");
    case Kind::TypeNumber:
        return missing || isInteger(value) ? QString() : QStringLiteral("no integer");
    case Kind::Digits: {
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        return value.isString() && digits.match(value.toString()).hasMatch() ? QString() : QStringLiteral("no text of digits");
    }
    case Kind::Decimal: {
        static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
        // The fraction is optional in a text: "12", "12.50" and "-0.5" pass, "12,50" and ".5" do
        // not.
        return missing || value.isDouble() || (value.isString() && decimal.match(value.toString()).hasMatch())
                   ? QString()
                   : QStringLiteral("no decimal number");
    }
    case Kind::NumberFlag:
        // The JSON values true and "1" are no doubles and are refused, although they look like a
        // yes.
        return value.isDouble() && (value.toDouble() == 0 || value.toDouble() == 1) ? QString()
                                                                                    : QStringLiteral("not the number 0 or 1");
    case Kind::SplitDate:
    case Kind::SplitDateOrNull: {
        // Decides the two split kinds before the time is read: without a date the time key has no
        // meaning.
        if (missing)
            return rule.kind == Kind::SplitDate ? QStringLiteral("no date") : QString();
        if (!isIsoDateTime(value))
            return QStringLiteral("no ISO-8601 date-time");
        // A time that is null or absent passes beside a valid date; a time that is there must have
        // the clock form.
        const QJsonValue time = record.value(QLatin1String(rule.timeKey));
        return time.isNull() || time.isUndefined() || isClockTime(time)
                   ? QString()
                   : QStringLiteral("time %1 is no HH:mm").arg(QLatin1String(rule.timeKey));
    }
    case Kind::IsoDateOrNull:
        return missing || isIsoDateTime(value) ? QString() : QStringLiteral("no ISO-8601 date-time");
    case Kind::Milliseconds: {
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        // Digits only in the text form, so "-5" is refused as a text.
        return missing || isInteger(value) || (value.isString() && digits.match(value.toString()).hasMatch())
                   ? QString()
                   : QStringLiteral("no milliseconds");
    }
    case Kind::Bytes:
    case Kind::BytesOrNull:
        if (missing)
            return rule.kind == Kind::Bytes ? QStringLiteral("no bytes") : QString();
        // Looks at "data" alone; a "type" key beside it is neither required nor checked.
        return value.isObject() && isByteArray(value.toObject().value("data"))
                   ? QString()
                   : QStringLiteral("no object with byte values under \"data\"");
    }
    // Reached only by a value outside the cases above; the text keeps such a rule from passing
    // silently.
    return QStringLiteral("unknown rule");
}

// The embedded pages of a full operation and the records they hold.
struct Page {
    const char *key;
    Record record;
};

// The order here is the order in which the problems of the pages are reported.
const Page kPages[] = {
    {"$engines", Record::OperationEngine},
    {"$addresses", Record::OperationAddress},
    {"$documents", Record::Document},
    {"$externals", Record::OperationOrganisation},
    {"$materials", Record::OperationMaterial},
    {"$messages", Record::Message},
    {"$strips", Record::Strip},
    {"$personal", Record::OperationPersonal},
};

}  // namespace

// The recursion goes one level deep: no entry of kPages names FullOperation, so a page's record
// returns before the page loop.
QStringList problems(const QJsonObject &input, Record kind)
{
    QJsonObject record = input;
    // If "personal" holds something other than an object, toObject() gives an empty one and each
    // required key of a person is reported.
    if (kind == Record::Personal && !input.value("personal").isNull() && !input.value("personal").isUndefined())
        record = input.value("personal").toObject();

    QStringList found;
    // Goes through QVariant so that a numeric id shows in the messages too; without an id the
    // lines begin with a blank.
    const QString id = record.value("id").toVariant().toString();
    for (const Rule &rule : rulesOf(kind)) {
        const QString reason = check(record, rule);
        if (!reason.isEmpty())
            found << QStringLiteral("%1 \"%2\": %3").arg(id, QLatin1String(rule.key), reason);
    }
    if (kind != Record::FullOperation)
        return found;
    for (const Page &page : kPages) {
        const QJsonValue value = record.value(QLatin1String(page.key));
        // A full operation must carry all the pages; an absent one is a problem, an empty one is
        // not.
        if (!value.isObject()) {
            found << QStringLiteral("%1 \"%2\": no page object").arg(id, QLatin1String(page.key));
            continue;
        }
        const QJsonObject object = value.toObject();
        // A page with total 0, an absent total or no array under "data" counts as empty, and its
        // elements are not looked at.
        if (object.value("total").toInt() == 0 || !object.value("data").isArray())
            continue;
        for (const QJsonValue &element : object.value("data").toArray()) {
            // Elements whose id is null or absent are passed over, so an id problem inside a page
            // can only be an id of the wrong type.
            const QJsonValue elementId = element.toObject().value("id");
            if (!elementId.isNull() && !elementId.isUndefined())
                found << problems(element.toObject(), page.record);
        }
    }
    return found;
}

}  // namespace recordrules
