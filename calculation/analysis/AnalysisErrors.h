#pragma once

#include "platform/Exceptions.h"

#include <string>

// Measured data that cannot be used: an empty text, no points left, a unit that needs an area.
class EMeasuredDataError : public Exception {
public:
    explicit EMeasuredDataError(const std::string& message) : Exception(message) {}
};

// A Mott–Schottky fit that cannot be made; the message says why, in place of the numbers.
class EFitError : public Exception {
public:
    explicit EFitError(const std::string& message) : Exception(message) {}
};
