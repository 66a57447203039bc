import QtQuick
import Torvel

// A caption, a DateTimeField and a notice; nothing is shown while `value` is null. A value before
// `minimum` (after `maximum`) is replaced by that limit: changed(limit, false) is emitted at once
// and the notice explains the change. This happens once per value: when the owner takes the
// limit as its new value, the notice stays and nothing is reported again. A date-time the user
// picks is passed on as changed(date, true).
Column {
    id: root

    property alias caption: label.text
    property var value: null
    property var minimum: null
    property var maximum: null
    readonly property alias notice: noticeText.text

    signal changed(var newValue, bool state)

    visible: value !== null && value !== undefined

    onValueChanged: d.check()
    onMinimumChanged: d.check()
    onMaximumChanged: d.check()
    Component.onCompleted: d.check()

    QtObject {
        id: d

        property var shown: null
        property var adjustedTo: null
        property string checkedKey

        // Dates are compared by getTime(): the compiled form of `<` on two var dates is wrong in Qt 6.4.
        function time(date) {
            return date ? date.getTime() : NaN
        }

        function check() {
            const key = time(root.value) + "," + time(root.minimum) + "," + time(root.maximum)
            if (key === checkedKey)
                return
            checkedKey = key
            if (!root.value) {
                shown = null
                noticeText.text = ""
            } else if (time(root.value) === time(adjustedTo)) {
                shown = root.value
            } else if (root.minimum && time(root.value) < time(root.minimum)) {
                adjust(root.minimum, " ist vor ")
            } else if (root.maximum && time(root.value) > time(root.maximum)) {
                adjust(root.maximum, " ist nach ")
            } else {
                shown = root.value
                adjustedTo = null
                noticeText.text = ""
            }
        }

        function adjust(limit, relation) {
            noticeText.text = Format.formatDateTime(root.value) + relation + Format.formatDateTime(limit)
                              + " und wurde angepasst"
            shown = limit
            adjustedTo = limit
            root.changed(limit, false)
        }
    }

    TorvelCaption {
        id: label
        width: parent.width
    }
    DateTimeField {
        id: field
        objectName: "field"
        width: parent.width
        value: d.shown
        minimum: root.minimum
        maximum: root.maximum
        onChanged: date => {
            noticeText.text = ""
            d.shown = date
            value = Qt.binding(() => d.shown)
            root.changed(date, true)
        }
    }
    CaptionText {
        id: noticeText
        width: parent.width
        visible: text !== ""
        small: true
        topPadding: 4
    }
}
