#pragma once

// The decimal digits of a finite double, the common ground of the number formatters. The
// formatters round on the first 18 significant digits, not on the exact binary value, so a double
// just below a halfway case (0.03125 is exact, 1.0000000000000004999 is not) rounds as the
// platform's own formatting does.

// value = (negative ? -1 : 1) × 0.digits × 10^pointPosition; no leading zero; length 0 means zero.
struct DecimalDigits {
    static constexpr int kCapacity = 18;
    bool negative = false;
    char digits[kCapacity] = {};
    int length = 0;
    int pointPosition = 0;

    bool IsZero() const { return length == 0; }
};

// The first 18 significant digits of a finite value, correctly rounded.
DecimalDigits First18Digits(double value);

// Keeps `count` leading digits (count may be 0 or below), rounding the dropped ones half away from
// zero; a carry out of the first digit gives "1" one place higher. Trailing zeros are dropped.
void RoundToDigits(DecimalDigits& number, int count);
