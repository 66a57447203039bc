#include "errors.h"
#include "row_map.h"

#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

// Database rows read by column name through one ColumnIndex, as the local database reads a
// query's rows: every question gets the value of its own column, whatever the earlier rows of
// the same query asked and in which order.
class TestRowMap : public QObject {
    Q_OBJECT

private slots:
    void databaseRows_data()
    {
        QTest::addColumn<QList<QStringList>>("questions");  // the names asked of each row, in order

        const QStringList all{"id", "city", "year", "zip"};
        QTest::newRow("the same questions every row") << QList<QStringList>{all, all, all};
        QTest::newRow("another order in a later row") << QList<QStringList>{{"id", "city", "year"}, {"year", "id", "city"}};
        QTest::newRow("another name of the same length") << QList<QStringList>{{"city", "zip"}, {"year", "zip"}, {"city", "zip"}};
        QTest::newRow("a column the result lacks") << QList<QStringList>{{"id", "fehlt"}, {"id", "fehlt"}, {"fehlt", "id"}};
        QTest::newRow("a lacking column where the first row had one")
            << QList<QStringList>{{"id", "city"}, {"id", "fehlt"}, {"id", "city"}};
        QTest::newRow("more questions in a later row") << QList<QStringList>{{"id"}, {"id", "city", "city", "zip"}, {"id"}};
        QTest::newRow("fewer questions in a later row")
            << QList<QStringList>{{"id", "city", "year"}, {"id"}, {"id", "city", "year"}};
        QTest::newRow("the same name twice") << QList<QStringList>{{"zip", "zip"}, {"zip", "id"}};
    }

    void databaseRows()
    {
        QFETCH(QList<QStringList>, questions);

        const QStringList columns{"id", "city", "year", "zip"};
        ColumnIndex index;
        for (int position = 0; position < columns.size(); ++position)
            index.insert(columns.at(position), position);

        for (qsizetype rowNumber = 0; rowNumber < questions.size(); ++rowNumber) {
            QVariantList values;
            for (const QString &column : columns)
                values << u"%1 of row %2"_s.arg(column).arg(rowNumber);
            const RowView row(index, values);
            for (const QString &asked : questions.at(rowNumber)) {
                // Every other row asks with names of its own (other characters, same text).
                const QString name = rowNumber % 2 ? QString(asked.constData(), asked.size()) : asked;
                const QVariant expected =
                    columns.contains(asked) ? QVariant(u"%1 of row %2"_s.arg(asked).arg(rowNumber)) : QVariant();
                QCOMPARE(row.value(name), expected);
            }
        }
    }

    // The readers ask a database row as they ask a map: the same values and failures.
    void readersOnDatabaseRows()
    {
        const QStringList columns{"id", "end_time", "deleted"};
        ColumnIndex index;
        for (int position = 0; position < columns.size(); ++position)
            index.insert(columns.at(position), position);

        const QList<QVariantList> rows{
            {u"a"_s, QVariant(QMetaType::fromType<qint64>()), 1},
            {u"b"_s, qint64(1700000000000), 0},
            {u"c"_s, u"12"_s, 1},
        };
        QList<std::optional<qint64>> ends;
        QStringList ids;
        QList<bool> flags;
        for (const QVariantList &values : rows) {
            const RowView row(index, values);
            ids << row_read::requireText(row, u"id"_s);
            try {
                ends << row_read::optionalInteger(row, u"end_time"_s);
            } catch (const ConversionError &) {
                ends << -1;
            }
            flags << row_read::flagOne(row, u"deleted"_s);
        }
        QCOMPARE(ids, (QStringList{"a", "b", "c"}));
        QCOMPARE(ends, (QList<std::optional<qint64>>{std::nullopt, 1700000000000, -1}));
        QCOMPARE(flags, (QList<bool>{true, false, true}));
    }
};

QTEST_GUILESS_MAIN(TestRowMap)
#include "tst_row_map.moc"
