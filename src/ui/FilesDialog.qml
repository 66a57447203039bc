import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qt.labs.folderlistmodel
import Torvel

// The chooser for one or more files, over the window it is made for: the folders to walk
// through (the one above by the arrow) and a check box per file; the ticked files of every
// folder visited are chosen with "Öffnen" (accepted, selectedFiles), "Abbrechen" or Escape
// reject. Qt's own file dialog takes a single file where the platform has no native one.
Dialog {
    id: root

    objectName: "fileDialog"

    property Window parentWindow: null
    // Several files are chosen (the value of FileDialog.OpenFiles).
    readonly property int fileMode: 1
    property url currentFolder
    // Filters in the form "Bilder (*.jpg *.png)"; only the first is applied; none: every file.
    property var nameFilters: []
    // The ticked files, in the order they were ticked.
    property list<url> selectedFiles

    parent: root.parentWindow !== null ? root.parentWindow.contentItem : null
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 600, 640)
    height: Math.min(parent ? parent.height - 48 : 500, 560)
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    Material.accent: ProjectTheme.red

    function toggle(file) {
        const files = Array.from(root.selectedFiles, url => String(url))
        const at = files.indexOf(String(file))
        if (at >= 0)
            files.splice(at, 1)
        else
            files.push(String(file))
        root.selectedFiles = files
    }

    function isSelected(file) {
        return Array.from(root.selectedFiles, url => String(url)).includes(String(file))
    }

    QtObject {
        id: d
        readonly property var patterns: {
            const filter = root.nameFilters.length > 0 ? root.nameFilters[0] : ""
            const inside = /\(([^)]*)\)/.exec(filter)
            const found = inside !== null ? inside[1].split(" ").filter(part => part !== "" && part !== "*") : []
            return found
        }
    }

    Shortcut {
        sequences: [StandardKey.Cancel]
        enabled: root.visible
        onActivated: root.reject()
    }

    FolderListModel {
        id: folder
        folder: root.currentFolder
        nameFilters: d.patterns
        caseSensitive: false
        showDirsFirst: true
        showDotAndDotDot: false
        sortCaseSensitive: false
    }

    contentItem: Column {
        spacing: 4

        Row {
            id: place
            width: parent.width
            spacing: 8

            ToolButton {
                objectName: "upButton"
                text: "\u2191"
                font.pixelSize: 20
                enabled: String(folder.parentFolder) !== ""
                Accessible.name: "Übergeordneter Ordner"
                onClicked: root.currentFolder = folder.parentFolder
            }
            Label {
                objectName: "folderPath"
                anchors.verticalCenter: parent.verticalCenter
                width: place.width - x
                text: decodeURIComponent(String(root.currentFolder).replace(/^file:\/\//, ""))
                elide: Text.ElideLeft
                color: ProjectTheme.bodyText
            }
        }

        ListView {
            id: entries
            objectName: "entries"
            width: parent.width
            height: parent.height - place.height - chosenCount.height - 2 * parent.spacing
            clip: true
            model: folder
            activeFocusOnTab: true
            ScrollBar.vertical: ScrollBar {}

            delegate: ItemDelegate {
                id: entry

                required property string fileName
                required property url fileUrl
                required property bool fileIsDir

                width: ListView.view.width
                text: entry.fileName
                Accessible.name: entry.fileIsDir ? "Ordner " + entry.fileName : entry.fileName
                Accessible.checkable: !entry.fileIsDir
                Accessible.checked: box.checked
                icon.width: 0
                onClicked: {
                    if (entry.fileIsDir)
                        root.currentFolder = entry.fileUrl
                    else
                        root.toggle(entry.fileUrl)
                }

                contentItem: Row {
                    spacing: 12

                    CheckBox {
                        id: box
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !entry.fileIsDir
                        checked: root.isSelected(entry.fileUrl)
                        Accessible.ignored: true
                        onClicked: root.toggle(entry.fileUrl)
                    }
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: entry.fileIsDir
                        codePoint: Icons.Folder
                        solid: false
                        size: 20
                        color: ProjectTheme.grey
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.fileName
                        color: ProjectTheme.bodyText
                        elide: Text.ElideMiddle
                    }
                }
            }
        }

        Label {
            id: chosenCount
            objectName: "chosenCount"
            width: parent.width
            text: root.selectedFiles.length === 1 ? "1 Datei ausgewählt" : root.selectedFiles.length + " Dateien ausgewählt"
            color: ProjectTheme.bodyText
        }
    }

    // Own row, not a DialogButtonBox: cancel, then open, on every platform.
    footer: Item {
        implicitHeight: buttons.implicitHeight + 16

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.top: parent.top
            spacing: 8

            Button {
                objectName: "cancelButton"
                text: "Abbrechen"
                Accessible.name: text
                flat: true
                onClicked: root.reject()
            }
            Button {
                objectName: "openButton"
                text: "Öffnen"
                Accessible.name: text
                flat: true
                enabled: root.selectedFiles.length > 0
                onClicked: root.accept()
            }
        }
    }
}
