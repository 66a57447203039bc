import QtQuick
import Torvel

// The rows of a ListPageController in a RecordList: its states (loading, failed, empty, rows),
// paging, a tap, a long press and a tap on the error screen (a reload) go to the controller,
// which loads when the list is complete. A list page places it and names its screens:
//
//     ControllerList {
//         controller: OperationsListBaseController { list: page.list }
//         emptyText: "Keine Einsätze vorhanden"
//         errorText: "Fehler bei der Abfrage von Einsätzen"
//         iconCode: Icons.FileLines
//     }
RecordList {
    id: root

    property ListPageController controller: null

    model: controller !== null ? controller.rows : null
    failed: controller !== null && controller.failed
    unavailableText: controller !== null ? controller.unavailableText : ""
    loading: controller !== null && controller.loading && controller.loadingInPlace
    loadingText: controller !== null ? controller.loadingText : ""
    moreToLoad: controller !== null && !controller.allLoaded && !controller.loading && count > 0

    onRowTapped: index => root.controller.tap(index)
    onRowPressedAndHeld: index => root.controller.pressAndHold(index)
    onScreenTapped: root.controller.reload()
    onEndReached: root.controller.endReached()

    Component.onCompleted: if (controller !== null) controller.start()
}
