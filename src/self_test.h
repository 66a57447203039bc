#pragma once

class QQmlApplicationEngine;

namespace torvel {

// Opens every registered page with its controller in the real window (no server reachable, an
// empty credential store), each with a demo operation in its arguments, brings every tab of the
// operation view to the front in turn and reports any QML error or warning, naming the route
// and tab. Returns the exit status.
int runSelfTest(QQmlApplicationEngine &engine);

}  // namespace torvel
