#include "plattform_helper.h"

#include <QString>

namespace {

QString buildPlatform()
{
#if defined(Q_OS_IOS)
    return QStringLiteral("ios");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_ANDROID)
    return QStringLiteral("android");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#else
    return QStringLiteral("linux");
#endif
}

// An unknown or empty override is ignored, so a typo cannot switch the platform.
QString platform()
{
    const QString name = qEnvironmentVariable("TORVEL_PLATFORM");
    for (const char *known : {"windows", "ios", "android", "linux", "macos"}) {
        if (name == QLatin1String(known))
            return name;
    }
    return buildPlatform();
}

}  // namespace

bool platformIsiOS()
{
    return platform() == QStringLiteral("ios");
}

bool platformIsWindows()
{
    return platform() == QStringLiteral("windows");
}

bool platformIsAndroid()
{
    return platform() == QStringLiteral("android");
}

bool platformIsMobile()
{
    return !platformIsWindows();
}
