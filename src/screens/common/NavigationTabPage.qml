import QtQuick
import Torvel

// The base of every tab page: the page holding the tabs makes it with the operation, tells it
// that it is in front, and keeps the rows of its list (when it shows one) for the next page
// made for the same tab.
Item {
    property var operation
    property bool active: false
    property ListPageController list: null
}
