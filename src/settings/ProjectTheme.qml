pragma Singleton
import QtQuick
import Torvel

// The colours and text sizes of the app. Sizes are logical pixels (font.pixelSize).
QtObject {
    // Primary colour: app bars, the main button of forms.
    readonly property color red: "#E23A25"
    // Secondary, destructive buttons; the border of a field in error.
    readonly property color secondary: "#D9534F"
    readonly property color green: "#50A032"
    readonly property color orange: "#F39C11"
    readonly property color background: "#DDDDDD"
    readonly property color grey: "#9E9E9E"

    readonly property color borderRest: Qt.rgba(0, 0, 0, 0.26)
    readonly property color borderFocus: Qt.rgba(0, 0, 0, 0.54)
    readonly property color error: secondary

    readonly property color primaryText: "white"
    readonly property color bodyText: "#424242"
    readonly property color fieldLabelText: "#1F1F1F"

    // Record rows by their kind (RowListModel.Kind): operations made on this device and
    // operations with notes have white text on their colour, plain rows are white with the
    // list's plain text colour (the documentation list's is black at 54 %).
    readonly property color deviceOperationRow: orange
    readonly property color operationWithNotesRow: "#5A78A0"
    readonly property color mutedText: "#8A000000"

    function rowBackground(kind) {
        switch (kind) {
        case RowListModel.DeviceOperation: return deviceOperationRow
        case RowListModel.OperationWithNotes: return operationWithNotesRow
        default: return "white"
        }
    }
    function rowText(kind, plainText) {
        return kind === RowListModel.Plain ? plainText : "white"
    }

    readonly property int bodySize: 16
    readonly property int smallSize: 14
    readonly property int buttonLabelSize: 18
    readonly property int fieldLabelSize: 16
    readonly property int titleSize: 18

    // The theme red at an opacity between 0.1 and 1 laid on white, e.g. shade(0.6) for the
    // drawer header. Opaque, so it looks the same on any background.
    function shade(opacity) {
        const alpha = Math.min(1, Math.max(0.1, opacity))
        return Qt.tint("white", Qt.rgba(red.r, red.g, red.b, alpha))
    }
}
