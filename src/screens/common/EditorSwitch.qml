import QtQuick
import Torvel

// A switch of a form for the declared field `key`: the caption from the declaration, checked
// while values[key] is true; a tap turns it.
SelectContainer {
    id: root

    property string key
    property FormController controller: null
    readonly property var declaration: controller !== null && key !== "" ? controller.field(key) : ({})

    width: parent ? parent.width : implicitWidth
    caption: declaration.caption ?? ""
    checked: controller !== null && controller.values[key] === true
    onSelected: controller.setValue(key, !checked)
}
