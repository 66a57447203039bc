#pragma once

// The median time of a few runs of a piece of work, in milliseconds.

#include <QElapsedTimer>
#include <QList>

#include <algorithm>

template<typename Work>
double medianMs(Work work, int runs = 7)
{
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times << timer.nsecsElapsed() / 1.0e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}
