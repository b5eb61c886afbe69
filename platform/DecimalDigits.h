#pragma once

// The decimal digits of a finite double, the common ground of the number formatters. The
// formatters round on the first 18 significant digits, not on the exact binary value, so a double
// just below a halfway case (0.03125 is exact, 1.0000000000000004999 is not) rounds as the
// platform's own formatting does.

// value = (negative ? -1 : 1) × 0.digits × 10^pointPosition; no leading zero; length 0 means zero.
struct DecimalDigits {
    static constexpr int kCapacity = 18;
    bool negative = false;
    char digits[kCapacity]; // only the first `length` are set
    int length = 0;
    int pointPosition = 0;

    bool IsZero() const { return length == 0; }
};

// The first 18 significant digits of a finite value, correctly rounded.
DecimalDigits First18Digits(double value);

// Keeps `count` leading digits (count may be 0 or below), rounding the dropped ones half away from
// zero; a carry out of the first digit gives "1" one place higher. Trailing zeros are dropped.
void RoundToDigits(DecimalDigits& number, int count);

// The rounded digits that the formatters write, the same as First18Digits followed by
// RoundToDigits (a zero result may have another pointPosition, which means nothing for zero):
//   SignificantDigits(value, count)  keeps `count` significant digits,
//   DecimalPlaces(value, decimals)   keeps the digits down to the `decimals`-th after the point.
// Most values take one short std::to_chars: three digits past the rounding place decide the
// rounding whenever they are not within one of 500, since the first 18 digits differ from the
// exact value by at most half a unit of the 18th, and the three digits by half a unit of the
// last. The others, and values whose rounding place lies beyond the 15th digit, go through the
// 18 digits.
//   SignificantDigits(84.03361344537815, 4)  -> 8403, pointPosition 2
//   SignificantDigits(-9.99951, 4)           -> 1, pointPosition 2, negative
//   DecimalPlaces(0.03125, 4)                -> 313, pointPosition -1    (halfway: away from 0)
//   DecimalPlaces(2.00005, 4)                -> 2, pointPosition 1       (2.0000499999999998…)
//   DecimalPlaces(0.00004, 4)                -> zero
DecimalDigits SignificantDigits(double value, int count);
DecimalDigits DecimalPlaces(double value, int decimals);

// Writes the digits at indices [from, from + count) of the number, '0' where it has none (before
// its first digit and after its last), and returns the end: for texts written in place.
inline char* PutDigits(char* out, const DecimalDigits& number, int from, int count) {
    const int end = from + count;
    int index = from;
    for (; index < end && index < 0; ++index) {
        *out++ = '0';
    }
    const int last = end < number.length ? end : number.length;
    for (; index < last; ++index) {
        *out++ = number.digits[index];
    }
    for (; index < end; ++index) {
        *out++ = '0';
    }
    return out;
}
