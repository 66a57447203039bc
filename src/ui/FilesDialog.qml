import QtQuick
import QtQuick.Dialogs

// The system's chooser for one or more files, over the window it is made for.
FileDialog {
    objectName: "fileDialog"
    fileMode: FileDialog.OpenFiles
}
