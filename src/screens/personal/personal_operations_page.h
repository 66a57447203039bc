#pragma once

// "Einsätze - Personalerfassung": the operations open for registration, refreshed every 60
// seconds by a countdown the empty page shows. A 403 answer stops the countdown for good: the
// user has no rights for the module. A tapped operation opens its vehicles; when its
// registration was closed there (the page returns true) the list reloads.

#include "list_page.h"

#include <QTimer>

namespace torvel {

class PersonalOperationsPageController : public torvel::ListPageController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int countdown READ countdown NOTIFY countdownChanged)
    Q_PROPERTY(bool noRights READ noRights NOTIFY countdownChanged)
public:
    static constexpr int refreshSeconds = 60;

    explicit PersonalOperationsPageController(QObject *parent = nullptr);

    int countdown() const { return m_countdown; }
    bool noRights() const { return m_noRights; }
    bool counting() const { return m_timer.isActive(); }

    // One second of the countdown: at exactly 0 the list reloads.
    void tick();

signals:
    void countdownChanged();

protected:
    QCoro::Task<QList<ListedRecord>> loadRecords(int skip) override;
    void loadFailed(const std::exception_ptr &failure) override;
    QCoro::Task<void> tapped(ListedRecord record) override;

private:
    void setCountdown(int seconds);

    QTimer m_timer;
    int m_countdown = refreshSeconds;
    bool m_noRights = false;
};

}  // namespace torvel
