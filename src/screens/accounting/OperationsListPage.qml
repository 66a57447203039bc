import Torvel

// The reviewed operations, leading to their personnel accounting.
OperationsListBase {
    title: "Einsätze - Personalabrechnung"
    icon: 0xF4FD
    operationStates: ["3"]
    route: "/accounting"
    taskForce: false
}
