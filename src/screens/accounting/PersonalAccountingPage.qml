import QtQuick
import Torvel

// The personnel accounting of one reviewed operation: its three tabs, closing and sending back.
TabHost {
    id: page

    controller: PersonalAccountingPageController {
        arguments: page.arguments
    }
}
