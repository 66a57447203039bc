// The records of the local database: their row forms in both directions and the local copy of
// a server operation.

#include "record_keys.h"

#include "errors.h"
#include "local_operation_log_entry_model.h"
#include "local_operation_log_model.h"
#include "local_operation_model.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

// Gives tests lookup by column name. QVariantMap sorts its keys, so the column order of the row is
// lost here; tests that care about the order compare keysOf(row) on the RowMap itself.
QVariantMap mapOf(const RowMap &row)
{
    QVariantMap map;
    for (const auto &[key, value] : row)
        map.insert(key, value);
    return map;
}

// A row as the database gives it back for a full operation.
QVariantMap operationRow()
{
    // Null columns are typed QVariants: valid but null, which is not the same as a column that is
    // left out. Whole numbers are qlonglong and end_time is a null of that type. The row also
    // carries "deleted", a column toMap() does not write, so fromMap() has to accept a row with
    // more columns than it needs.
    return QVariantMap{
        {"id", "3f0c7f5e-1b2a-4c3d-9e8f-0123456789ab"},
        {"online_id", QVariant(QMetaType(QMetaType::QString))},
        {"is_local", qlonglong(1)},
        {"begin", qlonglong(1733994000000)},
        {"year", qlonglong(2024)},
        {"number", qlonglong(17)},
        {"comment", "Rauchentwicklung"},
        {"report", QVariant(QMetaType(QMetaType::QString))},
        {"subcase", "Brand Wohnung"},
        {"street", "Lindenweg"},
        {"streetnumber", "4a"},
        {"city", "Altenbrück"},
        {"zip", "29999"},
        {"deleted", qlonglong(0)},
        {"leader_first_name", "Jana"},
        {"leader_last_name", "Krüger"},
        {"object_name", QVariant(QMetaType(QMetaType::QString))},
        {"comment2", "Nord"},
        {"subcase_number", "B3"},
        {"end_time", QVariant(QMetaType(QMetaType::LongLong))},
    };
}

}  // namespace

// Checks that toMap() and fromMap() agree on column names, order, null handling and number forms.
// Qt Test runs a slot ending in _data first and then calls the slot of the same name once per row.
// The slots share no state; those that change the fixture row take a fresh copy from
// operationRow().
class TestLocalRecords : public QObject {
    Q_OBJECT

private slots:
    void localOperationRowForm()
    {
        LocalOperation operation;
        operation.id = u"local-1"_s;
        operation.isLocal = true;
        // Both times are given as local time, since the read-back below checks the time spec as
        // well as the instant. The end lies 7,200,000 ms, or two hours, after the begin.
        operation.begin = QDateTime::fromMSecsSinceEpoch(1733994000000, Qt::LocalTime);
        operation.end = QDateTime::fromMSecsSinceEpoch(1734001200000, Qt::LocalTime);
        operation.year = 2024;
        operation.number = 5;
        operation.subcase = u"Neuer Einsatz 10:00 Uhr"_s;
        operation.streetNumber = u"7"_s;
        operation.comment2 = u"Süd"_s;

        const RowMap row = operation.toMap();
        // The comparison is sensitive to order, so adding or moving a column in toMap() means
        // changing this list too. torvelEmail and taskForce have no column here, which is why they
        // are checked for their defaults after reading back.
        QCOMPARE(keysOf(row), (QStringList{"id", "online_id", "begin", "end_time", "is_local", "year", "number", "comment",
                                           "report", "leader_first_name", "leader_last_name", "subcase", "subcase_number",
                                           "street", "streetnumber", "city", "zip", "object_name", "comment2"}));
        const QVariantMap map = mapOf(row);
        // value() also gives a null QVariant for a key that is not there, so this check relies on
        // the key list above to show that the column exists.
        QVERIFY(map.value("online_id").isNull());
        QCOMPARE(map.value("begin").toLongLong(), 1733994000000);
        QCOMPARE(map.value("end_time").toLongLong(), 1734001200000);
        QCOMPARE(map.value("is_local").toInt(), 1);

        const LocalOperation back = LocalOperation::fromMap(map);
        QCOMPARE(back.id, operation.id);
        QVERIFY(!back.onlineId);
        QVERIFY(back.isLocal);
        QCOMPARE(back.begin, operation.begin);
        // QDateTime equality compares instants only, so a begin read back as UTC would pass the
        // line above. The spec needs its own check.
        QCOMPARE(back.begin.timeSpec(), Qt::LocalTime);
        QCOMPARE(back.end, operation.end);
        QCOMPARE(back.subcase, operation.subcase);
        QCOMPARE(back.streetNumber, u"7"_s);
        QCOMPARE(back.comment2, u"Süd"_s);
        QCOMPARE(back.torvelEmail, QString());
        QVERIFY(!back.taskForce);

        // The second pass turns the three optional or flag fields around: no end, not local, and
        // an online id present. The first pass covered the opposite state of each.
        operation.end.reset();
        operation.isLocal = false;
        operation.onlineId = u"server-1"_s;
        const QVariantMap withoutEnd = mapOf(operation.toMap());
        QVERIFY(withoutEnd.value("end_time").isNull());
        QCOMPARE(withoutEnd.value("is_local").toInt(), 0);
        const LocalOperation copy = LocalOperation::fromMap(withoutEnd);
        QVERIFY(!copy.end);
        QCOMPARE(copy.onlineId, u"server-1"_s);
        QVERIFY(!copy.isLocal);
    }

    void localOperationReadsRows()
    {
        const LocalOperation operation = LocalOperation::fromMap(operationRow());
        QVERIFY(operation.isLocal);
        QCOMPARE(operation.year, 2024);
        QCOMPARE(operation.number, 17);
        // A null report or object_name reads as empty text. QString() equals any empty string, so
        // the check does not tell a null string from an empty one. A null comment, by contrast, is
        // refused in localOperationRejectsRows.
        QCOMPARE(operation.report, QString());
        QCOMPARE(operation.objectName, QString());
        QCOMPARE(operation.leaderLastName, u"Krüger"_s);
        QCOMPARE(operation.subcaseNumber, u"B3"_s);
        QVERIFY(!operation.end);

        // A row of an older schema has no columns of the later versions.
        QVariantMap old = operationRow();
        // Taking the columns out altogether differs from setting them to null. Missing ones must
        // read as empty text or an absent end instead of raising a ConversionError.
        for (const char *column : {"subcase_number", "object_name", "comment2", "end_time"})
            old.remove(column);
        const LocalOperation fromOld = LocalOperation::fromMap(old);
        QCOMPARE(fromOld.subcaseNumber, QString());
        QCOMPARE(fromOld.comment2, QString());
        QVERIFY(!fromOld.end);
    }

    void localOperationRejectsRows_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        // A typed null is still a valid QVariant, so the test inserts it into the row. A plain
        // QVariant() is invalid and serves as the mark for removing the column.
        const QVariant null(QMetaType(QMetaType::QString));
        QTest::newRow("id missing") << "id" << QVariant();
        QTest::newRow("id a number") << "id" << QVariant(qlonglong(5));
        QTest::newRow("begin missing") << "begin" << QVariant();
        // Digits in a text are not enough for an operation's begin. The operation log is more
        // lenient and takes "1733994000000" for its created time.
        QTest::newRow("begin a text") << "begin" << QVariant("1733994000000");
        QTest::newRow("year null") << "year" << QVariant(QMetaType(QMetaType::LongLong));
        QTest::newRow("number a fraction") << "number" << QVariant(2.5);
        QTest::newRow("comment null") << "comment" << null;
        QTest::newRow("subcase a number") << "subcase" << QVariant(qlonglong(3));
        QTest::newRow("street a number") << "street" << QVariant(qlonglong(3));
        // end_time may be null or missing, as the tests above show, but a value of the wrong kind
        // is still an error.
        QTest::newRow("end_time a text") << "end_time" << QVariant("x");
    }

    void localOperationRejectsRows()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QVariantMap row = operationRow();
        if (value.isValid())
            row.insert(column, value);
        else
            row.remove(column);
        // A plain try block is used because the error text is examined as well as the type. QFAIL
        // returns from the slot when no exception comes. The text must name the column, so that a
        // bad row can be traced to its cause.
        try {
            LocalOperation::fromMap(row);
            QFAIL("the row was accepted");
        } catch (const ConversionError &error) {
            QVERIFY2(error.text().contains(column), qPrintable(error.text()));
        }
    }

    // The flag is read strictly and without errors. Ordinary QVariant conversions would take 2 as
    // true and the text "1" as the number 1, yet both must give false here, and so must a missing
    // column.
    void isLocalOnlyForOne_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("isLocal");
        QTest::newRow("1") << QVariant(qlonglong(1)) << true;
        QTest::newRow("0") << QVariant(qlonglong(0)) << false;
        QTest::newRow("2") << QVariant(qlonglong(2)) << false;
        QTest::newRow("text 1") << QVariant("1") << false;
        QTest::newRow("missing") << QVariant() << false;
    }

    void isLocalOnlyForOne()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, isLocal);
        QVariantMap row = operationRow();
        if (value.isValid())
            row.insert("is_local", value);
        else
            row.remove("is_local");
        QCOMPARE(LocalOperation::fromMap(row).isLocal, isLocal);
    }

    // The copy uses the server id twice, as its own id and as onlineId, and is not marked local.
    // End, torvelEmail and taskForce are set on the source to values other than their defaults, so
    // the checks can tell that they were dropped and not merely unset.
    void createLocalOperationCopiesTheServerOperation()
    {
        Operation operation;
        operation.id = u"0a1b2c3d4e5f60718293a4b5c6d7e8f9"_s;
        operation.begin = QDateTime(QDate(2024, 12, 12), QTime(9, 30));
        operation.end = QDateTime(QDate(2024, 12, 12), QTime(11, 0));
        operation.year = 2024;
        operation.number = 41;
        operation.comment = u"Meldung"_s;
        operation.comment2 = u"Ortsteil"_s;
        operation.report = u"Bericht"_s;
        operation.leaderFirstName = u"Jana"_s;
        operation.leaderLastName = u"Krüger"_s;
        operation.objectName = u"Schule"_s;
        operation.subcase = u"Brand"_s;
        operation.subcaseNumber = u"B2"_s;
        operation.street = u"Hauptstraße"_s;
        operation.streetNumber = u"1"_s;
        operation.city = u"Altenbrück"_s;
        operation.zip = u"29999"_s;
        operation.torvelEmail = u"stab@example.org"_s;
        operation.taskForce = true;

        const LocalOperation copy = operation.createLocalOperation();
        QCOMPARE(copy.id, operation.id);
        QCOMPARE(copy.onlineId, operation.id);
        QVERIFY(!copy.isLocal);
        QVERIFY(!copy.end);
        QCOMPARE(copy.torvelEmail, QString());
        QVERIFY(!copy.taskForce);
        // Every copied field survives, in the row form too.
        const QVariantMap row = mapOf(copy.toMap());
        // Begin was built from a local date and time, so its milliseconds depend on the machine's
        // time zone. Comparing with the source instead of a fixed number keeps the test
        // independent of the zone.
        QCOMPARE(row.value("begin").toLongLong(), operation.begin.toMSecsSinceEpoch());
        // The entries follow the order of the column list in the loop below, and both lists must
        // change together. The id comes twice, for "id" and "online_id". Numbers appear as text
        // because the loop calls toString(), so year 2024 becomes "2024".
        const QStringList expected{operation.id, operation.id, "2024",   "41",      "Meldung",     "Bericht",
                                   "Jana",       "Krüger",     "Brand",  "B2",      "Hauptstraße", "1",
                                   "Altenbrück", "29999",      "Schule", "Ortsteil"};
        QStringList actual;
        for (const char *column :
             {"id", "online_id", "year", "number", "comment", "report", "leader_first_name", "leader_last_name", "subcase",
              "subcase_number", "street", "streetnumber", "city", "zip", "object_name", "comment2"})
            actual << row.value(column).toString();
        QCOMPARE(actual, expected);
    }

    void operationLogForms()
    {
        const QDateTime created = QDateTime::fromMSecsSinceEpoch(1733994000000, Qt::LocalTime);
        // The short constructor call leaves out deleted and updated: updated then equals created,
        // and the log is not deleted.
        const LocalOperationLog fresh(created, u"Lage"_s, u"log-1"_s, u"op-1"_s);
        QCOMPARE(fresh.updated, created);
        QVERIFY(!fresh.deleted);

        const QDateTime later = created.addSecs(90);
        // Headline, id and operation id are neighbouring arguments of the same type, so the
        // compiler would not notice a swap. The distinct values and the checks after fromMap() do.
        // The 90 seconds added to later appear as 90,000 ms, turning 1733994000000 into
        // 1733994090000.
        const LocalOperationLog edited(created, u"Lage"_s, u"log-1"_s, u"op-1"_s, true, later);
        const RowMap row = edited.toMap();
        QCOMPARE(keysOf(row), (QStringList{"id", "operation_id", "created", "updated", "headline", "deleted"}));
        const QVariantMap map = mapOf(row);
        QCOMPARE(map.value("created").toLongLong(), 1733994000000);
        QCOMPARE(map.value("updated").toLongLong(), 1733994090000);
        QCOMPARE(map.value("deleted").toInt(), 1);
        const LocalOperationLog back = LocalOperationLog::fromMap(map);
        QCOMPARE(back.id, u"log-1"_s);
        QCOMPARE(back.operationId, u"op-1"_s);
        QCOMPARE(back.created, created);
        QCOMPARE(back.updated, later);
        QCOMPARE(back.headline, u"Lage"_s);
        QVERIFY(back.deleted);
    }

    void operationLogFromServerJson()
    {
        // The server sends the times as texts of digits.
        const QJsonObject json =
            QJsonDocument::fromJson(R"({"id":"log-2","operation_id":"op-9","created":"1733994000000","updated":1733994060000,)"
                                    R"("headline":"Nachalarmierung","deleted":0})")
                .object();
        // One object covers both accepted time forms: created is a text of digits and updated is a
        // number, 60,000 ms later. The number 0 for deleted reads as false.
        const LocalOperationLog log = LocalOperationLog::fromMap(json.toVariantMap());
        QCOMPARE(log.created.toMSecsSinceEpoch(), 1733994000000);
        QCOMPARE(log.updated.toMSecsSinceEpoch(), 1733994060000);
        QVERIFY(!log.deleted);

        // In order, these have a created time with a letter among the digits, no headline, no
        // updated time and no id. Although the constructor can do without updated, a map has to
        // contain it.
        for (const char *bad : {R"({"id":"l","operation_id":"o","created":"12a","updated":1,"headline":"h"})",
                                R"({"id":"l","operation_id":"o","created":1,"updated":1})",
                                R"({"id":"l","operation_id":"o","created":1,"headline":"h"})",
                                R"({"operation_id":"o","created":1,"updated":1,"headline":"h"})"}) {
            const QVariantMap map = QJsonDocument::fromJson(bad).object().toVariantMap();
            // The macro checks the type too: no exception, or one of an unrelated type, fails the
            // test.
            QVERIFY_THROWS_EXCEPTION(ConversionError, LocalOperationLog::fromMap(map));
        }
    }

    void operationLogEntryForms()
    {
        // The values are given by position. The checks below tie the third to logId and the fifth
        // to content; the fourth is the text "content" itself, not to be confused with the column
        // of that name.
        const LocalOperationLogEntry entry{"entry-1", "op-1", "log-1", "content", "Zweites Rohr vorgenommen"};
        const RowMap row = entry.toMap();
        QCOMPARE(keysOf(row), (QStringList{"id", "operation_id", "log_id", "title", "content"}));
        const LocalOperationLogEntry back = LocalOperationLogEntry::fromMap(mapOf(row));
        QCOMPARE(back.logId, u"log-1"_s);
        QCOMPARE(back.content, u"Zweites Rohr vorgenommen"_s);

        QVariantMap missingContent = mapOf(row);
        // insert() replaces the existing value, so the column stays in the map with a typed null.
        // Content must hold a text, and null does not count as an empty one.
        missingContent.insert("content", QVariant(QMetaType(QMetaType::QString)));
        QVERIFY_THROWS_EXCEPTION(ConversionError, LocalOperationLogEntry::fromMap(missingContent));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include that follows
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLocalRecords)
#include "tst_local_records.moc"
