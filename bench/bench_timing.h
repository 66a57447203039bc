#pragma once

// Timing of a piece of the application against a bare baseline. The two sides run alternately,
// app then bare, once each per round, so that whatever else the machine does at the time falls
// on both sides alike; each round gives one ratio, and the median of those ratios is the figure.

#include <QElapsedTimer>
#include <QList>

#include <algorithm>


struct Comparison {
    double appMs = 0;   // median time of the application's side
    double bareMs = 0;  // median time of the bare side
    double ratio = 0;   // median of the per-round ratios
};

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

template<typename Work>
double elapsedMs(Work &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1.0e6;
}

// Runs app and bare alternately for the given number of rounds (after one untimed round of
// each); ratio(appMs, bareMs) is the figure of one round.
template<typename App, typename Bare, typename Ratio>
Comparison compareInterleaved(int rounds, App app, Bare bare, Ratio ratio)
{
    app();
    bare();
    QList<double> appTimes, bareTimes, ratios;
    for (int round = 0; round < rounds; ++round) {
        const double appMs = elapsedMs(app);
        const double bareMs = elapsedMs(bare);
        appTimes << appMs;
        bareTimes << bareMs;
        ratios << ratio(appMs, bareMs);
    }
    return {median(appTimes), median(bareTimes), median(ratios)};
}

template<typename App, typename Bare>
Comparison compareInterleaved(int rounds, App app, Bare bare)
{
    return compareInterleaved(rounds, app, bare, [](double appMs, double bareMs) { return appMs / bareMs; });
}
