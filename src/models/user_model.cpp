#include "user_model.h"

#include "json_read.h"

using namespace json_read;

User User::fromJson(const QJsonValue &answer)
{
    const QJsonObject root = requireObject(answer, QStringLiteral("Die Anmeldeantwort"));
    const QJsonObject user = requireObject(root, QStringLiteral("user"));
    const QJsonObject payload = requireObject(requireObject(root, QStringLiteral("authentication")),
                                              QStringLiteral("payload"), QStringLiteral("authentication"));
    requireArray(user, QStringLiteral("groups"), QStringLiteral("user"));

    User result;
    result.id = requireText(user, QStringLiteral("id"), QStringLiteral("user"));
    result.name = requireText(user, QStringLiteral("name"), QStringLiteral("user"));
    result.accessToken = requireText(root, QStringLiteral("accessToken"));
    result.tokenExpiry = QDateTime::fromMSecsSinceEpoch(
        requireInteger(payload, QStringLiteral("exp"), QStringLiteral("authentication -> payload")) * 1000);
    result.permissions = requireTextList(user, QStringLiteral("permissions"), QStringLiteral("user"));
    return result;
}
