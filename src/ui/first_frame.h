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

// Runs `then` once, on the window's own thread, after the window's first frame was shown.
inline void afterFirstFrame(QQuickWindow *window, std::function<void()> then)
{
    auto done = std::make_shared<std::atomic_bool>(false);
    // frameSwapped comes from the render thread; `then` is queued to the window's thread.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window, done, then = std::move(then)] {
            if (!done->exchange(true))
                QMetaObject::invokeMethod(window, then, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

// With TORVEL_REPORT_FIRST_FRAME set, the window prints "first-frame <nanoseconds>" (the
// monotonic clock) on stdout once its first frame is on the screen. The start-up benchmark
// reads it from the app and from a bare window alike.
inline void reportFirstFrame(QQuickWindow *window)
{
    if (!window || qEnvironmentVariableIsEmpty("TORVEL_REPORT_FIRST_FRAME"))
        return;
    auto reported = std::make_shared<std::atomic_bool>(false);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [reported] {
            if (reported->exchange(true))
                return;
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("first-frame %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
        },
        Qt::DirectConnection);
}
