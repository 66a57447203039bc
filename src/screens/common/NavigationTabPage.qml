import QtQuick

// The base of every tab page: the page holding the tabs hands it the operation when it makes it,
// and tells it whether it is in front.
Item {
    property var operation
    property bool active: false
}
