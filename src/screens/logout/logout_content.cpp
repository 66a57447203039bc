/*
 * Logs the user out first, then stops the connection, and only after both steps replaces the
 * current route with the main page.
 */
#include "logout_content.h"

#include "connection_state.h"

#include "app_routing.h"
#include "user_helper.h"
#include "launcher.h"
#include "ui_port.h"

namespace torvel {

void LogoutContentController::logout()
{
    launch(this, logoutAndReturn());
}

QCoro::Task<void> LogoutContentController::logoutAndReturn()
{
    co_await logoutUser();
    connectionState().stop();
    uiPort().replaceRoute(Routes::main);
}

}  // namespace torvel
