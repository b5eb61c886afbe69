#pragma once

#include "platform/Exceptions.h"

#include <string>

// A session file that cannot be read or written: the message says what is wrong, once.
class ESessionError : public Exception {
public:
    explicit ESessionError(const std::string& message) : Exception(message) {}
};
