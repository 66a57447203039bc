import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Torvel

// A selection field over `items`, bordered and filled like DefaultFormField. An item is a plain
// value (shown as it is) or an object whose textRole entry is shown and whose valueRole entry is
// compared with `value`. The field always shows the item of `value` (or the hint when none
// matches); choosing an item emits activated(item) and leaves it to the owner to take the value.
// While `items` is empty (still loading) the list does not open: a press only focuses the field.
FocusScope {
    id: root

    property var value
    property var items: []
    property string textRole
    property string valueRole
    property string hint
    property bool underline: false

    signal activated(var item)

    function indexOf(wanted) {
        for (let i = 0; i < items.length; ++i) {
            const item = items[i]
            if ((valueRole !== "" ? item[valueRole] : item) === wanted)
                return i
        }
        return -1
    }

    implicitWidth: combo.implicitWidth
    implicitHeight: combo.implicitHeight

    ComboBox {
        id: combo
        objectName: "combo"
        anchors.fill: parent
        focus: true
        model: root.items
        textRole: root.textRole
        currentIndex: root.indexOf(root.value)
        displayText: currentIndex < 0 ? root.hint : currentText
        Accessible.name: root.hint
        leftPadding: 12
        topInset: 0
        bottomInset: 0
        background: DefaultFormBorder {
            underline: root.underline
            borderColor: combo.activeFocus ? ProjectTheme.borderFocus : ProjectTheme.borderRest
            borderWidth: combo.activeFocus ? 2 : 1
        }
        onActivated: index => {
            root.activated(root.items[index])
            currentIndex = Qt.binding(() => root.indexOf(root.value))
        }
        // A list without items must not open: its popup has no height, so nothing shows, yet it
        // counts as open and the field as down. Every further press then toggles an invisible
        // list, and items that arrive later spring it open unasked, over the field, where the
        // next press closes it or picks the item under the pointer.
        onCountChanged: if (count === 0)
                            popup.close()
        Keys.onPressed: event => event.accepted = count === 0 && event.key === Qt.Key_Space
        Keys.onReleased: event => event.accepted = count === 0 && event.key === Qt.Key_Space

        // The shown item is read out as the field's value, not as a field of its own.
        contentItem: Label {
            text: combo.displayText
            font: combo.font
            color: combo.enabled ? combo.Material.foreground : combo.Material.hintTextColor
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            Accessible.ignored: true
        }

        // While there is nothing to choose a press only gives the field the focus.
        MouseArea {
            anchors.fill: parent
            enabled: combo.count === 0
            onPressed: combo.forceActiveFocus(Qt.MouseFocusReason)
        }
    }
}
