import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Torvel

// The persons of the chosen department, with a search; a tap registers the person.
DefaultScaffold {
    id: page

    title: controller.title
    actions: [
        AppBarAction {
            text: "Transponder"
            iconCode: Icons.Wifi
            onClicked: controller.transponder()
        },
        AppBarAction {
            objectName: "departmentButton"
            text: "Abteilung wählen"
            iconCode: Icons.Filter
            onClicked: departmentMenu.open()

            Menu {
                id: departmentMenu
                objectName: "departmentMenu"
                x: parent.width - width
                y: parent.height
                width: 300

                Instantiator {
                    model: controller.departments
                    delegate: MenuItem {
                        id: departmentItem
                        required property string modelData
                        text: modelData
                        onTriggered: controller.chooseDepartment(modelData)
                        contentItem: RowLayout {
                            spacing: 16
                            Label {
                                Layout.fillWidth: true
                                text: departmentItem.text
                                color: ProjectTheme.bodyText
                            }
                            Icon {
                                visible: departmentItem.modelData === controller.department
                                codePoint: Icons.CircleCheck
                                size: 18
                                color: ProjectTheme.green
                            }
                        }
                    }
                    onObjectAdded: (index, item) => departmentMenu.insertItem(index, item)
                    onObjectRemoved: (index, item) => departmentMenu.removeItem(item)
                }
            }
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Pane {
            Layout.fillWidth: true
            Layout.margins: 8
            visible: controller.hasPersons && !controller.loading
            padding: 0
            Material.elevation: 2

            DefaultFormField {
                id: searchField
                objectName: "search"
                width: parent.width
                hint: "Suchen"
                leadingIcon: Icons.MagnifyingGlass
                clearButton: true
                onTextChanged: controller.searchText = text

                // Typing replaces a binding, so the controller's reset (after a registration)
                // is carried over by hand.
                Connections {
                    target: controller
                    function onSearchTextChanged() {
                        if (searchField.text !== controller.searchText)
                            searchField.text = controller.searchText
                    }
                }
            }
        }
        ControllerList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            controller: PersonalSelectPageController {
                id: controller
                operation: page.arguments.operation
                engine: page.arguments.engine
            }
            emptyText: controller.hasPersons ? "" : controller.department === "" ? "Bitte Abteilung wählen" : "Kein Personal gefunden"
            iconCode: Icons.Users
        }
    }
}
