#include "notifiers.h"

#include <QQmlEngine>

namespace torvel {

namespace {
// One instance each for C++ and QML; QML must not take ownership of it.
template<typename T>
T &instance()
{
    // Each T has its own static, built once on the first call from either side, even with several
    // threads. Nothing here deletes the object.
    static T *object = [] {
        auto *created = new T(nullptr);
        QQmlEngine::setObjectOwnership(created, QQmlEngine::CppOwnership);
        return created;
    }();
    return *object;
}
}  // namespace

ReloadNotifier *ReloadNotifier::create(QQmlEngine *, QJSEngine *)
{
    return &instance<ReloadNotifier>();
}
ImageNotifier *ImageNotifier::create(QQmlEngine *, QJSEngine *)
{
    return &instance<ImageNotifier>();
}
LeaderNotifier *LeaderNotifier::create(QQmlEngine *, QJSEngine *)
{
    return &instance<LeaderNotifier>();
}

ReloadNotifier &reloadNotifier()
{
    return instance<ReloadNotifier>();
}
ImageNotifier &imageNotifier()
{
    return instance<ImageNotifier>();
}
LeaderNotifier &leaderNotifier()
{
    return instance<LeaderNotifier>();
}

void ReloadNotifier::reload()
{
    m_needsReload = true;
    emit notified();
}

void ReloadNotifier::reloadWithOperation(const QVariant &operation)
{
    // Stored first because reload() emits. A plain reload() leaves the operation of an earlier
    // call in place.
    m_operation = operation;
    reload();
}

void ImageNotifier::send(const QString &command)
{
    m_command = command;
    emit notified();
}

void LeaderNotifier::setLeader(const QString &firstName, const QString &lastName)
{
    m_firstName = firstName;
    m_lastName = lastName;
    emit notified();
}

}  // namespace torvel
