#pragma once

namespace devserver {

class DevServer;

// Seeds the demo brigade: records that demos and manual testing start from.
void seedDemo(DevServer &server);

}  // namespace devserver
