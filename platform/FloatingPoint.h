#pragma once

// The floating-point rules of the calculation: intermediates in extended precision, rounded to
// double where a value is stored; division by zero, overflow and invalid operations raise
// EZeroDivide, EOverflow and EInvalidOp; underflow and inexact results pass. The power and
// square-root routines do not raise: they report through a MathErrorReporter and go on.
//
// (The calculation helper fills in this header: Extended, the checked operations, StoreDouble,
// Power, SquareRoot.)

#include <string>
#include <string_view>

// Receives the math library's error reports; the window shows each one as a modal box.
class MathErrorReporter {
public:
    virtual ~MathErrorReporter() = default;
    virtual void Report(const std::string& message) = 0;
};

// "%s: %s error" filled with the routine's name and the kind: "sqrt: DOMAIN error".
std::string MathErrorText(std::string_view routine, std::string_view kind);
