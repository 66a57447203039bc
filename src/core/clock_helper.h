#pragma once

// The one clock the application reads "now" from; tests can set it.

#include <QDateTime>

#include <optional>

namespace torvel {

// The current local date-time, or the time a test has set.
QDateTime currentDateTime();

// Sets the clock to a fixed time (nullopt returns to the system clock).
void setCurrentDateTime(std::optional<QDateTime> fixed);

// Lets the C library keep the local time zone it has read. Without TZ, glibc checks
// /etc/localtime again for every local date-time, which makes reading large answers slow; naming
// that same file once keeps the zone and removes the repeated check. Call before anything reads
// local time.
void prepareLocalTime();

}  // namespace torvel
