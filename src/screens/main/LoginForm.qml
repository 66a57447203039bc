import QtQuick
import QtQuick.Controls
import Torvel

// User name, password and "Anmelden". Validates only when the button or the password's "done"
// key is used; signs in by itself when credentials are stored.
Column {
    id: form

    spacing: 16

    function submit() {
        const userValid = userField.validate()
        const passwordValid = passwordField.validate()
        if (userValid && passwordValid)
            controller.signIn(userField.text, passwordField.text)
    }

    LoginFormController {
        id: controller
        Component.onCompleted: start()
    }

    Item {
        width: parent.width
        height: userField.height

        LoginFormField {
            id: userField
            width: parent.width
            hint: "Benutzer"
            validationMessage: "Bitte geben Sie Ihren Benutzernamen ein"
            nextField: passwordField
            focus: true
        }

        BusyIndicator {
            anchors.centerIn: parent
            running: controller.loading
            visible: running
        }
    }

    LoginFormField {
        id: passwordField
        width: parent.width
        hint: "Passwort"
        obscure: true
        keyboardAction: "done"
        validationMessage: "Bitte geben Sie Ihr Passwort ein"
        onSubmitted: form.submit()
    }

    ThemeButton {
        width: parent.width
        text: "Anmelden"
        backgroundColor: ProjectTheme.red
        enabled: !controller.loading
        opacity: enabled ? 1 : 0.5
        onTapped: form.submit()
    }
}
