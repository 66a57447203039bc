/*
 * Writes a date range to a debug stream, with "open" for a bound that is not set.
 */
#include "date_bounds.h"

#include <QDebug>

namespace torvel {

QDebug operator<<(QDebug debug, const DateBounds &bounds)
{
    // Restores the caller's spacing on return, since nospace() changes it.
    QDebugStateSaver saver(debug);
    debug.nospace() << "DateBounds(";
    if (bounds.from)
        debug << *bounds.from;
    else
        debug << "open";
    debug << ", ";
    if (bounds.to)
        debug << *bounds.to;
    else
        debug << "open";
    debug << ')';
    return debug;
}

}  // namespace torvel
