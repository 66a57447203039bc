import QtQuick
import Torvel

// "Bericht schreiben": the operation report, a text of at least four lines that grows with it.
EditorPage {
    controller: ReportEditPageController {}
}
