import Torvel

// The staff's open operations, leading to their message log.
OperationsListBase {
    title: "Stab - Einsätze"
    icon: 0xE4DA
    operationStates: ["0", "1"]
    route: "/taskforce/operation/messages"
    taskForce: true
}
