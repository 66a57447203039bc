#pragma once

#include <QStringList>

class QQuickWindow;

namespace torvel {

// What a screen reader could not read out in `window` as it is shown: every visible element a
// person operates (button, field, tab, menu item, list row, switch, pick list) without a name,
// and every item that takes taps or clicks without being such an element or lying inside one.
// Each problem names the element and the QML file it comes from. Switches accessibility on, as a
// screen reader attaching would.
QStringList unnamedControls(QQuickWindow *window);

// The names of the operable elements a screen reader finds in `window`, in its order.
QStringList controlNames(QQuickWindow *window);

}  // namespace torvel
