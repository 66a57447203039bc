/*
 * Holds the signed-in user and the offline flag as process-wide state, and ties them to the secure
 * store, the login request and the rights checks. A sign-in fills the user, clears the flag and
 * can write the credentials, which later renew an expired token without asking again. A reduced
 * copy of the user, without token, is stored next to them for starts without the server. The
 * rights checks read the user in memory and match it against the modules taken from the route
 * table.
 */
#include "user_helper.h"

#include "app_routing.h"
#include "debug_helper.h"
#include "http_helper.h"
#include "secure_store.h"
#include "token_source.h"

#include "clock_helper.h"
#include "errors.h"
#include "json_read.h"
#include "launcher.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

// The requests' token comes from the signed-in user, renewed with the stored credentials once
// it has expired.
class UserTokenSource : public TokenSource {
public:
    QCoro::Task<std::optional<QString>> validToken() override;
};

// Every access to the user goes through here, so the token source is installed by the first one.
// Both objects are function statics, so the pointer handed over and the returned reference stay
// usable between calls.
std::optional<User> &signedInUser()
{
    static UserTokenSource source;
    static std::optional<User> user;
    setTokenSource(&source);
    return user;
}

bool &offline()
{
    static bool offline = false;
    return offline;
}

QCoro::Task<std::optional<QString>> UserTokenSource::validToken()
{
    if (offline())
        throw OfflineError();
    // Tested again after the renewal: logoutUser can run while that is suspended and leave no user
    // to read.
    if (!signedInUser())
        co_return std::nullopt;
    // An expiry equal to the current time already counts as expired.
    if (signedInUser()->tokenExpiry <= currentDateTime())
        co_await reAuthenticateUser();
    if (!signedInUser())
        co_return std::nullopt;
    // Copied into a local first, so that co_return cannot move the token out of the signed-in
    // user.
    const QString token = signedInUser()->accessToken;
    co_return token;
}

const QString usernameKey = u"username"_s;
const QString passwordKey = u"password"_s;
const QString keptUserKey = u"offline user"_s;

// The user kept in the text for the user name. Written by this app, but read as any stored
// text: a damaged one keeps no user.
std::optional<User> keptUserFrom(const QString &text, const QString &username)
{
    // Text that is not a JSON object yields an empty object here, so damage shows up as missing
    // fields below.
    const QJsonObject kept = QJsonDocument::fromJson(text.toUtf8()).object();
    try {
        // The match is exact, including case: a user kept for "anna" is not returned for "Anna".
        if (username.isEmpty() || json_read::requireText(kept, u"username"_s) != username)
            return std::nullopt;
        User user;
        user.id = json_read::requireText(kept, u"id"_s);
        user.name = json_read::requireText(kept, u"name"_s);
        user.permissions = json_read::requireTextList(kept, u"permissions"_s);
        return user;
    } catch (const ConversionError &) {
        return std::nullopt;
    }
}

// The field names must stay in step with those keptUserFrom reads. The access token and its expiry
// are left out on purpose.
QString keptUserJson(const QString &username, const User &user)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{u"username"_s, username},
                                                       {u"id"_s, user.id},
                                                       {u"name"_s, user.name},
                                                       {u"permissions"_s, QJsonArray::fromStringList(user.permissions)}})
                                 .toJson(QJsonDocument::Compact));
}

}  // namespace

// The reference shows later changes too: a user seen before a co_await may be gone after it.
const std::optional<User> &currentUser()
{
    return signedInUser();
}

void setCurrentUser(std::optional<User> user)
{
    signedInUser() = std::move(user);
}

// The strings are taken by value because the coroutine still needs them after suspending, when a
// caller's temporaries may be gone.
QCoro::Task<std::optional<User>> authenticateUser(QString username, QString password, bool store)
{
    const std::optional<JsonParams> body =
        JsonParams{{u"strategy"_s, u"ldap"_s}, {u"username"_s, username}, {u"password"_s, password}};
    const QString url = serverUrl(URLType::login);
    const QJsonValue answer = co_await httpRequest(url, body, HttpType::post, true);
    const QJsonValue token = answer[u"accessToken"_s];
    // A refused sign-in returns before any state changes, so an earlier user and the offline flag
    // stay as they were.
    if (answer.isNull() || (answer.isObject() && (token.isNull() || token.isUndefined())))
        co_return std::nullopt;

    // The user is converted before the flag is cleared: if the conversion throws, both keep their
    // old values.
    signedInUser() = User::fromJson(answer);
    offline() = false;
    // A failing store is only logged; the sign-in itself still counts.
    if (store) {
        try {
            co_await secureStore().write(usernameKey, username);
            co_await secureStore().write(passwordKey, password);
            co_await secureStore().write(keptUserKey, keptUserJson(username, *signedInUser()));
        } catch (const std::exception &) {
            addLogMessage(u"keychain 1"_s, u"Error writing to keychain"_s);
        }
    }
    // A copy: QCoro moves from an lvalue that is co_returned.
    std::optional<User> result = signedInUser();
    co_return result;
}

QCoro::Task<bool> reAuthenticateUser()
{
    const std::optional<UserData> data = co_await loadUserData();
    if (!data || !data->username || !data->password)
        co_return false;
    // Nothing is stored here since the credentials just came from the store; the kept user is
    // rewritten below, so changed rights reach the offline copy.
    const std::optional<User> user = co_await authenticateUser(*data->username, *data->password, false);
    if (user)
        co_await keepSignedInUser(*data->username);
    co_return user.has_value();
}

QCoro::Task<void> keepSignedInUser(QString username)
{
    if (!signedInUser())
        co_return;
    try {
        co_await secureStore().write(keptUserKey, keptUserJson(username, *signedInUser()));
    } catch (const std::exception &) {
        addLogMessage(u"keychain 1"_s, u"Error writing to keychain"_s);
    }
}

QCoro::Task<std::optional<User>> keptUser(QString username)
{
    QCoro::Task<std::optional<QString>> reading = secureStore().read(keptUserKey);
    const std::optional<std::optional<QString>> text = co_await attempt(u"user login 1"_s, std::move(reading));
    // The outer optional comes from attempt, the inner one from the store's read; both must hold a
    // value.
    if (!text || !*text)
        co_return std::nullopt;
    co_return keptUserFrom(**text, username);
}

bool serverOffline()
{
    return offline();
}

void setServerOffline(bool offlineNow)
{
    offline() = offlineNow;
}

QCoro::Task<std::optional<UserData>> loadUserData()
{
    try {
        // Entries that are absent leave their field empty and still give a result, so callers have
        // to test both fields.
        UserData data;
        data.username = co_await secureStore().read(usernameKey);
        data.password = co_await secureStore().read(passwordKey);
        co_return data;
    } catch (...) {
        addLogMessage(u"user login 1"_s, errorText(std::current_exception()));
    }
    co_return std::nullopt;
}

QCoro::Task<void> logoutUser()
{
    // The device may be handed to the next member: the token goes with the credentials, and the
    // kept user with them.
    signedInUser().reset();
    offline() = false;
    try {
        co_await secureStore().remove(usernameKey);
        co_await secureStore().remove(passwordKey);
        co_await secureStore().remove(keptUserKey);
    } catch (const std::exception &) {
        addLogMessage(u"keychain 2"_s, u"Error deleting in keychain"_s);
    }
}

const QList<std::pair<QString, QString>> &availableModules()
{
    // Built on the first call and then reused; routes without a right are skipped and the table's
    // order is kept.
    static const QList<std::pair<QString, QString>> modules = [] {
        QList<std::pair<QString, QString>> list;
        for (const RouteEntry &route : appRouting()) {
            if (!route.moduleRight.isEmpty())
                list << std::pair{route.path, route.moduleRight};
        }
        return list;
    }();
    return modules;
}

bool userAccessCheck(const QString &permission, const std::optional<QString> &action)
{
    const std::optional<User> &user = currentUser();
    if (!user)
        return false;
    if (user->permissions.contains(permission))
        return true;
    // For permission "report" and action "edit", either "report" or "report:edit" is enough.
    // Without an action the second form becomes "report:report", so holding just "report:edit"
    // does not pass.
    return user->permissions.contains(permission + u':' + action.value_or(permission));
}

std::optional<QString> modulePermission(const QString &route)
{
    for (const auto &[moduleRoute, permission] : availableModules()) {
        if (moduleRoute == route)
            return permission;
    }
    return std::nullopt;
}

bool userModuleCheck(const QString &route)
{
    const std::optional<QString> permission = modulePermission(route);
    // A route that is no module is refused, whoever is signed in.
    return permission && userAccessCheck(*permission);
}

// The first permitted module in table order wins. With nobody signed in each check fails, which
// leads to the logout route.
QString initialRoute()
{
    for (const auto &[route, permission] : availableModules()) {
        if (userAccessCheck(permission))
            return route;
    }
    return Routes::logout;
}

}  // namespace torvel
