import Torvel

// The staff's open operations, leading to their message log.
OperationsListBase {
    title: "Stab - Einsätze"
    icon: Icons.BuildingUser
    operationStates: ["0", "1"]
    route: "/taskforce/operation/messages"
    taskForce: true
}
