/*
 * Runs SQL on one SQLite connection that belongs to a worker thread and carries each result back
 * as a failure text. The constructor queues the opening job, and submit() queues later work behind
 * it. All jobs share State: opening fills in the connection name's error text, and each job reads
 * that text before it touches the connection. Inside a job errors travel as AppError; submit()
 * turns them into text for the future, and the awaiting coroutine throws them again as AppError.
 * The destructor queues the last job, which closes the connection and ends the thread.
 */
#include "local_database.h"

#include "errors.h"

#include <QPromise>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>

namespace torvel {

using namespace Qt::StringLiterals;

// Held by shared pointer and captured by the queued jobs, so it stays alive for as long as a job
// still needs it.
struct LocalDatabase::State {
    QString connectionName;
    QString openError;  // why the file is unusable; empty when it opened
};

namespace {

QString connectionName()
{
    // Qt keeps connections in one process-wide table by name, and adding a name twice replaces the
    // first connection. The counter gives each LocalDatabase its own name: torvel-local-0, then
    // torvel-local-1.
    static std::atomic<int> counter{0};
    return u"torvel-local-%1"_s.arg(counter++);
}

QSqlQuery prepared(QSqlDatabase &database, const QString &statement, const QVariantList &arguments)
{
    QSqlQuery query(database);
    // Must be set before the statement runs; rows are then read once from first to last and Qt
    // need not cache them.
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        throw AppError(query.lastError().text());
    for (const QVariant &argument : arguments) {
        // The driver binds a null QString as NULL; an empty text stays a text. NULL is bound
        // only for an invalid QVariant.
        if (argument.typeId() == QMetaType::QString && argument.toString().isNull())
            query.addBindValue(QString(QLatin1String("")));
        else
            query.addBindValue(argument);
    }
    if (!query.exec())
        throw AppError(query.lastError().text());
    return query;
}

int userVersion(QSqlDatabase &database)
{
    // SQLite reports 0 for a file that never had a version set, which openFile() takes as a new
    // file.
    QSqlQuery query = prepared(database, u"PRAGMA user_version"_s, {});
    if (!query.next())
        throw AppError(query.lastError().isValid() ? query.lastError().text() : u"Schemaversion nicht lesbar"_s);
    return query.value(0).toInt();
}

// Runs the work inside one transaction: all of it takes effect, or nothing (the failure is
// thrown on).
void inTransaction(QSqlDatabase &database, const std::function<void()> &work)
{
    if (!database.transaction())
        throw AppError(database.lastError().text());
    try {
        work();
        // The commit stands inside the try block so that a failed commit is rolled back like a
        // failed step.
        if (!database.commit())
            throw AppError(database.lastError().text());
    } catch (...) {
        database.rollback();
        throw;
    }
}

// The file's own additions beyond the schema; a failure only leaves them missing.
void prepare(QSqlDatabase &database, const LocalDatabase::PrepareFile &prepareFile)
{
    // Calling an empty std::function would throw std::bad_function_call, which the handler below
    // does not catch.
    if (!prepareFile)
        return;
    try {
        prepareFile(database);
    } catch (const AppError &) {
    }
}

// Opens the file and brings its schema to the wanted version; the reason on failure.
QString openFile(const QString &connection, const QString &filePath, int schemaVersion,
                 const LocalDatabase::CreateSchema &createSchema, const LocalDatabase::UpgradeSchema &upgradeSchema,
                 const LocalDatabase::PrepareFile &prepareFile)
{
    // A Qt SQL connection may only be used on the thread that created it, so this function has to
    // run as a job on the database thread.
    QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
    database.setDatabaseName(filePath);
    if (!database.open())
        return database.lastError().text();
    try {
        const int oldVersion = userVersion(database);
        // With a wanted version of 8, a file at 8 or 9 skips the schema steps and keeps its
        // version number.
        if (oldVersion >= schemaVersion) {
            prepare(database, prepareFile);
            return {};
        }
        // SQLite's user_version is part of the transaction, so the new number and the schema steps
        // take effect together and a failed upgrade starts again from the old version at the next
        // open.
        inTransaction(database, [&] {
            if (oldVersion == 0)
                createSchema(database);
            else
                upgradeSchema(database, oldVersion);
            // The version is ours, not outside input; the pragma takes no bound parameter.
            executeStatement(database, u"PRAGMA user_version = %1"_s.arg(schemaVersion));
        });
    } catch (const AppError &error) {
        database.close();
        return error.text();
    }
    prepare(database, prepareFile);
    return {};
}

}  // namespace

void executeStatement(QSqlDatabase &database, const QString &statement, const QVariantList &arguments)
{
    prepared(database, statement, arguments);
}

LocalDatabase::LocalDatabase(QString filePath, int schemaVersion, CreateSchema createSchema, UpgradeSchema upgradeSchema,
                             PrepareFile prepareFile)
    : m_context(new QObject), m_state(std::make_shared<State>())
{
    m_state->connectionName = connectionName();
    m_context->moveToThread(&m_thread);
    m_thread.setObjectName(u"local database"_s);
    m_thread.start();
    // Posted events wait until the thread's event loop runs, so this job is first in line even if
    // the thread has not got that far yet.
    enqueue([state = m_state, path = std::move(filePath), schemaVersion, createSchema = std::move(createSchema),
             upgradeSchema = std::move(upgradeSchema), prepareFile = std::move(prepareFile)] {
        state->openError = openFile(state->connectionName, path, schemaVersion, createSchema, upgradeSchema, prepareFile);
        if (!state->openError.isEmpty())
            state->openError = u"Lokale Datenbank nicht verfügbar: "_s + state->openError;
    });
}

LocalDatabase::~LocalDatabase()
{
    enqueue([state = m_state] {
        if (QSqlDatabase::contains(state->connectionName)) {
            // The temporary handle is gone at the end of this statement; removeDatabase() requires
            // that no handle to the connection is left.
            QSqlDatabase::database(state->connectionName, false).close();
            QSqlDatabase::removeDatabase(state->connectionName);
        }
        QThread::currentThread()->quit();
    });
    m_thread.wait();
    // Allowed from this thread only because wait() has returned and the object's own thread no
    // longer runs.
    delete m_context;
}

void LocalDatabase::enqueue(std::function<void()> job)
{
    // Events posted to one receiver are delivered in posting order, which gives the statements
    // their order. The queued connection makes the job run on the thread of m_context.
    QMetaObject::invokeMethod(m_context, std::move(job), Qt::QueuedConnection);
}

void LocalDatabase::forEachRow(QSqlDatabase &database, const QString &statement, const QVariantList &arguments,
                               const std::function<void(const RowView &)> &consume)
{
    QSqlQuery query = prepared(database, statement, arguments);
    const QSqlRecord record = query.record();
    ColumnIndex columns;
    for (int i = 0; i < record.count(); ++i)
        columns.insert(record.fieldName(i), i);
    // One list is refilled for every row, so consume must copy what it wants to keep before it
    // returns.
    QVariantList values(record.count());
    while (query.next()) {
        for (int i = 0; i < values.size(); ++i)
            values[i] = query.value(i);
        consume(RowView(columns, values));
    }
    // next() returns false both at the end and on an error; only the last error tells them apart.
    // Rows before the error have already been consumed.
    if (query.lastError().isValid())
        throw AppError(query.lastError().text());
}

QFuture<QString> LocalDatabase::submit(std::function<void(QSqlDatabase &)> work)
{
    // QPromise can only be moved, while std::function needs a copyable callable, hence the shared
    // pointer.
    auto promise = std::make_shared<QPromise<QString>>();
    QFuture<QString> future = promise->future();
    enqueue([state = m_state, promise, work = std::move(work)] {
        promise->start();
        QString failure = state->openError;
        if (failure.isEmpty()) {
            try {
                // The false keeps Qt from opening the connection again by itself.
                QSqlDatabase database = QSqlDatabase::database(state->connectionName, false);
                work(database);
            } catch (const AppError &error) {
                failure = error.text();
            }
        }
        promise->addResult(failure);
        promise->finish();
    });
    return future;
}

QCoro::Task<void> LocalDatabase::execute(QString statement, QVariantList arguments)
{
    QFuture<QString> done = submit([statement = std::move(statement), arguments = std::move(arguments)](QSqlDatabase &database) {
        executeStatement(database, statement, arguments);
    });
    const QString failure = co_await done;
    if (!failure.isEmpty())
        throw AppError(failure);
}

QCoro::Task<void> LocalDatabase::executeAll(QList<Statement> statements)
{
    // The whole list is one job, so no statement queued elsewhere can run between its members.
    QFuture<QString> done = submit([statements = std::move(statements)](QSqlDatabase &database) {
        inTransaction(database, [&] {
            for (const Statement &statement : statements)
                executeStatement(database, statement.text, statement.arguments);
        });
    });
    const QString failure = co_await done;
    if (!failure.isEmpty())
        throw AppError(failure);
}

}  // namespace torvel
