import QtQuick
import Torvel

// "Fahrzeug hinzufügen" / "Fahrzeug bearbeiten": the vehicle, its status times and its crew. The
// times are the controller's; every time field is bounded by the operation's begin and its end
// (or now), and "Eintreffen" counts only while its switch is on. The crew's submit saves.
EditorPage {
    controller: EnginesEditPageController {
        id: editor
    }

    TorvelDropdownCaption {
        objectName: "engine"
        width: parent.width
        caption: "Fahrzeug"
        hint: "Fahrzeug"
        items: editor.engines
        textRole: "title"
        valueRole: "id"
        value: editor.engineId
        onActivated: item => editor.engineId = item.id
    }
    TorvelDateTime {
        objectName: "departure"
        width: parent.width
        bottomPadding: 20
        caption: "Ausfahrt"
        value: editor.departure
        minimum: editor.earliest
        maximum: editor.latest
        onChanged: newValue => editor.departure = newValue
    }
    SelectContainer {
        objectName: "arrivalSet"
        width: parent.width
        caption: "Eintreffen setzen:"
        checked: editor.arrivalSet
        onSelected: editor.arrivalSet = !editor.arrivalSet
    }
    TorvelDateTime {
        objectName: "arrival"
        width: parent.width
        visible: editor.arrivalSet && value !== null && value !== undefined
        topPadding: 12
        bottomPadding: 20
        caption: "Eintreffen"
        value: editor.arrival
        minimum: editor.earliest
        maximum: editor.latest
        onChanged: newValue => editor.arrival = newValue
    }
    TorvelDateTime {
        objectName: "returning"
        width: parent.width
        bottomPadding: 20
        caption: "Rückfahrt"
        value: editor.returning
        minimum: editor.earliest
        maximum: editor.latest
        onChanged: newValue => editor.returning = newValue
    }
    TorvelDateTime {
        objectName: "end"
        width: parent.width
        bottomPadding: 20
        caption: "Einsatzende"
        value: editor.end
        minimum: editor.earliest
        maximum: editor.latest
        onChanged: newValue => editor.end = newValue
    }
    EditorTextField {
        objectName: "crew"
        key: "besatzung"
        caption: "Besatzung"
        validationMessage: "Bitte geben Sie die Besatzung an"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
    }
}
