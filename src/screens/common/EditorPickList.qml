import QtQuick
import Torvel

// A pick list of a form for the declared field `key`: its entries are the controller's
// offers[key] ({value, title}), the chosen one is values[key]; choosing one sets it.
Column {
    id: root

    property string key
    property FormController controller: null
    readonly property var declaration: controller !== null && key !== "" ? controller.field(key) : ({})
    readonly property string errorText: controller !== null ? controller.errors[key] ?? "" : ""

    width: parent ? parent.width : implicitWidth

    TorvelDropdownCaption {
        id: pick
        objectName: "pick"
        width: parent.width
        caption: root.declaration.caption ?? ""
        hint: root.declaration.hint ?? ""
        items: root.controller !== null ? root.controller.offers[root.key] ?? [] : []
        textRole: "title"
        valueRole: "value"
        value: root.controller !== null ? root.controller.values[root.key] ?? "" : ""
        onActivated: item => root.controller.setValue(root.key, item.value)
    }
    FieldError {
        topPadding: 0
        bottomPadding: 8
        text: root.errorText
    }
}
