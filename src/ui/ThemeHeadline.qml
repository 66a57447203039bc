import QtQuick
import QtQuick.Controls
import Torvel

// A headline (24) with 40 of space above.
Label {
    topPadding: 40
    color: ProjectTheme.bodyText
    font.pixelSize: 24
    wrapMode: Text.Wrap
}
