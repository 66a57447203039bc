import Torvel

// The staff's open operations, leading to their message log.
OperationsListBase {
    title: "Stab - Einsätze"
    icon: Icons.BuildingUser
    list: OperationsListBaseController.Taskforce
}
