#pragma once

// The route table: every page of the application is a route path with the QML view that opens
// it. A view creates its own controller and receives the route's argument map ("operation" is
// the operation the page works on) as its property `arguments`.

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

struct RouteEntry {
    QString path;
    QUrl view;
};

// The registrations in their order; a path registered twice is in force with its later view.
const QList<RouteEntry> &appRouting();

// The view in force for a path, nothing when the path is not registered.
std::optional<QUrl> routeView(const QString &path);
