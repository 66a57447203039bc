/*
 * Checks parseDateTimeString(), which joins a date field and a separate "hour:minute" field of a
 * JSON record into one date-time. The parse table holds the readable cases: a usable time gives
 * the day of the date text at that local time, and without one the date is returned as parsed. The
 * failures table holds values that must throw a ConversionError naming the key at fault.
 */
#include "errors.h"
#include "model_helper.h"

#include <QJsonArray>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {
const QString dateKey = u"ebeginndate"_s;
const QString timeKey = u"ebeginntime"_s;

// The map under test; an undefined value leaves its key out.
QJsonObject recordWith(const QJsonValue &date, const QJsonValue &time)
{
    QJsonObject map{{u"id"_s, 7}};
    if (!date.isUndefined())
        map.insert(dateKey, date);
    if (!time.isUndefined())
        map.insert(timeKey, time);
    return map;
}

// Builds the expected value in the zone of the running process, as the parser does when a time is
// given.
QDateTime local(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::LocalTime);
}

// Undefined leaves the key out of the record, while null stores a JSON null; both have to be read
// as "no value".
const QJsonValue missing(QJsonValue::Undefined);
const QJsonValue null(QJsonValue::Null);
const QJsonValue serverDate(u"2024-03-05T00:00:00.000Z"_s);
}  // namespace

// Runs under several TZ values: the result must not depend on the zone.
class TestModelHelper : public QObject {
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QJsonValue>("date");
        QTest::addColumn<QJsonValue>("time");
        QTest::addColumn<QDateTime>("expected");  // invalid: nullopt

        // The result when only the server date counts: it stays in UTC and is not moved to local
        // time.
        const QDateTime utcMidnight(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC);
        QTest::newRow("date and time") << serverDate << QJsonValue("14:07") << local(2024, 3, 5, 14, 7);
        QTest::newRow("seconds ignored") << serverDate << QJsonValue("14:07:33") << local(2024, 3, 5, 14, 7);
        // A text without a colon has one part and is no time, so it is passed over without an
        // error. Only two or three parts are used.
        QTest::newRow("one part gives the date") << serverDate << QJsonValue("14") << utcMidnight;
        QTest::newRow("four parts give the date") << serverDate << QJsonValue("14:07:33:00") << utcMidnight;
        QTest::newRow("time missing") << serverDate << missing << utcMidnight;
        QTest::newRow("time null") << serverDate << null << utcMidnight;
        // A time of the wrong type is ignored, whereas a date of the wrong type is an error, as
        // the failures table shows.
        QTest::newRow("time not a text") << serverDate << QJsonValue(1407) << utcMidnight;
        QTest::newRow("date missing") << missing << QJsonValue("14:07") << QDateTime();
        QTest::newRow("date null") << null << QJsonValue("14:07") << QDateTime();
        // Without a date the result is nullopt and the time is not judged, so "ab:cd" raises no
        // error here.
        QTest::newRow("date missing, unreadable time") << missing << QJsonValue("ab:cd") << QDateTime();
        // Without a Z or an offset the text is taken as local time.
        QTest::newRow("local date-time alone")
            << QJsonValue("2024-03-05T10:20:30.000") << missing << QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30), Qt::LocalTime);
        QTest::newRow("date only") << QJsonValue("2024-03-05") << missing << local(2024, 3, 5);
        QTest::newRow("date only with time") << QJsonValue("2024-03-05") << QJsonValue("08:15") << local(2024, 3, 5, 8, 15);
        // The day comes from the text as written: 23:30 UTC is already 6 March in zones further
        // east, but the result stays on 5 March.
        QTest::newRow("UTC evening keeps its day")
            << QJsonValue("2024-03-05T23:30:00Z") << QJsonValue("08:15") << local(2024, 3, 5, 8, 15);
        // This moment is 20:00 UTC on 4 March, yet the written day, 5 March, is kept.
        QTest::newRow("offset keeps its day")
            << QJsonValue("2024-03-05T01:00:00+05:00") << QJsonValue("08:15") << local(2024, 3, 5, 8, 15);
        // Hours are not limited to 23: 25:10 is one day and 1:10, which gives 6 March, 01:10.
        QTest::newRow("hour 25 rolls over") << serverDate << QJsonValue("25:10") << local(2024, 3, 6, 1, 10);
        QTest::newRow("minute 75 rolls over") << serverDate << QJsonValue("10:75") << local(2024, 3, 5, 11, 15);
        // A minus sign is accepted as well: one hour before midnight of 5 March is 4 March, 23:00.
        QTest::newRow("negative hour rolls back") << serverDate << QJsonValue("-1:00") << local(2024, 3, 4, 23, 0);
        // Days on which one of the zones the tests run under changes its clock.
        QTest::newRow("DST start Europe") << QJsonValue("2024-03-31T00:00:00.000Z") << QJsonValue("14:07")
                                          << local(2024, 3, 31, 14, 7);
        // Where the clock jumps forward on this day, adding 14 hours and 7 minutes of elapsed time
        // to midnight would show 15:07. The time must be set as clock fields.
        QTest::newRow("DST start America") << QJsonValue("2024-03-10T00:00:00.000Z") << QJsonValue("14:07")
                                           << local(2024, 3, 10, 14, 7);
        // The reverse case: with an hour repeated that day, elapsed time would end at 13:07.
        QTest::newRow("DST end Pacific") << QJsonValue("2024-04-07T00:00:00.000Z") << QJsonValue("14:07")
                                         << local(2024, 4, 7, 14, 7);
        QTest::newRow("DST start Pacific") << QJsonValue("2024-09-29T00:00:00.000Z") << QJsonValue("14:07")
                                           << local(2024, 9, 29, 14, 7);
    }

    void parse()
    {
        QFETCH(QJsonValue, date);
        QFETCH(QJsonValue, time);
        QFETCH(QDateTime, expected);

        const std::optional<QDateTime> result = parseDateTimeString(recordWith(date, time), dateKey, timeKey);
        // An invalid expected date-time stands for nullopt, so this also settles whether there is
        // anything left to compare.
        QCOMPARE(result.has_value(), expected.isValid());
        if (!result)
            return;
        // The spec is compared apart from the text, because the fields alone would not tell a
        // local result from a UTC one.
        QCOMPARE(result->timeSpec(), expected.timeSpec());
        QCOMPARE(result->toString(Qt::ISODateWithMs), expected.toString(Qt::ISODateWithMs));
    }

    void failures_data()
    {
        QTest::addColumn<QJsonValue>("date");
        QTest::addColumn<QJsonValue>("time");
        QTest::addColumn<QString>("key");
        QTest::newRow("unreadable date") << QJsonValue("kein Datum") << QJsonValue("14:07") << dateKey;
        // The text has the shape of a date, but there is no month 13, so it must fail and not roll
        // over as hours and minutes do.
        QTest::newRow("impossible date") << QJsonValue("2024-13-45") << missing << dateKey;
        QTest::newRow("date as number") << QJsonValue(20240305) << missing << dateKey;
        QTest::newRow("date as boolean") << QJsonValue(true) << QJsonValue("14:07") << dateKey;
        QTest::newRow("date as object") << QJsonValue(QJsonObject{{"d", 1}}) << missing << dateKey;
        QTest::newRow("date as array") << QJsonValue(QJsonArray{2024, 3, 5}) << missing << dateKey;
        QTest::newRow("hour not a number") << serverDate << QJsonValue("ab:07") << timeKey;
        QTest::newRow("minute not a number") << serverDate << QJsonValue("14:xy") << timeKey;
        // "14:" has two parts, the second empty, so it counts as a time and fails. "14" alone has
        // one part and merely gives the date.
        QTest::newRow("minute empty") << serverDate << QJsonValue("14:") << timeKey;
        // 99999999999 doesn't fit into an int, so rolling over ends where the number can no longer
        // be read.
        QTest::newRow("hour beyond int") << serverDate << QJsonValue("99999999999:00") << timeKey;
    }

    void failures()
    {
        QFETCH(QJsonValue, date);
        QFETCH(QJsonValue, time);
        QFETCH(QString, key);
        try {
            parseDateTimeString(recordWith(date, time), dateKey, timeKey);
            // Reached only if nothing was thrown; it fails the row and leaves the function.
            QFAIL("no ConversionError");
        } catch (const ConversionError &error) {
            // The blamed key matters: a bad time must be reported under its own key and not under
            // the date's.
            QVERIFY2(error.text().contains(key), qPrintable(error.text()));
        }
    }
};

QTEST_MAIN(TestModelHelper)
#include "tst_model_helper.moc"
