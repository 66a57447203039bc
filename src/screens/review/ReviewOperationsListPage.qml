import Torvel

// The operations whose report was written, leading to their review.
OperationsListBase {
    title: "Einsätze - Freigeben"
    icon: Icons.UserClock
    operationStates: ["2"]
    route: "/review-operations/show"
    taskForce: false
}
