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
    // The line under the app bar while the app works without its server: a light amber that
    // reads as a notice, not as an error.
    readonly property color offlineBanner: "#FFE7B3"

    function rowBackground(kind) {
        switch (kind) {
        case RowListModel.DeviceOperation: return deviceOperationRow
        case RowListModel.OperationWithNotes: return operationWithNotesRow
        default: return "white"
        }
    }
    function rowText(kind, plainText) {
        return kind === RowListModel.Plain ? plainText : textOn(rowBackground(kind), false)
    }

    readonly property int bodySize: 16
    readonly property int smallSize: 14
    // Bold text from this size on is large text (14 pt bold) in the contrast rules below.
    readonly property int largeBoldSize: 19
    readonly property int buttonLabelSize: largeBoldSize
    readonly property int fieldLabelSize: 16
    readonly property int titleSize: largeBoldSize

    // Contrast of text with its background as WCAG 2.1 measures it (1 to 21). Text needs 4.5:1,
    // large text (largeBoldSize bold, or 24 px) 3:1. The theme colours stay as they are; the
    // text on them is chosen or darkened until it is readable.
    function luminance(value) {
        // Also a colour given by name or "#rrggbb".
        const color = Qt.lighter(value, 1)
        const channel = value => value <= 0.03928 ? value / 12.92 : Math.pow((value + 0.055) / 1.055, 2.4)
        return 0.2126 * channel(color.r) + 0.7152 * channel(color.g) + 0.0722 * channel(color.b)
    }
    function contrast(first, second) {
        const a = luminance(first)
        const b = luminance(second)
        return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)
    }
    function enoughContrast(large) {
        return large ? 3 : 4.5
    }
    // White text where it stands out enough on `background`, else the dark text, else black.
    function textOn(background, large) {
        for (const text of [primaryText, fieldLabelText]) {
            if (contrast(text, background) >= enoughContrast(large))
                return text
        }
        return "black"
    }
    // `color` as a text colour on `background`, darkened as far as it must be.
    function readableOn(color, background, large) {
        let readable = color
        for (let step = 0; step < 30 && contrast(readable, background) < enoughContrast(large); ++step)
            readable = Qt.darker(readable, 1.1)
        return readable
    }

    // The theme red at an opacity between 0.1 and 1 laid on white, e.g. shade(0.6) for the
    // drawer header. Opaque, so it looks the same on any background.
    function shade(opacity) {
        const alpha = Math.min(1, Math.max(0.1, opacity))
        return Qt.tint("white", Qt.rgba(red.r, red.g, red.b, alpha))
    }
}
