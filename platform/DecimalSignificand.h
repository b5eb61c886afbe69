#pragma once

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <system_error>

// The significant digits of a decimal number text of any length, and the double nearest to it.
// The two number readers (TextToNumber for the fields, the parameter file's reader) each keep
// their own grammar and hand the digits here in the order of the text.
//
// A double, or a halfway point between two doubles, has at most 767 significant digits, so the
// first 800 digits and one sticky digit standing for every non-zero digit dropped after them round
// exactly as the whole text does (std::from_chars rounds them). The memory stays bounded and the
// work linear for a text of any length.
//
// Integer digits, fraction digits (one at a time or as runs, alike), exponent, sign -> value
// (nothing: beyond the double range):
//   "11", "9", 0                          -> 11.9
//   "", "", 0, negative                   -> -0        no digit at all is zero
//   "000", "0012", 3                      -> 1.2       leading zeros only move the point
//   "5", "", -1                           -> 0.5
//   "17976931348623157", "", 292          -> 1.7976931348623157e308
//   "17976931348623159", "", 292          -> nothing   rounds beyond the largest double
//   "1", "", 309                          -> nothing
//   "1", "", 9223372036854775807          -> nothing   any int64 exponent is safe
//   "3", "", -324                         -> 4.9406564584124654e-324   the smallest subnormal
//   "2", "", -324                         -> 0         below half the smallest subnormal
//   "1", "", -400, negative               -> -0
//   "9007199254740993", 1000 × "0", 0     -> 9007199254740992   halfway: to even
//   "9007199254740993", 1000 × "0" "1", 0 -> 9007199254740994   the sticky digit decides
class DecimalSignificand {
public:
    // One digit at a time, for a reader that sees one character at a time.
    void AddIntegerDigit(char digit) {
        if (length == 0 && digit == '0') {
            return;
        }
        Keep(digit);
        ++pointPosition;
    }

    void AddFractionDigit(char digit) {
        if (length == 0 && digit == '0') {
            --pointPosition;
            return;
        }
        Keep(digit);
    }

    // The run of digits from `position` on, for a reader that holds the whole text; returns where
    // the run ends. Same result as one digit at a time, without a store for each digit.
    const char* AddIntegerDigits(const char* position, const char* end) {
        return AddDigits(position, end, false);
    }

    const char* AddFractionDigits(const char* position, const char* end) {
        return AddDigits(position, end, true);
    }

    // The double nearest to ±0.digits × 10^(pointPosition + exponent), or nothing when its
    // magnitude is beyond the double range; below the range it is 0 or a subnormal, with the sign.
    // Writes its scratch text into the room after the digits.
    std::optional<double> ToDouble(std::int64_t exponent, bool negative);

private:
    static constexpr std::size_t kKeptDigits = 800;

    // For value = 0.digits × 10^position: past the first the magnitude is at least 10^310, far
    // beyond the double range; below the second it is under 10^-325, less than half the smallest
    // subnormal. Deciding these early keeps huge exponents away from the conversion.
    static constexpr std::int64_t kOverflowPosition = 310;
    static constexpr std::int64_t kUnderflowPosition = -324;

    // Exponents are clamped here first: far beyond both limits above, and the sum with the
    // point's position cannot overflow for any text that fits in memory.
    static constexpr std::int64_t kExponentBound = std::int64_t{1} << 62;

    // Integers up to 2^53 and the powers 10^0 to 10^22 are exact doubles, so one multiplication
    // or division of the two rounds exactly as the whole conversion does (IEEE arithmetic in
    // double precision, which the static_assert in ToDouble makes sure of).
    static constexpr std::size_t kExactIntegerDigits = 16;
    static constexpr std::uint64_t kExactIntegerLimit = std::uint64_t{1} << 53;
    static constexpr std::int64_t kExactPowerLimit = 22;
    static constexpr double kExactPowers[kExactPowerLimit + 1] = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

    static bool IsDigit(char character) { return character >= '0' && character <= '9'; }

    void Keep(char digit) {
        if (length < kKeptDigits) {
            digits[length++] = digit;
            leading = leading * 10 + static_cast<std::uint64_t>(digit - '0');
        } else {
            droppedNonZero |= digit != '0';
        }
    }

    // The counts are kept in locals: a store into the digits could alias the members.
    const char* AddDigits(const char* position, const char* end, bool inFraction) {
        const char* runStart = position;
        if (length == 0) {
            while (position != end && *position == '0') {
                ++position;
            }
            if (inFraction) {
                pointPosition -= position - runStart;
            }
            runStart = position;
        }
        std::size_t kept = length;
        std::uint64_t value = leading;
        while (position != end && IsDigit(*position) && kept < kKeptDigits) {
            value = value * 10 + static_cast<std::uint64_t>(*position - '0');
            digits[kept++] = *position++;
        }
        length = kept;
        leading = value;
        bool dropped = droppedNonZero;
        while (position != end && IsDigit(*position)) {
            dropped |= *position++ != '0';
        }
        droppedNonZero = dropped;
        if (!inFraction) {
            pointPosition += position - runStart;
        }
        return position;
    }

    // Room for the kept digits, the sticky digit and "e" with the exponent.
    char digits[kKeptDigits + 32];
    std::size_t length = 0;
    // value = 0.digits × 10^pointPosition
    std::int64_t pointPosition = 0;
    // The kept digits as an integer, taken as they come, so that a short significand is not read
    // twice; meaningful up to 19 digits (it wraps around beyond them).
    std::uint64_t leading = 0;
    bool droppedNonZero = false;
};

// Inlined into each reader: called out of line, it made a field's conversion a tenth slower.
[[gnu::always_inline]] inline std::optional<double>
DecimalSignificand::ToDouble(std::int64_t exponent, bool negative) {
    const double zero = negative ? -0.0 : 0.0;
    if (length == 0) {
        return zero;
    }
    const std::int64_t position =
        pointPosition + std::clamp(exponent, -kExponentBound, kExponentBound);
    if (position > kOverflowPosition) {
        return std::nullopt;
    }
    if (position < kUnderflowPosition) {
        return zero;
    }
    static_assert(FLT_EVAL_METHOD == 0, "the short way needs double arithmetic in double");
    if (!droppedNonZero && length <= kExactIntegerDigits) {
        const std::int64_t shortPower = position - static_cast<std::int64_t>(length);
        if (shortPower >= -kExactPowerLimit && shortPower <= kExactPowerLimit) {
            if (leading <= kExactIntegerLimit) {
                const auto whole = static_cast<double>(leading);
                const double value = shortPower < 0 ? whole / kExactPowers[-shortPower]
                                                    : whole * kExactPowers[shortPower];
                return negative ? -value : value;
            }
        }
    }
    // "digits" "e" power: the digits read as an integer times a power of ten.
    char* end = digits + length;
    if (droppedNonZero) {
        *end++ = '1';
    }
    const std::int64_t power = position - (end - digits);
    *end++ = 'e';
    end = std::to_chars(end, std::end(digits), power).ptr;
    double value = 0;
    const auto result = std::from_chars(digits, end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range in either direction; the position tells which.
        if (position > 0) {
            return std::nullopt;
        }
        return zero;
    }
    if (std::isinf(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}
