#pragma once

#include <QDateTime>

namespace devserver {

class DevServer;

// Seeds the demo brigade: master data, persons and operations that demos and manual testing
// start from. Dates are relative to now; apart from that the data is always the same.
void seedDemo(DevServer &server, const QDateTime &now = QDateTime::currentDateTime());

}  // namespace devserver
