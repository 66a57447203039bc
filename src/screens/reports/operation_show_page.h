#pragma once

// The page on which one operation is documented: three main tabs with their sub-tabs, a title
// bar with the operation-wide menu and the buttons of the sub-tab in front, the finishing road
// up to the print preview, and on mobile platforms a silent synchronisation every minute.

#include "launcher.h"
#include "tab_host.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QTimer>
#include <QVariantMap>

#include <optional>

namespace torvel {

// The main tabs of the operation view and their sub-tabs; the title-bar buttons of some depend
// on the platform.
std::vector<MyBottomNavigation> operationShowTabs(bool mobile);

class OperationShowPageController : public torvel::TabHostController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit OperationShowPageController(QObject *parent = nullptr);

    // "Bearbeiten" for a local operation, "Syncronisieren" on mobile platforms, "Einsatzabschluss"
    // and "Personalerfassung öffnen" for a server operation.
    QList<PageCommand> menuItems() override;
    // The periodic silent synchronisation; not running on desktop platforms.
    const QTimer &syncTimer() const { return m_syncTimer; }
    // "Zuletzt synchronisiert 14:07" after the last synchronisation that reached its end (this
    // view's or an earlier one), and whether the last try since failed (a silent one shows no
    // toast); empty before the first.
    QString statusText() const override;

    // The view calls it once the page is there.
    Q_INVOKABLE void start();

    // The steps behind the menu; awaited directly by tests.
    QCoro::Task<void> editLocalOperation();
    QCoro::Task<void> syncOperation(bool silent = false);
    QCoro::Task<void> openPersonal();
    QCoro::Task<void> finishOperation();

protected:
    QString titlePart() const override;

private:
    // Pushes the route with the operation; the page's result is not used.
    QCoro::Task<void> openRoute(QString route);
    void takeLeader();

    void synchronised(bool failed);
    // The end of the last synchronisation of the operation that reached its end, from before
    // this view.
    QCoro::Task<void> showLastSynchronisation();

    const bool m_mobile;
    QTimer m_syncTimer;
    std::optional<QDateTime> m_lastSynchronised;
    bool m_lastSyncFailed = false;
};

}  // namespace torvel
