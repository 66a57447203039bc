#pragma once

// "Einsatz abschließen": the begin, the end and the end of the standby ("Bereitschaft") of an
// operation whose vehicles are all back, proposed from the operation and the vehicles' status-2
// times. Saving writes them to the standby vehicle, the operation and the registrations without
// times of their own, and the page closes with begin and end as a TimeRange.
//
// A registration whose start and end both equal the operation's begin and end as they were
// before never had times of its own: it follows the new begin and ends at its vehicle's
// status-2 time. Every other registration with both times is left as it is.

#include "editor_page_controller.h"
#include "operation_engine_model.h"

#include <QTimer>

namespace torvel {

class OperationFinishPageController : public torvel::EditorPageController {
    Q_OBJECT
    QML_ELEMENT
    // The standby end is being computed anew after a change of begin or end (one second).
    Q_PROPERTY(bool computing READ computing NOTIFY computingChanged)
public:
    static const QString beginKey;
    static const QString endKey;
    static const QString standbyKey;

    explicit OperationFinishPageController(QObject *parent = nullptr);

    bool computing() const { return m_computing; }
    // Ends the computing phase now (the timer does it after a second).
    void computed();

signals:
    void computingChanged();

protected:
    QString heading() const override { return QStringLiteral("Einsatz abschließen"); }
    QString saveTag() const override { return QStringLiteral("operation finish 1"); }
    void opened(const QVariantMap &arguments) override;
    std::optional<QString> refusal() const override;
    QCoro::Task<QVariant> submit() override;

private:
    void propose();
    void checkEngineTime();
    void followChanges();
    void setComputing(bool computing);

    QList<OperationEngine> m_engines;
    std::optional<OperationEngine> m_standby;
    std::optional<QDateTime> m_seenBegin;
    std::optional<QDateTime> m_seenEnd;
    bool m_computing = false;
    QTimer m_computingTimer;
};

}  // namespace torvel
