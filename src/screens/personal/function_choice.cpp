/*
 * Prints a choice as unspaced debug text and then restores the spacing the caller's stream had
 * before.
 */
#include "function_choice.h"

#include <QDebug>

namespace torvel {

QDebug operator<<(QDebug debug, const FunctionChoice &choice)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "FunctionChoice(" << toString(choice.function) << ", certificate " << choice.certificate << ')';
    return debug;
}

}  // namespace torvel
