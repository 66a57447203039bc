/*
 * Counts every platform that is neither Android nor iOS as desktop.
 */
#include "qml_platform.h"

#include "plattform_helper.h"

namespace torvel {

bool QmlPlatform::desktop() const
{
    return !platformIsAndroid() && !platformIsiOS();
}

}  // namespace torvel
