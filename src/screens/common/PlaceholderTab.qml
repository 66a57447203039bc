import QtQuick
import Torvel

// A sub-tab whose page is not available yet.
NavigationTabPage {
    EmptyScreen {
        anchors.fill: parent
        text: "Dieser Bereich ist noch nicht verfügbar"
        iconCodePoint: Icons.CircleExclamation
    }
}
