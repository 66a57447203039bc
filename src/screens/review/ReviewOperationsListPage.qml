import Torvel

// The operations whose report was written, leading to their review.
OperationsListBase {
    title: "Einsätze - Freigeben"
    icon: Icons.UserClock
    list: OperationsListBaseController.Review
}
