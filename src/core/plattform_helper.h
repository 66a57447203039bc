#pragma once

namespace torvel {

// Which platform the application runs on. The answer is the build platform unless the
// environment variable TORVEL_PLATFORM names another one (windows, ios, android, linux or
// macos); it is read on every call, so tests can switch platforms while they run.

bool platformIsiOS();
bool platformIsWindows();
bool platformIsAndroid();

// Every platform but Windows: the local database and the offline functions exist there.
bool platformIsMobile();

}  // namespace torvel
