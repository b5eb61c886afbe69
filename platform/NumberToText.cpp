#include "platform/NumberToText.h"

#include "platform/DecimalDigits.h"
#include "platform/TextRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kSignificantDigits = 15;

// Room before the digits for a sign and "0.000".
constexpr int kLead = 6;

} // namespace

// The digits of std::to_chars are laid out where they stand: the point moved, zeros put before or
// after them, the exponent after them.
std::string NumberToText(double value, const NumberSettings& settings) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    char room[kLead + kSignificandRoom];
    const RoundedSignificand number = SignificantDigits(value, kSignificantDigits, room + kLead);
    char* begin = number.begin;
    char* end = number.end;
    if (*begin == '0') {
        return "0";
    }
    // "d" or "d.ddd"
    const auto digits = static_cast<int>(end - begin == 1 ? 1 : end - begin - 1);
    const int exponent = number.exponent;
    char* point = nullptr;
    if (exponent >= 0 && exponent < kSignificantDigits) {
        // ddd000 or ddd.ddd: the digits after the point move one place left, up to its new place.
        const int moved = std::min(exponent, digits - 1);
        for (int index = 1; index <= moved; ++index) {
            begin[index] = begin[index + 1];
        }
        if (digits - 1 > exponent) {
            point = begin + exponent + 1;
            *point = '.';
        } else {
            end = std::fill_n(begin + digits, exponent + 1 - digits, '0');
        }
    } else if (exponent < 0 && exponent >= -4) {
        // 0.000ddd: the first digit over the point, "0." and zeros before.
        char* first = begin;
        if (digits > 1) {
            begin[1] = begin[0];
            ++first;
        }
        begin = first - (1 - exponent);
        begin[0] = '0';
        point = begin + 1;
        *point = '.';
        std::fill(point + 1, first, '0');
    } else {
        // d.dddE-n
        if (digits > 1) {
            point = begin + 1;
        }
        *end++ = 'E';
        if (exponent < 0) {
            *end++ = '-';
        }
        end = PutExponent(end, std::abs(exponent), 1);
    }
    if (std::signbit(value)) {
        *--begin = '-';
    }
    return WithSeparator(begin, point, end, settings.decimalSeparator);
}
