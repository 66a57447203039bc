#pragma once

// Finding an item of a page a test loaded itself (a view without the app's window).

#include <QQuickItem>
#include <QString>

namespace torvel {

// The item of that name below the item, depth first, or null.
inline QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

}  // namespace torvel
