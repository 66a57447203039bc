/*
 * Checks passwords against a directory of users read from JSON, and issues and checks HMAC-signed
 * tokens in the JWT layout. Passwords are kept as salted PBKDF2 hashes: hashPassword writes the
 * fields that UserDirectory::load later reads, and verify derives the hash again from the stored
 * salt and iteration count. TokenSigner keeps no record of issued tokens, so a token is accepted
 * on its signature and expiry alone. Both paths end in constantTimeEquals. A UserDirectory has no
 * users until load succeeds.
 */
#include "auth.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace devserver {

namespace {

// In bytes. A stored hash of another length never matches, because constantTimeEquals compares the
// sizes first.
constexpr int kHashLength = 32;
constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray deriveKey(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, kHashLength);
}

QByteArray randomBytes(int count)
{
    // The bytes may start uninitialized because generate overwrites the whole range from the
    // system's random source.
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

// Tells a bad list from an empty one: [] gives an empty list, while a missing value or ["a", 1]
// gives nullopt.
std::optional<QStringList> stringList(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList result;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isString())
            return std::nullopt;
        result << element.toString();
    }
    return result;
}

std::optional<QByteArray> base64Field(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    // Without the abort option Qt would skip invalid characters, and a damaged salt or hash would
    // load as different bytes.
    auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // An empty string decodes without error, so emptiness is tested separately.
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return decoded.decoded;
}

}  // namespace

// Leaves out the username and the password fields, since this object goes to the client.
QJsonObject DirectoryUser::toJson() const
{
    return QJsonObject{{"id", id},
                       {"name", name},
                       {"permissions", QJsonArray::fromStringList(permissions)},
                       {"groups", QJsonArray::fromStringList(groups)}};
}

bool UserDirectory::load(const QString &file, QString *error)
{
    const QString path = file.isEmpty() ? QStringLiteral(":/devserver/demo_users.json") : file;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the users file %1: %2").arg(path, in.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray()) {
        *error = QStringLiteral("the users file %1 is no JSON array of users").arg(path);
        return false;
    }
    QList<DirectoryUser> users;
    const QJsonArray entries = document.array();
    // The index appears in the error message and counts from 0.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // An element that is no object becomes an empty one here and fails the check for required
        // fields below.
        const QJsonObject entry = entries.at(i).toObject();
        DirectoryUser user;
        user.id = entry.value("id").toString();
        user.username = entry.value("username").toString();
        user.name = entry.value("name").toString();
        // A missing or non-integer count becomes 0, which is rejected below.
        user.iterations = entry.value("iterations").toInt(0);
        const auto permissions = stringList(entry.value("permissions"));
        const auto groups = stringList(entry.value("groups"));
        const auto salt = base64Field(entry.value("salt"));
        const auto hash = base64Field(entry.value("hash"));
        if (user.id.isEmpty() || user.username.isEmpty() || !entry.value("name").isString() || !permissions || !groups || !salt
            || !hash || user.iterations <= 0) {
            *error = QStringLiteral("entry %1 of the users file %2 is incomplete (id, username, name, permissions, "
                                    "groups, salt, hash and iterations are required)")
                         .arg(i)
                         .arg(path);
            return false;
        }
        user.permissions = *permissions;
        user.groups = *groups;
        user.salt = *salt;
        user.hash = *hash;
        users << user;
    }
    // Assigned after the whole file has passed, so a failed load leaves the previous users in
    // place.
    m_users = users;
    return true;
}

std::optional<DirectoryUser> UserDirectory::verify(const QString &username, const QString &password) const
{
    // The first entry with the name decides; a later duplicate is not tried.
    for (const DirectoryUser &user : m_users) {
        if (user.username != username)
            continue;
        if (constantTimeEquals(deriveKey(password, user.salt, user.iterations), user.hash))
            return user;
        return std::nullopt;
    }
    // Unknown name: spend the same work as for a known one.
    deriveKey(password, QByteArrayLiteral("no such user...."), 10000);
    return std::nullopt;
}

std::optional<DirectoryUser> UserDirectory::findById(const QString &id) const
{
    for (const DirectoryUser &user : m_users) {
        if (user.id == id)
            return user;
    }
    return std::nullopt;
}

QJsonObject hashPassword(const QString &password, int iterations)
{
    // A fresh salt for each call, so the same password gives a different hash each time.
    const QByteArray salt = randomBytes(16);
    return QJsonObject{{"salt", QString::fromLatin1(salt.toBase64())},
                       {"hash", QString::fromLatin1(deriveKey(password, salt, iterations).toBase64())},
                       {"iterations", iterations}};
}

bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Collects the differing bits of all bytes instead of returning at the first mismatch, which
    // would reveal its position through the time taken. For example, 0x41 against 0x43 leaves 0x02
    // set, and later equal bytes cannot clear it.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

TokenSigner::TokenSigner(QByteArray key) : m_key(std::move(key)) {}

QByteArray TokenSigner::sign(const QByteArray &signingInput) const
{
    return QMessageAuthenticationCode::hash(signingInput, m_key, QCryptographicHash::Sha256);
}

TokenSigner::Issued TokenSigner::issue(const QString &subject, int lifetimeSeconds) const
{
    Issued issued;
    issued.issuedAt = QDateTime::currentSecsSinceEpoch();
    // Issued at 1000 with a lifetime of 3600, the token expires at 4600.
    issued.expiresAt = issued.issuedAt + lifetimeSeconds;
    const QByteArray header = QJsonDocument(QJsonObject{{"alg", "HS256"}, {"typ", "JWT"}}).toJson(QJsonDocument::Compact);
    const QByteArray payload = QJsonDocument(QJsonObject{{"iat", issued.issuedAt}, {"exp", issued.expiresAt}, {"sub", subject}})
                                   .toJson(QJsonDocument::Compact);
    // The signature covers the encoded text, not the JSON, so verify can sign the received parts
    // as they are without having to rebuild the same JSON.
    const QByteArray signingInput = header.toBase64(kBase64Url) + '.' + payload.toBase64(kBase64Url);
    issued.token = QString::fromLatin1(signingInput + '.' + sign(signingInput).toBase64(kBase64Url));
    return issued;
}

// Checks the signature before decoding the payload, so claims are read from signed text alone. The
// header is covered by the signature but its content is not read: the algorithm is HMAC-SHA256
// whatever it names.
std::optional<QString> TokenSigner::verify(const QByteArray &token) const
{
    const QList<QByteArray> parts = token.split('.');
    if (parts.size() != 3)
        return std::nullopt;
    const auto signature = QByteArray::fromBase64Encoding(parts[2], kBase64Url | QByteArray::AbortOnBase64DecodingErrors);
    if (!signature || !constantTimeEquals(sign(parts[0] + '.' + parts[1]), signature.decoded))
        return std::nullopt;
    const auto payload = QByteArray::fromBase64Encoding(parts[1], kBase64Url | QByteArray::AbortOnBase64DecodingErrors);
    if (!payload)
        return std::nullopt;
    // A payload that is no JSON object gives empty claims, which fail the type checks below.
    const QJsonObject claims = QJsonDocument::fromJson(payload.decoded).object();
    const QJsonValue exp = claims.value("exp");
    const QJsonValue sub = claims.value("sub");
    // Both claims are required. An expiry equal to the current second already counts as expired.
    if (!exp.isDouble() || !sub.isString())
        return std::nullopt;
    // Compared as the number it is: a signed "exp" far beyond any date is no integer of seconds.
    if (!(exp.toDouble() > double(QDateTime::currentSecsSinceEpoch())))
        return std::nullopt;
    return sub.toString();
}

// Each call gives a new key, so tokens signed with an earlier one no longer verify.
QByteArray randomSigningKey()
{
    return randomBytes(32);
}

}  // namespace devserver
