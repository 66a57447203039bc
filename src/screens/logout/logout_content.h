#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace torvel {

// The logout button: removes the stored credentials and the signed-in user, then the start page.
class LogoutContentController : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;

    Q_INVOKABLE void logout();
    QCoro::Task<void> logoutAndReturn();  // awaited directly by tests
};

}  // namespace torvel
