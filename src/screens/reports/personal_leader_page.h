#pragma once

// "Einsatzleiter": the vehicle leaders of the operation by vehicle; a tap on one who is not yet
// the operation's leader makes them the leader, after a question. The red icon moves to the new
// leader at once, the operation view takes the leader over (LeaderNotifier) and the local copy
// is written.

#include "list_page.h"
#include "personal_registration.h"

namespace torvel {

class PersonalLeaderPageController : public torvel::ListPageController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit PersonalLeaderPageController(QObject *parent = nullptr);

protected:
    QCoro::Task<QList<ListedRecord>> loadRecords(int skip) override;
    QCoro::Task<void> tapped(ListedRecord record) override;

private:
    // The rows of the loaded pairs for the operation as it is now.
    QList<ListedRecord> rowsOf(const QList<EnginePersonal> &pairs) const;
};

}  // namespace torvel
