import QtQuick
import Torvel

// One operation being documented: the operation view's tabs (operationShowTabs), its menu and
// the buttons of the sub-tab in front.
TabHost {
    id: page

    controller: OperationShowPageController {
        arguments: page.arguments
        Component.onCompleted: start()
    }
}
