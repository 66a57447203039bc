import QtQuick
import Torvel

// A theme button with a centred white caption (16) on `backgroundColor`.
ThemeButtonTemplate {
    id: root

    backgroundColor: ProjectTheme.red

    // Bold and large enough to stand out on the theme's colours.
    contentItem: ThemeContainer {
        text: root.text
        fontSize: ProjectTheme.largeBoldSize
        textColor: ProjectTheme.textOn(root.backgroundColor, true)
    }
}
