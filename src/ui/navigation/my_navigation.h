#pragma once

// The navigation drawer's content: the signed-in user's name, the version and the module entries
// the user's rights allow, decided each time the drawer is built.

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace torvel {

class MyNavigationController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(QString versionNumber READ versionNumber CONSTANT)
public:
    explicit MyNavigationController(QObject *parent = nullptr);

    // Entries as maps {"label", "route", "icon", "available"} in drawer order; while the app is
    // offline only the pages that work without the server are available.
    const QVariantList &entries() const { return m_entries; }
    const QString &userName() const { return m_userName; }
    QString versionNumber() const;

    Q_INVOKABLE void refresh();
    // A tap on an entry: the current page is replaced by the entry's route, unless the entry is
    // unavailable.
    Q_INVOKABLE void open(const QString &route);

signals:
    void changed();

private:
    QVariantList m_entries;
    QString m_userName;
};

}  // namespace torvel
