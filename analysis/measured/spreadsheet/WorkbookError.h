#pragma once

#include "platform/Exceptions.h"

#include <string>

// A workbook that cannot be read: a damaged archive or part, one too large, malformed XML.
class EWorkbookError : public Exception {
public:
    explicit EWorkbookError(const std::string& message) : Exception(message) {}
};
