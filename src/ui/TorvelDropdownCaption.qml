import QtQuick

// A caption above a TorvelDropdown.
Column {
    id: root

    property alias caption: label.text
    property alias value: dropdown.value
    property alias items: dropdown.items
    property alias textRole: dropdown.textRole
    property alias valueRole: dropdown.valueRole
    property alias hint: dropdown.hint

    signal activated(var item)

    TorvelCaption {
        id: label
        width: parent.width
    }
    TorvelDropdown {
        id: dropdown
        width: parent.width
        onActivated: item => root.activated(item)
    }
}
