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

// Removes the stored credentials and forgets the signed-in user with its token.
QCoro::Task<void> logoutUser();

// Module start routes with the permission each needs, in the order that decides initialRoute
// (the module routes of the route table).
const QList<std::pair<QString, QString>> &availableModules();

bool userAccessCheck(const QString &permission, const std::optional<QString> &action = std::nullopt);
bool userModuleCheck(const QString &route);
QString initialRoute();

}  // namespace torvel
