#include "platform/FloatingPoint.h"

#include <cfloat>
#include <cmath>
#include <limits>

std::string MathErrorText(std::string_view routine, std::string_view kind) {
    std::string text(routine);
    text += ": ";
    text += kind;
    text += " error";
    return text;
}

double Power(double base, double exponent, MathErrorReporter& reporter) {
    const double result = std::pow(base, exponent);
    if (std::isnan(result) && !std::isnan(base) && !std::isnan(exponent)) {
        reporter.Report(MathErrorText("pow", "DOMAIN"));
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (std::isinf(result) && std::isfinite(base) && std::isfinite(exponent)) {
        reporter.Report(MathErrorText("pow", "OVERFLOW"));
        return result;
    }
    // The math library's underflow gives 0 rather than a subnormal, and reports nothing.
    if (result != 0 && std::fabs(result) < DBL_MIN) {
        return std::copysign(0.0, result);
    }
    return result;
}

double SquareRoot(double value, MathErrorReporter& reporter) {
    if (value < 0) {
        reporter.Report(MathErrorText("sqrt", "DOMAIN"));
        return std::numeric_limits<double>::quiet_NaN();
    }
    return std::sqrt(value);
}
