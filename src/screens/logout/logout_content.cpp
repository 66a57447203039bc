/*
 * Runs the sign-out as a coroutine and replaces the route only after logoutUser has finished.
 */
#include "logout_content.h"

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
    uiPort().replaceRoute(Routes::main);
}

}  // namespace torvel
