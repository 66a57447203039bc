#include "logout_content.h"

#include "helpers/user_helper.h"
#include "ui/launcher.h"
#include "ui/ui_port.h"

void LogoutContent::logout()
{
    launch(logoutAndReturn());
}

QCoro::Task<void> LogoutContent::logoutAndReturn()
{
    co_await logoutUser();
    uiPort().replaceRoute(QStringLiteral("/main"));
}
