#pragma once

// One SQLite file served by a thread of its own. Statements are queued in the order they are
// issued and run one after another on that thread, so writes that nobody waits for still take
// effect in the order they were issued; results come back to the issuing (user-interface)
// thread. Opening is the first queued job: it creates the file's tables or upgrades them to the
// wanted schema version inside one transaction, so a failed step leaves the file as it was.
// When the file cannot be opened or read, every statement fails with that reason; the file is
// never replaced or removed.

#include "errors.h"
#include "row_map.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVariantList>

#include <functional>
#include <memory>

class QSqlDatabase;

namespace torvel {

// Runs one statement with positional arguments on the database thread; throws AppError with
// SQLite's text when it fails. For the schema steps.
void executeStatement(QSqlDatabase &database, const QString &statement, const QVariantList &arguments = {});

class LocalDatabase {
public:
    using CreateSchema = std::function<void(QSqlDatabase &)>;
    using UpgradeSchema = std::function<void(QSqlDatabase &, int oldVersion)>;
    using PrepareFile = std::function<void(QSqlDatabase &)>;

    // Starts opening filePath at schemaVersion: createSchema for a new file (version 0),
    // upgradeSchema for an older one; a newer file is used as it is. prepareFile, when given,
    // runs on every open after that, outside the versioned schema (tables of their own made
    // with "IF NOT EXISTS"); its failure leaves the file usable, and the statements on what it
    // would have made fail on their own.
    LocalDatabase(QString filePath, int schemaVersion, CreateSchema createSchema, UpgradeSchema upgradeSchema,
                  PrepareFile prepareFile = {});
    // Lets every queued statement finish, then closes the file.
    ~LocalDatabase();
    LocalDatabase(const LocalDatabase &) = delete;
    LocalDatabase &operator=(const LocalDatabase &) = delete;

    // Both queue their statement at the call; a failure (including a file that could not be
    // opened, or a row that does not convert) throws AppError. Rows are turned into records on
    // the database thread, with Record::fromMap.
    template<typename Record>
    QCoro::Task<QList<Record>> queryRecords(QString statement, QVariantList arguments);
    QCoro::Task<void> execute(QString statement, QVariantList arguments);
    // The statements in their order inside one transaction: all of them take effect, or none.
    struct Statement {
        QString text;
        QVariantList arguments;
    };
    QCoro::Task<void> executeAll(QList<Statement> statements);

private:
    struct State;
    void enqueue(std::function<void()> job);
    // Queues work for the open connection; the future gives the failure text, empty on success.
    QFuture<QString> submit(std::function<void(QSqlDatabase &)> work);
    static void forEachRow(QSqlDatabase &database, const QString &statement, const QVariantList &arguments,
                           const std::function<void(const RowView &)> &consume);

    QThread m_thread;
    QObject *m_context;              // lives on m_thread; jobs are posted to it
    std::shared_ptr<State> m_state;  // touched only on m_thread
};

template<typename Record>
QCoro::Task<QList<Record>> LocalDatabase::queryRecords(QString statement, QVariantList arguments)
{
    auto records = std::make_shared<QList<Record>>();
    QFuture<QString> done =
        submit([records, statement = std::move(statement), arguments = std::move(arguments)](QSqlDatabase &database) {
            forEachRow(database, statement, arguments, [&records](const RowView &row) { records->append(Record::fromMap(row)); });
        });
    const QString failure = co_await done;
    if (!failure.isEmpty())
        throw AppError(failure);
    QList<Record> result = std::move(*records);
    co_return result;
}

}  // namespace torvel
