// The development server's access tokens: the input as the claims of a well-signed token (the
// signature made with the server's key as it signs its own), and the input as a whole token.

#include "auth.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QByteArray key("fuzz-signing-key-of-32-bytes....");
    static const devserver::TokenSigner signer(key);
    static const QByteArray header = QJsonDocument(QJsonObject{{"alg", "HS256"}, {"typ", "JWT"}}).toJson(QJsonDocument::Compact);
    constexpr auto base64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray signingInput = header.toBase64(base64Url) + '.' + input.toBase64(base64Url);
    const QByteArray signature = QMessageAuthenticationCode::hash(signingInput, key, QCryptographicHash::Sha256);
    signer.verify(signingInput + '.' + signature.toBase64(base64Url));
    signer.verify(input);
    return 0;
}
