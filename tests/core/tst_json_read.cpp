/*
 * Runs the json_read functions over one table of JSON values. Each row names a reader, the value
 * stored under the test key, and either the expected result or that a ConversionError must be
 * thrown. reader() turns the name into a function with a common signature returning QVariant,
 * with() builds the object to read, and readers() compares the outcome.
 */
#include "errors.h"
#include "json_read.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <functional>

using namespace torvel;
using namespace Qt::StringLiterals;

// The readers that the detail records added: counts, decimals, epoch milliseconds, ISO dates
// and number flags. The records' own tables check which key uses which reader.

namespace {

const QString key = u"k"_s;
const QJsonValue absent(QJsonValue::Undefined);

// An undefined value leaves the key out, which is how rows test an absent key. The unrelated entry
// keeps the object from being empty in that case.
QJsonObject with(const QJsonValue &value)
{
    QJsonObject object{{u"other"_s, 1}};
    if (!value.isUndefined())
        object.insert(key, value);
    return object;
}

using Reader = std::function<QVariant(const QJsonObject &)>;

// Names are matched one by one and the last return takes whatever is left, so a new reader needs
// its own branch before it, or its rows would run flagOne().
Reader reader(const QString &name)
{
    using namespace json_read;
    if (name == u"count")
        return [](const QJsonObject &o) { return QVariant(requireCount(o, key)); };
    // No row stores -7, so a result of -7 can only be the fallback.
    if (name == u"decimal")
        return [](const QJsonObject &o) { return QVariant(decimalOr(o, key, -7)); };
    if (name == u"epoch")
        return [](const QJsonObject &o) {
            // A missing time becomes an invalid QVariant, which is what the table uses for
            // "nothing".
            const auto time = optionalEpochMilliseconds(o, key);
            return time ? QVariant(*time) : QVariant();
        };
    if (name == u"iso")
        return [](const QJsonObject &o) {
            const auto time = optionalIsoDateTime(o, key);
            return time ? QVariant(*time) : QVariant();
        };
    if (name == u"flagOneOrText")
        return [](const QJsonObject &o) { return QVariant(flagOneOrText(o, key)); };
    return [](const QJsonObject &o) { return QVariant(flagOne(o, key)); };
}

}  // namespace

class TestJsonRead : public QObject {
    Q_OBJECT

private slots:
    void readers_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QVariant>("expected");  // invalid: nothing

        // Adds a row whose value must be read and give e.
        auto ok = [](const char *name, const char *r, const QJsonValue &v, const QVariant &e) {
            QTest::newRow(name) << QString::fromLatin1(r) << v << false << e;
        };
        // Adds a row whose value must be refused; the expected result stays invalid and is not
        // looked at.
        auto bad = [](const char *name, const char *r, const QJsonValue &v) {
            QTest::newRow(name) << QString::fromLatin1(r) << v << true << QVariant();
        };

        ok("count digits", "count", "3", 3);
        // Leading zeros don't switch to octal: "012" is 12.
        ok("count leading zero", "count", "012", 12);
        ok("count number", "count", 3, 3);
        ok("count number zero", "count", 0, 0);
        ok("count whole number as fraction", "count", 3.0, 3);
        bad("count sign", "count", "-3");
        bad("count plus", "count", "+3");
        bad("count blank", "count", " 3");
        bad("count empty", "count", "");
        bad("count fraction text", "count", "3.0");
        // 99999999999 is above the largest int, 2147483647, and must be refused rather than
        // wrapped.
        bad("count beyond int", "count", "99999999999");
        bad("count negative number", "count", -3);
        bad("count fraction", "count", 2.5);
        bad("count number beyond int", "count", 99999999999.0);
        bad("count bool", "count", true);
        bad("count object", "count", QJsonObject{{"a", 1}});
        // A count is required, so null and an absent key fail here, while the decimal reader
        // answers both with its fallback.
        bad("count null", "count", QJsonValue());
        bad("count absent", "count", absent);

        ok("decimal number", "decimal", 2.5, 2.5);
        ok("decimal text", "decimal", "2.5", 2.5);
        ok("decimal integer text", "decimal", "3", 3.0);
        ok("decimal negative", "decimal", "-0.5", -0.5);
        ok("decimal leading point", "decimal", ".5", 0.5);
        ok("decimal exponent", "decimal", "1e3", 1000.0);
        // Far above the 64-bit integer range, so the number must stay a double all the way
        // through.
        ok("decimal large number", "decimal", 1e21, 1e21);
        ok("decimal absent gives fallback", "decimal", absent, -7.0);
        ok("decimal null gives fallback", "decimal", QJsonValue(), -7.0);
        bad("decimal comma", "decimal", "2,5");
        bad("decimal grouping", "decimal", "1,000.5");
        bad("decimal blank", "decimal", " 2.5");
        bad("decimal empty", "decimal", "");
        bad("decimal nan", "decimal", "nan");
        bad("decimal inf", "decimal", "inf");
        bad("decimal bool", "decimal", true);
        bad("decimal object", "decimal", QJsonObject{{"a", 1}});

        // Carries 123 milliseconds, so a reader that cut to seconds would be noticed. The value is
        // below 2^53 and therefore exact as a JSON double.
        const QDateTime instant = QDateTime::fromMSecsSinceEpoch(1700000000123);
        ok("epoch integer", "epoch", 1700000000123.0, instant);
        ok("epoch digits", "epoch", "1700000000123", instant);
        ok("epoch null", "epoch", QJsonValue(), QVariant());
        ok("epoch absent", "epoch", absent, QVariant());
        // Half a millisecond is refused, not rounded.
        bad("epoch fraction", "epoch", 1.5);
        bad("epoch signed text", "epoch", "-5");
        bad("epoch ISO text", "epoch", "2024-03-05T10:00:00Z");
        bad("epoch bool", "epoch", true);

        ok("iso UTC", "iso", "2024-03-05T10:20:30.000Z", QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30), Qt::UTC));
        ok("iso null", "iso", QJsonValue(), QVariant());
        ok("iso absent", "iso", absent, QVariant());
        bad("iso unreadable", "iso", "05.03.2024");
        // A number is no ISO text, even where it could pass for a time in seconds.
        bad("iso number", "iso", 1700000000);

        ok("flag number 1", "flagOne", 1, true);
        ok("flag number 0", "flagOne", 0, false);
        // flagOne() accepts only the number 1; the same text is true for flagOneOrText() further
        // down.
        ok("flag text 1", "flagOne", "1", false);
        ok("flag true", "flagOne", true, false);
        ok("flag 1.5", "flagOne", 1.5, false);
        ok("flag absent", "flagOne", absent, false);
        ok("flag or text: number 1", "flagOneOrText", 1, true);
        ok("flag or text: text 1", "flagOneOrText", "1", true);
        ok("flag or text: text 0", "flagOneOrText", "0", false);
        // The text is compared as it stands and not converted to a number, so "01" is not 1.
        ok("flag or text: text 01", "flagOneOrText", "01", false);
        ok("flag or text: true", "flagOneOrText", true, false);
        ok("flag or text: null", "flagOneOrText", QJsonValue(), false);
    }

    void readers()
    {
        QFETCH(QString, reader);
        QFETCH(QJsonValue, value);
        QFETCH(bool, fails);
        QFETCH(QVariant, expected);

        // The fetched variable reader hides the function of that name, hence the ::.
        const Reader read = ::reader(reader);
        try {
            const QVariant result = read(with(value));
            QVERIFY2(!fails, qPrintable(u"read "_s + result.toString()));
            QCOMPARE(result, expected);
            // QDateTime equality compares the moment only, so a UTC value equals the same moment
            // in local time. The time spec needs its own check.
            if (result.typeId() == QMetaType::QDateTime)
                QCOMPARE(result.toDateTime().timeSpec(), expected.toDateTime().timeSpec());
        } catch (const ConversionError &error) {
            QVERIFY2(fails, qPrintable(error.text()));
            // The message has to name the key in quotes, so that a failure can be traced to its
            // field.
            QVERIFY2(error.text().contains(u"\"k\""), qPrintable(error.text()));
        }
    }
};

QTEST_GUILESS_MAIN(TestJsonRead)
#include "tst_json_read.moc"
