#pragma once

// Users of the development server and the tokens it hands out.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace devserver {

struct DirectoryUser {
    QString id;
    QString username;
    QString name;
    QStringList permissions;
    QStringList groups;
    QByteArray salt;  // raw bytes (base64 in the file)
    QByteArray hash;  // raw PBKDF2-HMAC-SHA256 output (base64 in the file)
    int iterations = 0;

    // The "user" object of the sign-in answer.
    QJsonObject toJson() const;
};

// The directory of users: a JSON array of objects with id, username, name, permissions,
// groups, salt, hash and iterations.
class UserDirectory {
public:
    // Reads the file; an empty path reads the built-in demo users. False with a reason on failure.
    bool load(const QString &file, QString *error);

    // The user when the name exists and the password matches.
    std::optional<DirectoryUser> verify(const QString &username, const QString &password) const;
    std::optional<DirectoryUser> findById(const QString &id) const;

private:
    QList<DirectoryUser> m_users;
};

// Salt, hash and iterations of a new password, in the form of the users file.
QJsonObject hashPassword(const QString &password, int iterations = 10000);

// Equal lengths and bytes, in a time that depends on the length only.
bool constantTimeEquals(const QByteArray &a, const QByteArray &b);

// Signed access tokens: base64url(header) "." base64url(payload) "." base64url(HMAC-SHA256).
class TokenSigner {
public:
    explicit TokenSigner(QByteArray key);

    struct Issued {
        QString token;
        qint64 issuedAt = 0;  // seconds since 1970 UTC
        qint64 expiresAt = 0;
    };
    Issued issue(const QString &subject, int lifetimeSeconds) const;

    // The subject of a well-signed token whose expiry lies after now.
    std::optional<QString> verify(const QByteArray &token) const;

private:
    QByteArray sign(const QByteArray &signingInput) const;
    QByteArray m_key;
};

// A random signing key for a server started without one.
QByteArray randomSigningKey();

}  // namespace devserver
