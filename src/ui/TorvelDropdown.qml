import QtQuick

// A DropdownSelect with 20 of space below.
Column {
    id: root

    property alias value: select.value
    property alias items: select.items
    property alias textRole: select.textRole
    property alias valueRole: select.valueRole
    property alias hint: select.hint

    signal activated(var item)

    bottomPadding: 20

    DropdownSelect {
        id: select
        width: parent.width
        onActivated: item => root.activated(item)
    }
}
