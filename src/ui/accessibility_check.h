#pragma once

#include <QStringList>

class QQuickWindow;

namespace torvel {

// What a screen reader finds in a window as it is shown.
struct ScreenReading {
    // Every visible element a person operates (button, field, tab, menu item, list row, switch,
    // pick list) without a name, and every item that takes taps or clicks without being such an
    // element or lying inside one; each names the element and the QML file it comes from.
    QStringList problems;
    // The names of the operable elements, in the screen reader's order.
    QStringList names;
};

// Reads `window` as a screen reader would. Switches accessibility on, as a screen reader
// attaching would.
ScreenReading readOut(QQuickWindow *window);

}  // namespace torvel
