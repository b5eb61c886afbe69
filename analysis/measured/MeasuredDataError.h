#pragma once

#include "platform/Exceptions.h"

#include <string>

// Measured data that cannot be used: an empty text, no points left, a unit that needs an area.
class EMeasuredDataError : public Exception {
public:
    explicit EMeasuredDataError(const std::string& message) : Exception(message) {}
};
