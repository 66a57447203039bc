#include "qml_platform.h"

#include "plattform_helper.h"

bool QmlPlatform::desktop() const
{
    return !platformIsAndroid() && !platformIsiOS();
}
