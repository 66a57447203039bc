#include "qml_platform.h"

#include "helpers/plattform_helper.h"

bool QmlPlatform::desktop() const
{
    return !platformIsAndroid() && !platformIsiOS();
}
