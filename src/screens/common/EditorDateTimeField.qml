import QtQuick
import Torvel

// A date-time field of a form for the declared field `key`: the caption from the declaration,
// the value values[key], the limits bounds[key] and the message of a failed validation from
// errors[key]. A value outside the limits is replaced by the limit (TorvelDateTime); a picked
// date-time goes back with setValue.
Column {
    id: root

    property string key
    property FormController controller: null
    readonly property var declaration: controller !== null && key !== "" ? controller.field(key) : ({})
    readonly property var limits: controller !== null ? controller.bounds[key] ?? ({}) : ({})
    readonly property string errorText: controller !== null ? controller.errors[key] ?? "" : ""

    width: parent ? parent.width : implicitWidth
    bottomPadding: 20

    TorvelDateTime {
        id: time
        objectName: "time"
        width: parent.width
        caption: root.declaration.caption ?? ""
        value: root.controller !== null ? root.controller.values[root.key] ?? null : null
        minimum: root.limits.minimum ?? null
        maximum: root.limits.maximum ?? null
        onChanged: newValue => root.controller.setValue(root.key, newValue)
    }
    FieldError {
        text: root.errorText
    }
}
