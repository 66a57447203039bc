import Torvel

// The reviewed operations, leading to their personnel accounting.
OperationsListBase {
    title: "Einsätze - Personalabrechnung"
    icon: Icons.UserClock
    list: OperationsListBaseController.Accounting
}
