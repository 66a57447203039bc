#pragma once

// A vehicle of an operation: which vehicle of the brigade, its four status times and its crew.
// Adding starts every time at the operation's begin; editing starts with the vehicle's times,
// "now" standing in for a missing return and end. The times must follow each other (departure,
// arrival when it is set, return, end); equal times are in order. The times are held here, the
// date-time fields of the view bind to them.

#include "editor_page_controller.h"
#include "engine_model.h"
#include "operation_engine_model.h"

#include <QDateTime>
#include <QList>
#include <QVariantList>

#include <optional>

namespace torvel {

// The base is named with its namespace, or the QML tooling does not see the inheritance.
class EnginesEditPageController : public torvel::EditorPageController {
    Q_OBJECT
    QML_ELEMENT
    // The pick list of "Fahrzeug": {id, title} of the serviceable vehicles, by radio call name.
    Q_PROPERTY(QVariantList engines READ enginesForView NOTIFY enginesChanged)
    // The chosen vehicle's id; empty when none is chosen.
    Q_PROPERTY(QString engineId READ engineId WRITE setEngineId NOTIFY engineIdChanged)
    // The status times: a date-time, or nothing (undefined in QML) while unset.
    Q_PROPERTY(QVariant departure READ departureValue WRITE setDeparture NOTIFY timesChanged)
    Q_PROPERTY(QVariant arrival READ arrivalValue WRITE setArrival NOTIFY timesChanged)
    Q_PROPERTY(QVariant returning READ returningValue WRITE setReturning NOTIFY timesChanged)
    Q_PROPERTY(QVariant end READ endValue WRITE setEnd NOTIFY timesChanged)
    // "Eintreffen setzen:": the arrival counts and is shown.
    Q_PROPERTY(bool arrivalSet READ arrivalSet WRITE setArrivalSet NOTIFY timesChanged)
    // The bounds of every date-time field: the operation's begin, and its end or, without one,
    // the time the page last changed.
    Q_PROPERTY(QVariant earliest READ earliestValue NOTIFY boundsChanged)
    Q_PROPERTY(QVariant latest READ latestValue NOTIFY boundsChanged)
public:
    explicit EnginesEditPageController(QObject *parent = nullptr);

    // The value key of the crew text.
    static const QString crewKey;
    // The toast of every refused save.
    static const QString refusedText;

    // The crew as saved: the text read as a number, cut toward zero; text that cannot be read,
    // and a count below zero or beyond int, give 0.
    static int crewCount(const QString &text);

    const QList<Engine> &engineList() const { return m_engines; }
    QString engineId() const;
    void setEngineId(const QString &id);

    std::optional<QDateTime> departure() const { return m_departure; }
    std::optional<QDateTime> arrival() const { return m_arrival; }
    std::optional<QDateTime> returning() const { return m_returning; }
    std::optional<QDateTime> end() const { return m_end; }
    bool arrivalSet() const { return m_arrivalSet; }
    void setDeparture(const QVariant &time) { setTime(m_departure, time); }
    void setArrival(const QVariant &time) { setTime(m_arrival, time); }
    void setReturning(const QVariant &time) { setTime(m_returning, time); }
    void setEnd(const QVariant &time) { setTime(m_end, time); }
    void setArrivalSet(bool set);

    std::optional<QDateTime> latest() const;

    // Loads the pick list and then sets the form's starting values; a failure (logged by the
    // loader) leaves the list empty and the times unset.
    QCoro::Task<void> loadEngines();

signals:
    void enginesChanged();
    void engineIdChanged();
    void timesChanged();
    void boundsChanged();

protected:
    void opened(const QVariantMap &arguments) override;
    QString heading() const override;
    QString saveTag() const override;
    QString deleteTag() const override;
    QString invalidFormMessage() const override;
    std::optional<QString> refusal() const override;
    QCoro::Task<QVariant> submit() override;
    QCoro::Task<void> erase() override;

private:
    QVariantList enginesForView() const;
    QVariant departureValue() const { return timeValue(m_departure); }
    QVariant arrivalValue() const { return timeValue(m_arrival); }
    QVariant returningValue() const { return timeValue(m_returning); }
    QVariant endValue() const { return timeValue(m_end); }
    QVariant earliestValue() const;
    QVariant latestValue() const { return timeValue(latest()); }
    static QVariant timeValue(const std::optional<QDateTime> &time);
    void setTime(std::optional<QDateTime> &field, const QVariant &time);
    void changed();
    void takeStartingValues();

    std::optional<OperationEngine> m_edited;
    QList<Engine> m_engines;
    std::optional<Engine> m_chosen;
    std::optional<QDateTime> m_departure;
    std::optional<QDateTime> m_arrival;
    std::optional<QDateTime> m_returning;
    std::optional<QDateTime> m_end;
    bool m_arrivalSet = false;
    QDateTime m_builtAt;
};

}  // namespace torvel
