import QtQuick
import Torvel

// The row of an operation: its lines (the third on small) in the colours of its kind, a
// RowListModel.Kind. Plain rows are white with plainTextColor; the others white on their colour.
MultiLineButton {
    property int kind: RowListModel.Plain
    property color plainTextColor: ProjectTheme.bodyText

    firstSmallLine: 2
    backgroundColor: kind === RowListModel.DeviceOperation ? ProjectTheme.deviceOperation
                   : kind === RowListModel.OperationWithNotes ? ProjectTheme.operationWithNotes
                   : "white"
    textColor: kind === RowListModel.Plain ? plainTextColor : "white"
}
