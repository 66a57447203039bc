import QtQuick
import Torvel

// One line of the login form: outlined, text keyboard.
DefaultFormField {
    underline: false
    minLines: 1
    maxLines: 1
}
