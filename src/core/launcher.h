#pragma once

// Starts a coroutine for an action the view triggered. Whatever it throws and did not handle
// itself ends up in the diagnostic log; no exception ever reaches the event loop.

#include <QCoro/QCoroTask>

void launch(QCoro::Task<void> task);
