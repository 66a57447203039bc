import QtQuick
import Torvel

// "Adressen": the parties of the operation, each with its roles, name and address.
ListTab {
    id: tab
    controller: AddressesPageController {
        operation: tab.operation
        active: tab.active
    }
    emptyText: "Keine Adressen vorhanden"
    iconCode: Icons.AddressBook
}
