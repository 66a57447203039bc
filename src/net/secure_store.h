#pragma once

// The platform's secure key-value store ("username", "password", "department").

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

namespace torvel {

using namespace Qt::StringLiterals;

class SecureStore {
public:
    virtual ~SecureStore() = default;
    // The stored value, nullopt when the key has none. Throws AppError when the store fails.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    // Removing a key that has no value succeeds.
    virtual QCoro::Task<void> remove(QString key) = 0;
};

// The operating system's keychain (libsecret, Keychain, Keystore, Credential Manager).
class KeychainStore : public SecureStore {
public:
    explicit KeychainStore(QString service = u"Torvel"_s);
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

private:
    QString m_service;
};

// A store in memory for tests that are not about the keychain; it can be made to fail.
class MemoryStore : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    void setFailing(bool failing) { m_failing = failing; }
    const QMap<QString, QString> &values() const { return m_values; }

private:
    void failIfAsked() const;
    QMap<QString, QString> m_values;
    bool m_failing = false;
};

// The process-wide store: the keychain unless a test has set another one.
SecureStore &secureStore();
void setSecureStore(std::unique_ptr<SecureStore> store);

}  // namespace torvel
