#pragma once

// "<tab>: <operation> - Personalabrechnung": the personnel accounting of a reviewed operation.
// Three tabs (the full-time members, the service times, the certificate requests), and two bar
// buttons before the tab's own: closing the accounting, which sends the employer certificates,
// and sending the operation back. Either closes the page with true, so the accounting list
// reloads and the operation leaves it.

#include "launcher.h"
#include "tab_host.h"

#include <QCoro/QCoroTask>

namespace torvel {

// "Hauptamtlich", "Kräfte", "Bescheinigungen".
std::vector<MyBottomNavigation> personalAccountingTabs();

class PersonalAccountingPageController : public torvel::TabHostController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit PersonalAccountingPageController(QObject *parent = nullptr);

    // "Abrechnung beenden" (check) and "Zurückweisen" (circled cross).
    QList<PageCommand> fixedButtons() override;

    // The steps behind them; awaited directly by tests.
    QCoro::Task<void> closeAccounting();
    QCoro::Task<void> sendBack();

protected:
    QString titlePart() const override;
};

}  // namespace torvel
