#pragma once

#include "errors.h"

namespace torvel {

// A PDF document could not be read, drawn or written; the text names the step and the cause.
class PdfError : public AppError {
public:
    using AppError::AppError;
};

}  // namespace torvel
