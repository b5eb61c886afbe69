#pragma once

#include "platform/Exceptions.h"

#include <string>

// A Mott–Schottky fit that cannot be made; the message says why, in place of the numbers.
class EFitError : public Exception {
public:
    explicit EFitError(const std::string& message) : Exception(message) {}
};
