import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Torvel

// A date and time field: shows `value` as "dd.MM.yyyy HH:mm Uhr" with a calendar icon; a tap (or
// Enter, Return, Space) opens a date picker and then a time picker. The picked date-time becomes
// the value and is passed to changed(); without a value the pickers start at the app's clock.
// validate() shows errorText, the range check against
// minimum and maximum (both optional), until the value changes.
FocusScope {
    id: root

    property var value: null
    property var minimum: null
    property var maximum: null

    // Dates are compared by getTime(): the compiled form of `<` on two var dates is wrong in Qt 6.4.
    readonly property string errorText: {
        if (!value)
            return ""
        if (minimum && value.getTime() < minimum.getTime())
            return "Datum darf nicht kleiner sein als " + Format.formatDateTime(minimum)
        if (maximum && value.getTime() > maximum.getTime())
            return "Datum darf nicht größer sein als " + Format.formatDateTime(maximum)
        return ""
    }

    signal changed(var date)

    function validate() {
        d.showError = true
        return errorText === ""
    }

    onValueChanged: d.showError = false

    implicitWidth: 240
    implicitHeight: column.implicitHeight

    QtObject {
        id: d

        property bool showError: false
        // The day chosen in the date picker, a local midnight.
        property date day
        readonly property var german: Qt.locale("de_DE")

        function openPicker() {
            const start = root.value ? root.value : Format.now()
            day = new Date(start.getFullYear(), start.getMonth(), start.getDate())
            grid.month = day.getMonth()
            grid.year = day.getFullYear()
            hours.currentIndex = start.getHours()
            minutes.currentIndex = start.getMinutes()
            datePicker.open()
        }

        function moveDays(days) {
            day = new Date(day.getFullYear(), day.getMonth(), day.getDate() + days)
            grid.month = day.getMonth()
            grid.year = day.getFullYear()
        }

        function moveMonths(months) {
            const first = new Date(grid.year, grid.month + months, 1)
            grid.month = first.getMonth()
            grid.year = first.getFullYear()
        }

        function commit() {
            root.value = new Date(day.getFullYear(), day.getMonth(), day.getDate(),
                                  hours.currentIndex, minutes.currentIndex)
            root.changed(root.value)
        }
    }

    Column {
        id: column
        width: parent.width

        AbstractButton {
            id: field
            width: parent.width
            focus: true
            focusPolicy: Qt.StrongFocus
            activeFocusOnTab: true
            padding: 12
            text: root.value ? Format.formatDateTime(root.value, true, true) : ""
            Accessible.name: text
            onClicked: d.openPicker()
            Keys.onReturnPressed: d.openPicker()
            Keys.onEnterPressed: d.openPicker()

            contentItem: RowLayout {
                spacing: 12
                Icon {
                    codePoint: Icons.CalendarDays
                    color: ProjectTheme.borderFocus
                }
                Label {
                    objectName: "display"
                    Layout.fillWidth: true
                    text: field.text
                    color: ProjectTheme.fieldLabelText
                    font.pixelSize: ProjectTheme.bodySize
                }
            }
            background: DefaultFormBorder {
                borderColor: d.showError && root.errorText !== "" ? ProjectTheme.error
                           : field.activeFocus ? ProjectTheme.borderFocus : ProjectTheme.borderRest
                borderWidth: field.activeFocus ? 2 : 1
            }
        }
        FieldError {
            text: d.showError ? root.errorText : ""
        }
    }

    Dialog {
        id: datePicker
        objectName: "datePicker"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        focus: true
        Material.accent: ProjectTheme.red
        title: Format.formatDate(d.day, true)
        onAccepted: timePicker.open()
        onRejected: field.forceActiveFocus()

        contentItem: ColumnLayout {
            focus: true
            Keys.onLeftPressed: d.moveDays(-1)
            Keys.onRightPressed: d.moveDays(1)
            Keys.onUpPressed: d.moveDays(-7)
            Keys.onDownPressed: d.moveDays(7)
            Keys.onReturnPressed: datePicker.accept()
            Keys.onEnterPressed: datePicker.accept()

            RowLayout {
                ToolButton {
                    Accessible.name: "Vorheriger Monat"
                    contentItem: Icon { codePoint: Icons.ChevronLeft }
                    onClicked: d.moveMonths(-1)
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: d.german.standaloneMonthName(grid.month) + " " + grid.year
                    font.bold: true
                }
                ToolButton {
                    Accessible.name: "Nächster Monat"
                    contentItem: Icon { codePoint: Icons.ChevronRight }
                    onClicked: d.moveMonths(1)
                }
            }
            DayOfWeekRow {
                Layout.fillWidth: true
                locale: d.german
            }
            MonthGrid {
                id: grid
                objectName: "monthGrid"
                Layout.fillWidth: true
                locale: d.german
                onClicked: date => d.day = new Date(date.getUTCFullYear(), date.getUTCMonth(), date.getUTCDate())

                delegate: Label {
                    required property var model
                    readonly property bool chosen: model.year === d.day.getFullYear()
                                                   && model.month === d.day.getMonth()
                                                   && model.day === d.day.getDate()
                    text: model.day
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    opacity: model.month === grid.month ? 1 : 0.4
                    color: chosen ? ProjectTheme.textOn(ProjectTheme.red, false) : ProjectTheme.bodyText
                    background: Rectangle {
                        anchors.centerIn: parent
                        width: Math.min(parent.width, parent.height)
                        height: width
                        radius: width / 2
                        color: chosen ? ProjectTheme.red : "transparent"
                    }
                }
            }
        }

        footer: DialogButtonBox {
            Button {
                text: "Abbrechen"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            Button {
                text: "OK"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
    }

    Dialog {
        id: timePicker
        objectName: "timePicker"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        focus: true
        Material.accent: ProjectTheme.red
        title: Format.formatDate(d.day, true)
        onAccepted: d.commit()
        onClosed: field.forceActiveFocus()

        contentItem: RowLayout {
            Keys.onReturnPressed: timePicker.accept()
            Keys.onEnterPressed: timePicker.accept()

            Tumbler {
                id: hours
                objectName: "hours"
                focus: true
                activeFocusOnTab: true
                model: 24
                Accessible.name: "Stunde"
                delegate: Label {
                    required property int index
                    required property int modelData
                    text: String(modelData).padStart(2, "0")
                    opacity: 1 - Math.abs(Tumbler.displacement) / (hours.visibleItemCount / 2)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 20
                }
            }
            Label {
                text: ":"
                font.pixelSize: 20
            }
            Tumbler {
                id: minutes
                objectName: "minutes"
                activeFocusOnTab: true
                model: 60
                Accessible.name: "Minute"
                delegate: hours.delegate
            }
        }

        footer: DialogButtonBox {
            Button {
                text: "Abbrechen"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            Button {
                text: "OK"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
    }
}
