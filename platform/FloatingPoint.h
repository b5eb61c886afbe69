#pragma once

// The floating-point rules of the calculation: intermediates in extended precision, rounded to
// double where a value is stored; division by zero, overflow and invalid operations raise
// EZeroDivide, EOverflow and EInvalidOp; underflow and inexact results pass. The power and
// square-root routines do not raise: they report through a MathErrorReporter and go on.
//
// The checks look at the operands and the result instead of at FPU traps or status flags, so
// nothing depends on signal handlers or on where the compiler places the operations.

#include "platform/Exceptions.h"

#include <cmath>
#include <string>
#include <string_view>

// The x87 extended format on x86-64: 64-bit significand, the same range as the 80-bit registers.
using Extended = long double;
static_assert(sizeof(Extended) > sizeof(double), "Extended must be wider than double");

// The double nearest to 0.8, promoted: a decimal constant in the calculation is a double.
inline constexpr Extended kPointEight = static_cast<Extended>(0.8);

// The four checked operations, each rounded once to the extended format:
//   Add(inf, -inf) -> EInvalidOp        Multiply(0, inf) -> EInvalidOp
//   Divide(1, 0)   -> EZeroDivide       Divide(0, 0)     -> EInvalidOp
//   Divide(inf, 0) -> inf               Divide(inf, inf) -> EInvalidOp
//   Multiply(1e4000L, 1e4000L) -> EOverflow (finite operands, result beyond the range)
//   Multiply(1e-4000L, 1e-4000L) -> 0 (underflow passes)
//   any operation with a quiet NaN operand -> NaN, silently
inline Extended Add(Extended left, Extended right);
inline Extended Subtract(Extended left, Extended right);
inline Extended Multiply(Extended left, Extended right);
inline Extended Divide(Extended dividend, Extended divisor);

// Rounds to nearest double for storing in a member: 1e308L * 10 -> EOverflow; 1e-400L -> 0;
// infinities and NaN are stored as they are.
inline double StoreDouble(Extended value);

// Receives the math library's error reports; the window shows each one as a modal box.
class MathErrorReporter {
public:
    virtual ~MathErrorReporter() = default;
    virtual void Report(const std::string& message) = 0;
};

// "%s: %s error" filled with the routine's name and the kind: "sqrt: DOMAIN error".
std::string MathErrorText(std::string_view routine, std::string_view kind);

// The standard pow on doubles, which reports instead of raising:
//   Power(10, 3) -> 1000
//   Power(10, 309) -> reports "pow: OVERFLOW error", returns inf
//   Power(10, -309) -> 0 without a report (a result below the normal double range underflows)
//   Power(-10, 0.5) -> reports "pow: DOMAIN error", returns NaN
double Power(double base, double exponent, MathErrorReporter& reporter);

// The standard sqrt on doubles: SquareRoot(4) -> 2; SquareRoot(-0.0) -> -0.0;
// SquareRoot(-1) -> reports "sqrt: DOMAIN error", returns NaN.
double SquareRoot(double value, MathErrorReporter& reporter);

// The checked operations are defined here so that a caller keeps its intermediates in the x87
// registers: out of line, every Extended would travel through memory, several times slower.
namespace floating_point_detail {

// A result of non-NaN operands is NaN only after an invalid operation (inf − inf, 0 × inf,
// inf / inf), and infinite from finite operands only after an overflow.
inline Extended Checked(Extended left, Extended right, Extended result) {
    if (std::isnan(result) && !std::isnan(left) && !std::isnan(right)) {
        throw EInvalidOp();
    }
    if (std::isinf(result) && std::isfinite(left) && std::isfinite(right)) {
        throw EOverflow();
    }
    return result;
}

} // namespace floating_point_detail

inline Extended Add(Extended left, Extended right) {
    return floating_point_detail::Checked(left, right, left + right);
}

inline Extended Subtract(Extended left, Extended right) {
    return floating_point_detail::Checked(left, right, left - right);
}

inline Extended Multiply(Extended left, Extended right) {
    return floating_point_detail::Checked(left, right, left * right);
}

inline Extended Divide(Extended dividend, Extended divisor) {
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
    return floating_point_detail::Checked(dividend, divisor, dividend / divisor);
}

inline double StoreDouble(Extended value) {
    const double stored = static_cast<double>(value);
    if (std::isinf(stored) && std::isfinite(value)) {
        throw EOverflow();
    }
    return stored;
}
