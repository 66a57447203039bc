#pragma once

// The shared change notifiers through which pages tell each other to reload, to run a page
// command or to take over a new operation leader. Each notifies its
// listeners (the signal notified) when one of its operations says so, even when the value did
// not change; the finished* operations reset without notifying. There is one instance of each;
// without a default constructor QML takes it from create() instead of making its own.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace torvel {

class ReloadNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool needsReload READ needsReload NOTIFY notified)
public:
    explicit ReloadNotifier(QObject *parent) : QObject(parent) {}
    static ReloadNotifier *create(QQmlEngine *, QJSEngine *);

    bool needsReload() const { return m_needsReload; }
    // The operation a reload carries (a local operation), invalid when none.
    const QVariant &operation() const { return m_operation; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void reloadWithOperation(const QVariant &operation);
    Q_INVOKABLE void finishedReload() { m_needsReload = false; }
    void clearOperation() { m_operation = QVariant(); }

signals:
    void notified();

private:
    bool m_needsReload = false;
    QVariant m_operation;
};

class ImageNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString command READ command NOTIFY notified)
public:
    explicit ImageNotifier(QObject *parent) : QObject(parent) {}
    static ImageNotifier *create(QQmlEngine *, QJSEngine *);

    const QString &command() const { return m_command; }
    Q_INVOKABLE void send(const QString &command);
    Q_INVOKABLE void finishedNotification() { m_command.clear(); }

signals:
    void notified();

private:
    QString m_command;
};

class LeaderNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString firstName READ firstName NOTIFY notified)
    Q_PROPERTY(QString lastName READ lastName NOTIFY notified)
public:
    explicit LeaderNotifier(QObject *parent) : QObject(parent) {}
    static LeaderNotifier *create(QQmlEngine *, QJSEngine *);

    const QString &firstName() const { return m_firstName; }
    const QString &lastName() const { return m_lastName; }
    Q_INVOKABLE void setLeader(const QString &firstName, const QString &lastName);

signals:
    void notified();

private:
    QString m_firstName;
    QString m_lastName;
};

// The process-wide notifiers, made on first use and living until the application ends.
ReloadNotifier &reloadNotifier();
ImageNotifier &imageNotifier();
LeaderNotifier &leaderNotifier();

}  // namespace torvel
