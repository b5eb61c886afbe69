#pragma once

// A device quantity that cannot be computed from what it was given: the message says which value
// is missing or out of range.

#include "platform/Exceptions.h"

class EDeviceError : public Exception {
public:
    explicit EDeviceError(const std::string& message) : Exception(message) {}
};
