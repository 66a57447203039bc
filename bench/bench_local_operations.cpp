// The local database: loading the operations of the last seven days from a file of 5,000
// operations (half of them inside the seven days), compared with a bare SELECT of the same rows
// through QtSql, and inserting 100 fetched operations, compared with bare inserts. Each side is
// timed alternately with its bare counterpart (bench_timing.h).

#include "bench_timing.h"

#include "clock_helper.h"
#include "local_database_helper.h"
#include "launcher.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

LocalOperation operationAt(int index, const QDateTime &begin)
{
    LocalOperation operation;
    operation.id = u"%1"_s.arg(index, 32, 16, QLatin1Char('a'));
    operation.onlineId = operation.id;
    operation.begin = begin;
    operation.year = begin.date().year();
    operation.number = index;
    operation.comment = u"Rauchentwicklung aus Kellerfenster, Personen im Gebäude"_s;
    operation.report = u"Erkundung, Menschenrettung über Treppenraum, Brandbekämpfung im Innenangriff. "_s.repeated(4);
    operation.subcase = u"Brand Wohnung"_s;
    operation.subcaseNumber = u"B3"_s;
    operation.street = u"Lindenweg"_s;
    operation.streetNumber = QString::number(index % 90);
    operation.city = u"Altenbrück"_s;
    operation.zip = u"29999"_s;
    operation.leaderFirstName = u"Jana"_s;
    operation.leaderLastName = u"Krüger"_s;
    return operation;
}

}  // namespace

int main(int argc, char *argv[])
{
    prepareLocalTime();  // as the app does at start
    QCoreApplication app(argc, argv);
    // Rounds of each comparison: app and bare side alternately, one ratio a round; the first argument
    // sets another number (a few for a profiler run).
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 31;
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    QCoro::waitFor(initLocalDatabase());

    // 5,000 operations: 2,500 spread over the last six days, the others eight days and more back.
    const QDateTime now = currentDateTime();
    for (int index = 0; index < 5000; ++index) {
        const qint64 back = index < 2500 ? qint64(index) * 6 * 24 * 3600 * 1000 / 2500 : qint64(8 + index) * 24 * 3600 * 1000;
        launch(insertLocalOperation(operationAt(index, now.addMSecs(-back))));
    }
    qsizetype checksum = QCoro::waitFor(loadLocalOperations())->size();

    QSqlDatabase bare = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"bare"_s);
    bare.setDatabaseName(localDatabaseFilePath());
    bare.open();
    const Comparison load = compareInterleaved(
        rounds, [&] { checksum += QCoro::waitFor(loadLocalOperations())->size(); },
        [&] {
            QSqlQuery query(bare);
            query.setForwardOnly(true);
            query.prepare(u"SELECT * FROM operations WHERE deleted = 0 and begin > ? ORDER BY begin DESC"_s);
            query.addBindValue(currentDateTime().toMSecsSinceEpoch() - 604800LL * 1000);
            query.exec();
            const int columns = query.record().count();
            while (query.next()) {
                for (int column = 0; column < columns; ++column)
                    checksum += query.value(column).isNull() ? 0 : 1;
            }
        });

    // 100 fetched operations written as the list page does: started one after another without
    // waiting; the last one ends after all the others.
    int round = 0;
    const Comparison insert = compareInterleaved(
        rounds,
        [&] {
            ++round;
            for (int index = 0; index < 99; ++index)
                launch(insertLocalOperation(operationAt(100000 * round + index, now)));
            QCoro::waitFor(insertLocalOperation(operationAt(100000 * round + 99, now)));
        },
        [&] {
            ++round;
            QSqlQuery query(bare);
            query.prepare(QStringLiteral("INSERT OR REPLACE INTO operations (id, online_id, begin, end_time, is_local, year, "
                                         "number, comment, report, leader_first_name, leader_last_name, subcase, "
                                         "subcase_number, street, streetnumber, city, zip, object_name, comment2) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (int index = 0; index < 100; ++index) {
                for (const auto &[column, value] : operationAt(100000 * round + index, now).toMap())
                    query.addBindValue(value);
                query.exec();
            }
        });
    bare.close();

    std::printf("loadLocalOperations: 5000 operations in the file, 2500 loaded, %d rounds: median %.1f ms, "
                "bare SELECT %.1f ms, median ratio %.2f (goal <= 1.5)\n",
                rounds, load.appMs, load.bareMs, load.ratio);
    std::printf("insertLocalOperation: 100 operations, %d rounds: median %.1f ms, bare inserts %.1f ms, "
                "median ratio %.2f [%lld]\n",
                rounds, insert.appMs, insert.bareMs, insert.ratio, static_cast<long long>(checksum));
    resetLocalDatabase();
    return 0;
}
