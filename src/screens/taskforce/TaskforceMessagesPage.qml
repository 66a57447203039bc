import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Torvel

// The message log of a staff operation: a filter card (type, search, date range, cancel) above
// the messages, newest first; a row opens the message. The bar: edit (with the right to change
// operations), add and reload.
DefaultScaffold {
    id: page

    title: controller.title
    actions: [
        AppBarAction {
            objectName: "editButton"
            visible: controller.canEdit
            text: "Einsatz bearbeiten"
            iconCode: Icons.PenToSquare
            solid: false
            onClicked: controller.edit()
        },
        AppBarAction {
            objectName: "addButton"
            text: "Meldung hinzufügen"
            iconCode: Icons.Plus
            onClicked: controller.add()
        },
        AppBarAction {
            objectName: "reloadButton"
            text: "Neu laden"
            iconCode: Icons.ArrowsRotate
            onClicked: controller.reload()
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Pane {
            objectName: "filterCard"
            Layout.fillWidth: true
            Layout.margins: 8
            visible: controller.hasMessages
            padding: 8
            Material.elevation: 2

            RowLayout {
                width: parent.width
                spacing: 8

                Icon {
                    codePoint: Icons.MagnifyingGlass
                    color: ProjectTheme.borderFocus
                }
                DropdownSelect {
                    objectName: "typeFilter"
                    Layout.preferredWidth: 170
                    items: controller.typeItems
                    textRole: "title"
                    valueRole: "value"
                    hint: "Art"
                    value: controller.typeFilter
                    Accessible.name: "Art"
                    onActivated: item => controller.typeFilter = item.value
                }
                DefaultFormField {
                    id: searchField
                    objectName: "search"
                    Layout.fillWidth: true
                    hint: "Suchen"
                    onTextChanged: controller.searchText = text

                    // A reload, a type or a date range empties the search: the field follows.
                    Connections {
                        target: controller
                        function onSearchTextChanged() {
                            if (searchField.text !== controller.searchText)
                                searchField.text = controller.searchText
                        }
                    }
                }
                Button {
                    objectName: "dateButton"
                    text: controller.dateButtonText
                    Accessible.name: text
                    flat: true
                    font.capitalization: Font.MixedCase
                    onClicked: controller.filterDate()
                }
                ToolButton {
                    objectName: "clearSearch"
                    Accessible.name: "Suche löschen"
                    contentItem: Icon {
                        codePoint: Icons.CircleXmark
                        color: ProjectTheme.borderFocus
                    }
                    onClicked: {
                        if (searchField.editor !== null)
                            searchField.editor.focus = false
                        controller.clearSearch()
                    }
                }
            }
        }
        ControllerList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            controller: TaskforceMessagesPageController {
                id: controller
                arguments: page.arguments
            }
            emptyText: controller.hasMessages ? "" : "Keine Einträge vorhanden"
            iconCode: Icons.Comment
            iconSolid: false
        }
    }
}
