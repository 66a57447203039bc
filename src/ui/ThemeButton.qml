import QtQuick
import Torvel

// A theme button with a centred white caption (16) on `backgroundColor`.
ThemeButtonTemplate {
    id: root

    backgroundColor: ProjectTheme.red

    contentItem: ThemeContainer {
        text: root.text
    }
}
