#include "FloatingPoint.h"

#include "Exceptions.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

bool AnyNaN(Extended left, Extended right) {
    return std::isnan(left) || std::isnan(right);
}

bool BothFinite(Extended left, Extended right) {
    return std::isfinite(left) && std::isfinite(right);
}

// A result of non-NaN operands is NaN only after an invalid operation (inf − inf, 0 × inf,
// inf / inf), and infinite from finite operands only after an overflow.
Extended Checked(Extended left, Extended right, Extended result) {
    if (std::isnan(result) && !AnyNaN(left, right)) {
        throw EInvalidOp();
    }
    if (std::isinf(result) && BothFinite(left, right)) {
        throw EOverflow();
    }
    return result;
}

} // namespace

Extended Add(Extended left, Extended right) {
    return Checked(left, right, left + right);
}

Extended Subtract(Extended left, Extended right) {
    return Checked(left, right, left - right);
}

Extended Multiply(Extended left, Extended right) {
    return Checked(left, right, left * right);
}

Extended Divide(Extended dividend, Extended divisor) {
    if (divisor == 0 && !std::isnan(dividend)) {
        if (dividend == 0) {
            throw EInvalidOp();
        }
        if (!std::isinf(dividend)) {
            throw EZeroDivide();
        }
        // An infinite dividend stays infinite; the signs combine as in a division.
        return std::signbit(divisor) ? -dividend : dividend;
    }
    return Checked(dividend, divisor, dividend / divisor);
}

double StoreDouble(Extended value) {
    const double stored = static_cast<double>(value);
    if (std::isinf(stored) && std::isfinite(value)) {
        throw EOverflow();
    }
    return stored;
}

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
