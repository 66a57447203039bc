/*
 * Writes a range for debugging, with "open" for a missing end, and restores the stream's spacing
 * afterwards.
 */
#include "time_range.h"

#include <QDebug>

namespace torvel {

QDebug operator<<(QDebug debug, const TimeRange &range)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "TimeRange(" << range.start << ", ";
    if (range.end)
        debug << *range.end;
    else
        debug << "open";
    debug << ')';
    return debug;
}

}  // namespace torvel
