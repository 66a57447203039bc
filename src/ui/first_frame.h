#pragma once

#include <QObject>
#include <QQuickWindow>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

// The moment a window's first frame is on the screen: what start-up defers until then, and its
// measurement.

// Runs `now` once, on the render thread, the moment the window's first frame was shown.
inline void onFirstFrame(QQuickWindow *window, std::function<void()> now)
{
    auto done = std::make_shared<std::atomic_bool>(false);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [done, now = std::move(now)] {
            if (!done->exchange(true))
                now();
        },
        Qt::DirectConnection);
}

// Runs `then` once, on the window's own thread, after the window's first frame was shown.
inline void afterFirstFrame(QQuickWindow *window, std::function<void()> then)
{
    onFirstFrame(window, [window, then = std::move(then)] { QMetaObject::invokeMethod(window, then, Qt::QueuedConnection); });
}

// With TORVEL_REPORT_FIRST_FRAME set, the window prints "first-frame <nanoseconds>" (the
// monotonic clock) on stdout once its first frame is on the screen. The start-up benchmark
// reads it from the app and from a bare window alike.
inline void reportFirstFrame(QQuickWindow *window)
{
    if (!window || qEnvironmentVariableIsEmpty("TORVEL_REPORT_FIRST_FRAME"))
        return;
    onFirstFrame(window, [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first-frame %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
    });
}
