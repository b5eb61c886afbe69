#pragma once

#include "platform/Exceptions.h"

#include <string>

// An admittance analysis that cannot be made (a derivative, a peak, an Arrhenius fit, a density of
// states); the message says why, in place of the numbers.
class EAdmittanceError : public Exception {
public:
    explicit EAdmittanceError(const std::string& message) : Exception(message) {}
};
