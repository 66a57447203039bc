#pragma once

// The one clock the application reads "now" from; tests can set it.

#include <QDateTime>

#include <optional>

// The current local date-time, or the time a test has set.
QDateTime currentDateTime();

// Sets the clock to a fixed time (nullopt returns to the system clock).
void setCurrentDateTime(std::optional<QDateTime> fixed);
