#include "my_navigation.h"

#include "helpers/user_helper.h"
#include "ui/ui_port.h"

#include <QCoreApplication>

namespace {
struct Entry {
    const char *label;
    const char *route;
    int icon;  // solid icon font code point
};

constexpr Entry drawerEntries[] = {
    {"Dokumentation/Bericht", "/reports/operations", 0xF134},
    {"Personalerfassung", "/personal/operations", 0xF0C0},
    {"Einsatzfreigabe", "/review-operations", 0xF058},
    {"Personalabrechnung", "/operations", 0xF4FD},
    {"Stab Einsätze", "/taskforce/operations", 0xE4DA},
    {"Fehlersuche/Log", "/debug", 0xF188},
};
}  // namespace

MyNavigation::MyNavigation(QObject *parent) : QObject(parent)
{
    refresh();
}

QString MyNavigation::versionNumber() const
{
    return QCoreApplication::applicationVersion();
}

void MyNavigation::refresh()
{
    QVariantList entries;
    auto add = [&entries](const QString &label, const QString &route, int icon) {
        entries << QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("route"), route}, {QStringLiteral("icon"), icon}};
    };
    for (const Entry &entry : drawerEntries) {
        if (userModuleCheck(QLatin1String(entry.route)))
            add(QString::fromUtf8(entry.label), QLatin1String(entry.route), entry.icon);
    }
    add(QStringLiteral("Abmelden"), QStringLiteral("/logout"), 0xF2F5);
    m_entries = entries;
    m_userName = currentUser() ? currentUser()->name : QString();
    emit changed();
}

void MyNavigation::open(const QString &route)
{
    uiPort().replaceRoute(route);
}
