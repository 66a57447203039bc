import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Torvel

// The button row at the end of every editor: the secondary (red, e.g. "Löschen") button only
// when an existing `record` is edited, the primary (theme red, e.g. "Speichern") always.
RowLayout {
    id: root

    property var record: null
    property string secondaryLabel
    property string primaryLabel

    signal secondaryTapped()
    signal primaryTapped()

    spacing: 12

    Button {
        objectName: "secondaryButton"
        Layout.fillWidth: true
        visible: root.record !== null && root.record !== undefined
        text: root.secondaryLabel
        Accessible.name: text
        highlighted: true
        Material.accent: ProjectTheme.secondary
        font.pixelSize: ProjectTheme.buttonLabelSize
        font.bold: true
        font.capitalization: Font.MixedCase
        onClicked: root.secondaryTapped()
        Keys.onReturnPressed: root.secondaryTapped()
        Keys.onEnterPressed: root.secondaryTapped()
    }
    Button {
        objectName: "primaryButton"
        Layout.fillWidth: true
        text: root.primaryLabel
        Accessible.name: text
        highlighted: true
        Material.accent: ProjectTheme.red
        font.pixelSize: ProjectTheme.buttonLabelSize
        font.bold: true
        font.capitalization: Font.MixedCase
        onClicked: root.primaryTapped()
        Keys.onReturnPressed: root.primaryTapped()
        Keys.onEnterPressed: root.primaryTapped()
    }
}
