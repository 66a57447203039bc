#pragma once

#include <QStringList>

class QQmlApplicationEngine;

namespace torvel {

struct LocalOperation;

// What a walk over the pages found: each problem under its route (and tab), and the names a
// screen reader reads out for the operable elements of every step.
struct PageWalk {
    QStringList problems;
    QStringList spokenNames;
};

// Loads the window and opens every registered page in it, each with `operation` in its
// arguments, giving each `settleMs` to show what it loads; brings every tab of the operation
// view to the front in turn. A QML error or warning, a page or tab not shown as it should be, and
// an operable element without a name are problems. Prints a line for each step.
PageWalk walkPages(QQmlApplicationEngine &engine, const LocalOperation &operation, int settleMs);

// The walk with no server reachable, an empty credential store and a demo operation made here.
// Returns the exit status.
int runSelfTest(QQmlApplicationEngine &engine);

}  // namespace torvel
