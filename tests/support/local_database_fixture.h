#pragma once

// A local database in a fresh temporary directory: the application's data directory points
// there (XDG_DATA_HOME) while the fixture lives, and the database is closed when it ends.

#include "await.h"
#include "local_database_helper.h"

#include <QTemporaryDir>
#include <QtGlobal>

namespace torvel {

class TemporaryLocalDatabase {
public:
    // Opens the database at once unless told otherwise (to prepare the file first).
    explicit TemporaryLocalDatabase(bool open = true)
        : m_previous(qgetenv("XDG_DATA_HOME")), m_hadPrevious(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
        if (open)
            this->open();
    }
    ~TemporaryLocalDatabase()
    {
        resetLocalDatabase();
        if (m_hadPrevious)
            qputenv("XDG_DATA_HOME", m_previous);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    TemporaryLocalDatabase(const TemporaryLocalDatabase &) = delete;
    TemporaryLocalDatabase &operator=(const TemporaryLocalDatabase &) = delete;

    void open() { await(initLocalDatabase()); }
    // Closes the database after its queued statements, so the test can read the file itself.
    void close() { resetLocalDatabase(); }
    QString filePath() const { return localDatabaseFilePath(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};

}  // namespace torvel
