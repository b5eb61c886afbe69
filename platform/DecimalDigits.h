#pragma once

#include <cstddef>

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
// RoundToDigits, as texts in room that the caller gives, ready to be copied out or laid out in
// place. Most values take one short std::to_chars: three digits past the rounding place decide the
// rounding whenever they are not within one of 500, since the first 18 digits differ from the
// exact value by at most half a unit of the 18th, and the three digits by half a unit of the
// last. The others, and values whose rounding place lies beyond the 15th digit, go through the
// 18 digits.

// The magnitude of a finite value rounded to `count` significant digits (1 or more), as
// std::to_chars writes scientific notation up to its "e": the first digit, then "." and the
// further digits if any, without trailing zeros; "0" for zero. Written at `out`, within
// kSignificandRoom characters; the power of ten of the first digit beside it.
//   84.03361344537815, 4  -> "8.403", 1
//   -9.99951, 4           -> "1", 1
//   0.12, 4               -> "1.2", -1
//   0, 4                  -> "0", 0
struct RoundedSignificand {
    char* begin;
    char* end;
    int exponent;
};
constexpr std::size_t kSignificandRoom = 32;
RoundedSignificand SignificantDigits(double value, int count, char* out);

// The magnitude of a finite value below 1E18 rounded to `decimals` places (0 or more), as
// std::to_chars writes fixed notation with that precision: the integer digits, at least one, then
// "." and exactly `decimals` digits, if any. Written from room + 1 on, or from room on when the
// rounding carries into a new digit; the text stays within FixedRoom(decimals) characters of room.
//   0.03125, 4    -> "0.0313"       (halfway: away from 0)
//   2.00005, 4    -> "2.0000"       (2.0000499999999998…)
//   9999.99996, 4 -> "10000.0000"
//   0.00004, 4    -> "0.0000"
//   16, 0         -> "16"
struct RoundedFixed {
    char* begin;
    char* point; // the end of the integer digits; the decimals, if any, follow its "."
    char* end;
};
constexpr std::size_t FixedRoom(int decimals) {
    // A carry, 19 integer digits, ".", the decimals and the three deciding digits.
    return static_cast<std::size_t>(decimals) + 24;
}
RoundedFixed DecimalPlaces(double value, int decimals, char* room);
