#pragma once

class QQmlApplicationEngine;

namespace torvel {

// Opens every registered page with its controller in the real window (no server reachable, an
// empty credential store) and reports any QML error or warning. Returns the exit status.
int runSelfTest(QQmlApplicationEngine &engine);

}  // namespace torvel
