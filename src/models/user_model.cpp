/*
 * Takes the user, the access token and its expiry out of the nested sign-in answer.
 */
#include "user_model.h"

#include "json_read.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;

User User::fromJson(const QJsonValue &answer)
{
    const QJsonObject root = requireObject(answer, u"Die Anmeldeantwort"_s);
    const QJsonObject user = requireObject(root, u"user"_s);
    const QJsonObject payload = requireObject(requireObject(root, u"authentication"_s), u"payload"_s, u"authentication"_s);
    // Called for its check alone; the list is not kept.
    requireArray(user, u"groups"_s, u"user"_s);

    User result;
    result.id = requireText(user, u"id"_s, u"user"_s);
    result.name = requireText(user, u"name"_s, u"user"_s);
    result.accessToken = requireText(root, u"accessToken"_s);
    // "exp" counts seconds since 1970 and Qt wants milliseconds: 1700000000 becomes 1700000000000.
    result.tokenExpiry = QDateTime::fromMSecsSinceEpoch(requireInteger(payload, u"exp"_s, u"authentication -> payload"_s) * 1000);
    result.permissions = requireTextList(user, u"permissions"_s, u"user"_s);
    return result;
}

}  // namespace torvel
