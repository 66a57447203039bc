/*
 * Works out a platform name on each call, from the environment override or else the build target,
 * and answers the public checks by comparing that name.
 */
#include "plattform_helper.h"

#include <QString>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

QString buildPlatform()
{
#if defined(Q_OS_IOS)
    return u"ios"_s;
#elif defined(Q_OS_WIN)
    return u"windows"_s;
#elif defined(Q_OS_ANDROID)
    return u"android"_s;
#elif defined(Q_OS_MACOS)
    return u"macos"_s;
#else
    // A target that none of the branches above match also reports linux.
    return u"linux"_s;
#endif
}

// An unknown or empty override is ignored, so a typo cannot switch the platform.
QString platform()
{
    const QString name = qEnvironmentVariable("TORVEL_PLATFORM");
    // The match is exact and case-sensitive, so "Windows" falls through to the build platform.
    for (const char *known : {"windows", "ios", "android", "linux", "macos"}) {
        if (name == QLatin1String(known))
            return name;
    }
    return buildPlatform();
}

}  // namespace

bool platformIsiOS()
{
    return platform() == u"ios"_s;
}

bool platformIsWindows()
{
    return platform() == u"windows"_s;
}

bool platformIsAndroid()
{
    return platform() == u"android"_s;
}

bool platformIsMobile()
{
    return !platformIsWindows();
}

}  // namespace torvel
