#pragma once

// The employer certificates of an operation: one for each registration that asks for one (also
// when one was issued before), built from the server's template and uploaded to the
// registration. Each certificate is made on a worker thread, so that the window stays
// responsive. The run ends at the first failure, logged under
// "operation personal certificate 1"; the user is told nothing and the caller goes on.

#include "operation_model.h"

#include <QCoro/QCoroTask>

namespace torvel {

QCoro::Task<void> savePersonalMail(Operation operation);

}  // namespace torvel
