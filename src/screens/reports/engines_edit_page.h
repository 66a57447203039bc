#pragma once

// A vehicle of an operation: which vehicle of the brigade, its four status times and its crew.
// Adding starts every time at the operation's begin; editing starts with the vehicle's times,
// "now" standing in for a missing return and end. The times must follow each other (departure,
// arrival when it is set, return, end); equal times are in order. Every time is bounded by the
// operation's begin and its end or, without one, the moment the form last changed.

#include "editor_page_controller.h"
#include "engine_model.h"
#include "operation_engine_model.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace torvel {

// The base is named with its namespace, or the QML tooling does not see the inheritance.
class EnginesEditPageController : public torvel::EditorPageController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit EnginesEditPageController(QObject *parent = nullptr);

    // The value keys: the chosen vehicle's id (its pick list offers the serviceable vehicles,
    // {value: id, title}, by radio call name), the four times, the arrival switch ("Eintreffen
    // setzen:") and the crew text.
    static const QString engineKey;
    static const QString departureKey;
    static const QString arrivalSetKey;
    static const QString arrivalKey;
    static const QString returningKey;
    static const QString endKey;
    static const QString crewKey;
    // The toast of every refused save.
    static const QString refusedText;

    // The crew as saved: the text read as a number, cut toward zero; text that cannot be read,
    // and a count below zero or beyond int, give 0.
    static int crewCount(const QString &text);

    const QList<Engine> &engineList() const { return m_engines; }
    // The chosen vehicle's id when the pick list offers it; empty otherwise.
    QString engineId() const;
    std::optional<QDateTime> departure() const { return dateTime(departureKey); }
    std::optional<QDateTime> arrival() const { return dateTime(arrivalKey); }
    std::optional<QDateTime> returning() const { return dateTime(returningKey); }
    std::optional<QDateTime> end() const { return dateTime(endKey); }
    bool arrivalSet() const { return values().value(arrivalSetKey).toBool(); }

    std::optional<QDateTime> earliest() const;
    std::optional<QDateTime> latest() const;

    // Loads the pick list and then sets the form's starting values; a failure (logged by the
    // loader) leaves the list empty and the times unset.
    QCoro::Task<void> loadEngines();

protected:
    void opened(const QVariantMap &arguments) override;
    QString saveTag() const override;
    QString deleteTag() const override;
    QString invalidFormMessage() const override;
    bool counts(const QString &key) const override { return key != arrivalKey || arrivalSet(); }
    std::optional<QString> refusal() const override;
    QCoro::Task<QVariant> submit() override;

private:
    std::optional<Engine> chosen() const;
    void refreshBounds();
    void takeStartingValues();

    QList<Engine> m_engines;
    QDateTime m_builtAt;
};

}  // namespace torvel
