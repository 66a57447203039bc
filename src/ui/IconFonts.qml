pragma Singleton
import QtQuick

// The icon fonts. Both carry the family "Font Awesome 6 Free" and differ by weight, so an icon
// takes the whole font (family and weight) of its loader.
QtObject {
    readonly property FontLoader solidLoader: FontLoader {
        source: "qrc:/Torvel/assets/fonts/fa-solid-900.ttf"
    }
    readonly property FontLoader regularLoader: FontLoader {
        source: "qrc:/Torvel/assets/fonts/fa-regular-400.ttf"
    }
    readonly property font solid: solidLoader.font
    readonly property font regular: regularLoader.font
}
