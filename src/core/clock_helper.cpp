/*
 * Serves the time from one process-wide optional: while it holds a value, that value is "now",
 * otherwise the system clock answers.
 */
#include "clock_helper.h"

namespace torvel {

namespace {
std::optional<QDateTime> &fixedNow()
{
    static std::optional<QDateTime> value;
    return value;
}
}  // namespace

QDateTime currentDateTime()
{
    return fixedNow() ? *fixedNow() : QDateTime::currentDateTime();
}

void setCurrentDateTime(std::optional<QDateTime> fixed)
{
    fixedNow() = std::move(fixed);
}

void prepareLocalTime()
{
#if defined(Q_OS_LINUX)
    // A TZ that is already set stays untouched.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
#endif
}

}  // namespace torvel
