#pragma once

// "Online Einsatz zuordnen": an operation made on this device is merged into an open server
// operation the user picks. Its notes move to the server operation, together with a note that
// carries the device operation's own data (keyword, address, begin, report text), and the server
// operation is synchronised. Only when that reached its end is the device operation removed
// and the user back at the operations list; otherwise it stays, with its notes moved, and the
// merge can be tried again (the carried note is written once).

#include "list_page.h"
#include "local_operation_log_model.h"

namespace torvel {

class LogSyncPageController : public torvel::ListPageController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LogSyncPageController(QObject *parent = nullptr);

    QString title() const override;

    // The note that carries the device operation's data into the server operation.
    static LocalOperationLog carriedNote(const LocalOperation &local, const QString &serverId);
    static QString carriedText(const LocalOperation &local);

    // The merge into the server operation; awaited directly by tests.
    QCoro::Task<void> merge(Operation server);

protected:
    QCoro::Task<QList<ListedRecord>> loadRecords(int skip) override;
    QCoro::Task<void> tapped(ListedRecord record) override;
};

}  // namespace torvel
