#pragma once

// One SQLite file served by a thread of its own. Statements are queued in the order they are
// issued and run one after another on that thread, so writes that nobody waits for still take
// effect in the order they were issued; results come back to the issuing (user-interface)
// thread. Opening is the first queued job: it creates the file's tables or upgrades them to the
// wanted schema version inside one transaction, so a failed step leaves the file as it was.
// When the file cannot be opened or read, every statement fails with that reason; the file is
// never replaced or removed.

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>

class QSqlDatabase;

// Runs one statement with positional arguments on the database thread; throws AppError with
// SQLite's text when it fails. For the schema steps.
void executeStatement(QSqlDatabase &database, const QString &statement, const QVariantList &arguments = {});

class LocalDatabase {
public:
    using CreateSchema = std::function<void(QSqlDatabase &)>;
    using UpgradeSchema = std::function<void(QSqlDatabase &, int oldVersion)>;

    // Starts opening filePath at schemaVersion: createSchema for a new file (version 0),
    // upgradeSchema for an older one; a newer file is used as it is.
    LocalDatabase(QString filePath, int schemaVersion, CreateSchema createSchema, UpgradeSchema upgradeSchema);
    // Lets every queued statement finish, then closes the file.
    ~LocalDatabase();
    LocalDatabase(const LocalDatabase &) = delete;
    LocalDatabase &operator=(const LocalDatabase &) = delete;

    const QString &filePath() const { return m_filePath; }

    // Both queue their statement at the call; a failure (including a file that could not be
    // opened) throws AppError.
    QCoro::Task<QList<QVariantMap>> query(QString statement, QVariantList arguments);
    QCoro::Task<void> execute(QString statement, QVariantList arguments);

    struct Outcome {
        QString error;             // empty on success
        QList<QVariantMap> rows;   // the rows of a query, columns by name
    };
    struct State;

private:
    void enqueue(std::function<void()> job);

    QString m_filePath;
    QThread m_thread;
    QObject *m_context;                  // lives on m_thread; jobs are posted to it
    std::shared_ptr<State> m_state;      // touched only on m_thread
};
