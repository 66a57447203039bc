/*
 * Stores text values by key, either in the operating system's keychain or in a map held in memory.
 * Each keychain operation sets up a job as a local of its coroutine and hands it to one shared
 * runner, which turns the job's outcome into a bool or an AppError. Callers reach the store
 * through a single process-wide instance.
 */
#include "secure_store.h"

#include "errors.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<SecureStore> &storeInstance()
{
    static std::unique_ptr<SecureStore> instance;
    return instance;
}

// Starts a keychain job and waits for it; failures other than a missing entry become AppError.
QCoro::Task<bool> runJob(QKeychain::Job *job)
{
    // The job is a local of the calling coroutine and its result is read after it has finished, so
    // it must not delete itself.
    job->setAutoDelete(false);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    // A missing entry is no failure: read turns false into nullopt, and remove ignores it.
    if (job->error() == QKeychain::EntryNotFound)
        co_return false;
    if (job->error() != QKeychain::NoError)
        throw AppError(u"Schlüsselbund: %1"_s.arg(job->errorString()));
    co_return true;
}

}  // namespace

KeychainStore::KeychainStore(QString service) : m_service(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainStore::read(QString key)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    if (!co_await runJob(&job))
        co_return std::nullopt;
    co_return job.textData();
}

QCoro::Task<void> KeychainStore::write(QString key, QString value)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(value);
    co_await runJob(&job);
}

QCoro::Task<void> KeychainStore::remove(QString key)
{
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    co_await runJob(&job);
}

void MemoryStore::failIfAsked() const
{
    if (m_failing)
        throw AppError(u"Speicher nicht verfügbar"_s);
}

QCoro::Task<std::optional<QString>> MemoryStore::read(QString key)
{
    failIfAsked();
    const auto it = m_values.constFind(key);
    co_return it == m_values.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

QCoro::Task<void> MemoryStore::write(QString key, QString value)
{
    failIfAsked();
    m_values.insert(key, value);
    co_return;
}

QCoro::Task<void> MemoryStore::remove(QString key)
{
    failIfAsked();
    m_values.remove(key);
    co_return;
}

SecureStore &secureStore()
{
    // The keychain store is created on first use, and again after setSecureStore(nullptr).
    // Replacing the store destroys the previous one, so references obtained earlier become
    // invalid.
    if (!storeInstance())
        storeInstance() = std::make_unique<KeychainStore>();
    return *storeInstance();
}

void setSecureStore(std::unique_ptr<SecureStore> store)
{
    storeInstance() = std::move(store);
}

}  // namespace torvel
