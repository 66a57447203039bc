/*
 * Checks the helpers that turn date-times, durations and numbers into display and database texts,
 * and the parser that reads numbers back. Most tests are table-driven: a _data() function fills
 * rows, and the function of the same name runs once for each row. The default locale is set to
 * Egyptian Arabic first, while the expected texts keep German day names, Latin digits, and a comma
 * for thousands with a point for decimals.
 */
#include "format_helper.h"

#include <QLocale>
#include <QTest>

#include <limits>

using namespace torvel;

namespace {
// Builds a date-time in the zone of the running process; its fields stay as given, whatever TZ is
// set to.
QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

// Builds a UTC date-time, for the rows that would show a wrong conversion to local time.
QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}
}  // namespace

// Runs under several TZ values: every text must come from the date-time's own fields.
class TestFormatHelper : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A default locale with its own digits, day names and separators: any text that leaks
        // the default locale shows up as a mismatch.
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    }

    void formatDate_data()
    {
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<bool>("withDayName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("date") << local(2024, 3, 5, 14, 7, 9) << false << "05.03.2024";
        QTest::newRow("with day name") << local(2024, 3, 5, 14, 7, 9) << true << "Dienstag, 05.03.2024";
        QTest::newRow("sunday at the year's end") << local(2024, 12, 29, 23, 59) << true << "Sonntag, 29.12.2024";
        // Converting to local time first would give Monday, 04.03.2024 in zones west of UTC.
        QTest::newRow("server date at UTC midnight") << utc(2024, 3, 5) << true << "Dienstag, 05.03.2024";
        // The opposite edge: in zones one hour or more east of UTC this moment already falls on 6
        // March.
        QTest::newRow("UTC late evening") << utc(2024, 3, 5, 23, 30) << false << "05.03.2024";
    }

    void formatDate()
    {
        QFETCH(QDateTime, dateTime);
        QFETCH(bool, withDayName);
        QFETCH(QString, expected);
        // The leading :: is needed because the test slot has the same name and hides the free
        // function inside the class.
        QCOMPARE(::formatDate(dateTime, withDayName), expected);
    }

    void formatDateTime_data()
    {
        QTest::addColumn<bool>("year");
        QTest::addColumn<bool>("caption");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        // The quotes keep the letters of Uhr literal in a Qt format pattern instead of having them
        // read as format characters.
        QTest::newRow("year and caption") << true << true << "dd.MM.yyyy HH:mm 'Uhr'"
                                          << "05.03.2024 14:07 Uhr";
        QTest::newRow("caption") << false << true << "dd.MM. HH:mm 'Uhr'"
                                 << "05.03. 14:07 Uhr";
        QTest::newRow("year") << true << false << "dd.MM.yyyy HH:mm"
                              << "05.03.2024 14:07";
        QTest::newRow("neither") << false << false << "dd.MM. HH:mm"
                                 << "05.03. 14:07";
    }

    void formatDateTime()
    {
        QFETCH(bool, year);
        QFETCH(bool, caption);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(standardDateTimeFormat(year, caption), pattern);
        QCOMPARE(::formatDateTime(local(2024, 3, 5, 14, 7, 9), year, caption), expected);
    }

    void defaultArguments()
    {
        const QDateTime dateTime = local(2024, 3, 5, 14, 7, 9);
        QCOMPARE(::formatDate(dateTime), "05.03.2024");
        // With both arguments left out, the year is omitted and the caption is added.
        QCOMPARE(::formatDateTime(dateTime), "05.03. 14:07 Uhr");
        QCOMPARE(standardDateTimeFormat(true), "dd.MM.yyyy HH:mm 'Uhr'");
    }

    void timeAndDatabaseTexts_data()
    {
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("databaseDateTime");
        QTest::addColumn<QString>("databaseDate");
        QTest::addColumn<QString>("databaseTime");
        // The database text carries a Z although the value is local: the fields are written
        // unconverted, so 14:07:09.456 becomes T14:07:09.000Z. The database date sets the time
        // part to zero.
        QTest::newRow("winter, milliseconds dropped") << local(2024, 3, 5, 14, 7, 9, 456) << "14:07 Uhr"
                                                      << "2024-03-05T14:07:09.000Z"
                                                      << "2024-03-05T00:00:00.000Z"
                                                      << "14:07";
        // A zone with daylight saving time is shifted on this day, so a conversion would move the
        // hour even where winter time equals UTC.
        QTest::newRow("summer morning") << local(2024, 7, 1, 9, 5, 3) << "09:05 Uhr"
                                        << "2024-07-01T09:05:03.000Z"
                                        << "2024-07-01T00:00:00.000Z"
                                        << "09:05";
        QTest::newRow("midnight") << local(2024, 1, 1) << "00:00 Uhr"
                                  << "2024-01-01T00:00:00.000Z"
                                  << "2024-01-01T00:00:00.000Z"
                                  << "00:00";
        QTest::newRow("server date at UTC midnight") << utc(2024, 3, 5) << "00:00 Uhr"
                                                     << "2024-03-05T00:00:00.000Z"
                                                     << "2024-03-05T00:00:00.000Z"
                                                     << "00:00";
        QTest::newRow("UTC date-time keeps its fields") << utc(2024, 3, 5, 23, 30) << "23:30 Uhr"
                                                        << "2024-03-05T23:30:00.000Z"
                                                        << "2024-03-05T00:00:00.000Z"
                                                        << "23:30";
    }

    void timeAndDatabaseTexts()
    {
        QFETCH(QDateTime, dateTime);
        QFETCH(QString, time);
        QFETCH(QString, databaseDateTime);
        QFETCH(QString, databaseDate);
        QFETCH(QString, databaseTime);
        QCOMPARE(formatTime(dateTime), time);
        QCOMPARE(formatDatabaseDateTime(dateTime), databaseDateTime);
        QCOMPARE(formatDatabaseDate(dateTime), databaseDate);
        QCOMPARE(formatDatabaseTime(dateTime), databaseTime);
        // The fetched variables databaseDate and databaseTime hide the functions here, hence the
        // ::. These two return an optional, which must hold the same text as the plain formatters
        // give.
        QCOMPARE(::databaseDate(dateTime).value(), databaseDate);
        QCOMPARE(::databaseTime(dateTime).value(), databaseTime);
    }

    void databaseTextsOfNothing()
    {
        // No date-time gives no text, rather than an empty one.
        QVERIFY(!databaseDate(std::nullopt).has_value());
        QVERIFY(!databaseTime(std::nullopt).has_value());
    }

    void formatDuration_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("expected");
        // Hours are not padded, minutes take two digits: 65 minutes are 1 hour and 5 minutes, so
        // "1:05".
        QTest::newRow("65 minutes") << qint64(65 * 60) << "1:05";
        QTest::newRow("7 minutes") << qint64(7 * 60) << "0:07";
        // Hours run on past 24 and are not turned into days.
        QTest::newRow("30 hours") << qint64(30 * 3600) << "30:00";
        QTest::newRow("zero") << qint64(0) << "0:00";
        // 3599 seconds are 59 whole minutes and 59 seconds; the rest is dropped, so the text is
        // "0:59" and not "1:00".
        QTest::newRow("seconds are cut off") << qint64(3599) << "0:59";
        QTest::newRow("100 hours 1 minute") << qint64(100 * 3600 + 60) << "100:01";
        QTest::newRow("minus 65 minutes") << qint64(-65 * 60) << "-1:05";
        // The hour part is 0 and can't carry a sign, so the minus has to come from the duration as
        // a whole.
        QTest::newRow("minus 30 minutes") << qint64(-30 * 60) << "-0:30";
        QTest::newRow("minus 2 hours") << qint64(-2 * 3600) << "-2:00";
        // The sign is decided after cutting to whole minutes: -59 seconds become 0 minutes, and
        // "-0:00" must not appear.
        QTest::newRow("minus 59 seconds is no whole minute") << qint64(-59) << "0:00";
    }

    void formatDuration()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, expected);
        QCOMPARE(::formatDuration(std::chrono::seconds(seconds)), expected);
    }

    void formatWithLeading_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded") << qint64(7) << 3 << "007";
        QTest::newRow("wider than width") << qint64(1234) << 3 << "1234";
        QTest::newRow("zero") << qint64(0) << 2 << "00";
        QTest::newRow("width zero") << qint64(5) << 0 << "5";
        // The width counts digits only. The minus stands in front of the padded number, so -7 at
        // width 3 gives four characters.
        QTest::newRow("negative padded") << qint64(-7) << 3 << "-007";
        QTest::newRow("negative wider than width") << qint64(-1234) << 2 << "-1234";
        // The magnitude, 9223372036854775808, is one more than the largest qint64, so negating the
        // value before formatting would overflow.
        QTest::newRow("smallest value") << std::numeric_limits<qint64>::min() << 3 << "-9223372036854775808";
    }

    void formatWithLeading()
    {
        QFETCH(qint64, value);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(::formatWithLeading(value, width), expected);
    }

    void formatNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("thousands") << 1234.5 << "1,234.50";
        QTest::newRow("integer") << 3.0 << "3.00";
        QTest::newRow("zero") << 0.0 << "0.00";
        QTest::newRow("millions, rounded") << 1234567.891 << "1,234,567.89";
        QTest::newRow("negative") << -1234.5 << "-1,234.50";
        QTest::newRow("negative zero") << -0.0 << "0.00";
        // The value rounds to zero at two decimals, and the minus must vanish with it: "0.00", not
        // "-0.00".
        QTest::newRow("tiny negative") << -0.001 << "0.00";
    }

    void formatNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(::formatNumber(value), expected);
    }

    void parseLocalNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        // The grouping comma is accepted and skipped, so texts in the format of formatNumber() can
        // be read back.
        QTest::newRow("thousands") << "1,234.50" << 1234.5;
        QTest::newRow("millions") << "1,234,567.89" << 1234567.89;
        QTest::newRow("plain") << "3" << 3.0;
        QTest::newRow("decimal") << "0.25" << 0.25;
        QTest::newRow("negative") << "-1,234.5" << -1234.5;
        // Unreadable text gives 0.0 and no error, so a caller can't tell it from a real zero.
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        // The whole text has to be a number; the leading 12 is not taken on its own.
        QTest::newRow("trailing letters") << "12abc" << 0.0;
        QTest::newRow("two decimal marks") << "1.2.3" << 0.0;
        // Qt's own number conversion accepts "nan" and "inf", so these need to be turned into 0.0
        // separately.
        QTest::newRow("not a number") << "nan" << 0.0;
        QTest::newRow("infinity") << "inf" << 0.0;
    }

    void parseLocalNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // QCOMPARE allows doubles a small relative difference, which means that against an
        // expected 0.0 only an exact zero passes.
        QCOMPARE(::parseLocalNumber(text), expected);
    }
};

QTEST_MAIN(TestFormatHelper)
#include "tst_format_helper.moc"
