/*
 * Keeps the process-wide port in a function-local static; setUiPort() has to run before the first
 * uiPort() call.
 */
#include "ui_port.h"

namespace torvel {

namespace {
std::shared_ptr<UiPort> &portInstance()
{
    static std::shared_ptr<UiPort> instance;
    return instance;
}
}  // namespace

UiPort &uiPort()
{
    Q_ASSERT_X(portInstance(), "uiPort", "no UiPort set");
    return *portInstance();
}

void setUiPort(std::shared_ptr<UiPort> port)
{
    portInstance() = std::move(port);
}

}  // namespace torvel
