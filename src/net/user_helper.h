#pragma once

// Sign-in, the signed-in user, the stored credentials and the module and action rights.

#include "user_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace torvel {

// The signed-in user; absent before the first sign-in and after signing out.
const std::optional<User> &currentUser();
void setCurrentUser(std::optional<User> user);

// Signs in with the directory strategy. Completes with the new current user, or nullopt when the
// answer carries no token. With store, the credentials are kept in the secure store.
QCoro::Task<std::optional<User>> authenticateUser(QString username, QString password, bool store);

// Signs in again with the stored credentials; true when a user came back.
QCoro::Task<bool> reAuthenticateUser();

struct UserData {
    std::optional<QString> username;
    std::optional<QString> password;
};

// The stored credentials; nullopt when the store cannot be read.
QCoro::Task<std::optional<UserData>> loadUserData();

// Removes the stored credentials and the kept user, forgets the signed-in user with its token
// and ends working offline.
QCoro::Task<void> logoutUser();

// The user of the last sign-in with stored credentials (name, id and rights, no token), kept in
// the secure store beside them for a start while the server cannot be reached. Kept by a sign-in
// that stores the credentials and by every sign-in with the stored ones; nullopt when none is
// kept for this user name or the store cannot be read.
QCoro::Task<void> keepSignedInUser(QString username);
QCoro::Task<std::optional<User>> keptUser(QString username);

// Whether the app works without its server: then no request is sent (each fails at once with
// OfflineError), only the sign-in, which ends it (setServerOffline(false)) when it succeeds.
bool serverOffline();
void setServerOffline(bool offline);

// Module start routes with the permission each needs, in the order that decides initialRoute
// (the module routes of the route table).
const QList<std::pair<QString, QString>> &availableModules();

// The permission the module route needs; nothing for a route that is no module.
std::optional<QString> modulePermission(const QString &route);

bool userAccessCheck(const QString &permission, const std::optional<QString> &action = std::nullopt);
bool userModuleCheck(const QString &route);
QString initialRoute();

}  // namespace torvel
