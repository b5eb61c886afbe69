// NumberToText on any double bit pattern: the text has the general format's shape (fixed notation
// for a rounded magnitude from 0.0001 to below 10^15, else one digit, "E" and the exponent), at
// most 15 significant digits, and reads back within half a unit of its 15th digit (plus the
// rounding of the 18-digit form it is judged on). TextToNumber reads it back to the same double.

#include "fuzz/FuzzSupport.h"
#include "fuzz/NumberTextShape.h"
#include "platform/Exceptions.h"
#include "platform/NumberToText.h"
#include "platform/TextToNumber.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

namespace {

std::string Describe(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

void CheckShape(double value, const std::string& text, const NumberTextShape& shape) {
    const std::string input = Describe(value);
    if (value == 0.0) {
        // Negative zero may keep its sign; nothing else is written for a zero.
        if (text != "0" && !(text == "-0" && std::signbit(value))) {
            Mismatch("zero", input, text, "0");
        }
        return;
    }
    if (shape.negative != std::signbit(value)) {
        Mismatch("sign differs", input, text, "the value's sign");
    }
    const auto exponent = TextExponent(shape);
    if (!exponent) {
        Mismatch("zero text for a non-zero value", input, text, "a non-zero text");
    }
    const std::string digits = shape.integerDigits + shape.fractionDigits;
    const std::string significant = digits.substr(digits.find_first_not_of('0'));
    if (significant.size() > 15) {
        Mismatch("more than 15 significant digits", input, text, "at most 15");
    }
    if (!HasNoTrailingZero(shape.fractionDigits)) {
        Mismatch("trailing zero in the fraction", input, text, "none");
    }
    const bool fixed = *exponent >= -4 && *exponent < 15;
    if (fixed == shape.hasExponent) {
        Mismatch("wrong notation for the magnitude", input, text,
                 fixed ? "fixed notation" : "scientific notation");
    }
    if (shape.hasExponent) {
        if (shape.integerDigits.size() != 1 || shape.exponentSign == '+' ||
            shape.exponentDigits.front() == '0') {
            Mismatch("scientific form not d.dddE-x", input, text, "one digit, no '+', no 0");
        }
    } else if (shape.integerDigits.size() > 1 && shape.integerDigits.front() == '0') {
        Mismatch("leading zero", input, text, "none");
    }
}

void CheckPrecision(double value, const std::string& text, const NumberTextShape& shape) {
    if (value == 0.0) {
        return;
    }
    const long double exact = value;
    const long double unit = std::pow(10.0L, ValueExponent(value));
    const long double error = std::fabs(ReadBack(shape) - exact);
    if (error > (0.5e-14L + 0.6e-17L) * unit) {
        Mismatch("not within half a unit of the 15th digit", Describe(value), text,
                 "the value rounded to 15 digits");
    }
}

void CheckReadsBack(double value, const std::string& text, const NumberTextShape& shape,
                    const NumberSettings& settings) {
    std::string ascii = (shape.negative ? "-" : "") + shape.integerDigits + "." +
                        (shape.fractionDigits.empty() ? "0" : shape.fractionDigits);
    if (shape.hasExponent) {
        ascii += (shape.exponentSign == '-' ? "e-" : "e") + shape.exponentDigits;
    }
    double expected = 0.0;
    // Rounded to 15 digits, a value near the largest double lies beyond it: such a text must
    // read back as an overflow.
    const bool beyondRange =
        std::from_chars(ascii.data(), ascii.data() + ascii.size(), expected).ec ==
        std::errc::result_out_of_range;
    try {
        const double readBack = TextToNumber(text, settings);
        if (beyondRange ||
            std::bit_cast<std::uint64_t>(readBack) != std::bit_cast<std::uint64_t>(expected)) {
            Mismatch("TextToNumber reads the text to another double", Describe(value), text,
                     beyondRange ? "EOverflow" : Describe(expected));
        }
    } catch (const EOverflow&) {
        if (!beyondRange) {
            Mismatch("TextToNumber overflows on the text", Describe(value), text,
                     Describe(expected));
        }
    } catch (const Exception& error) {
        Mismatch("TextToNumber rejects the text", Describe(value), error.what(),
                 Describe(expected));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const double value = DoubleFromBytes(data, size);
    const NumberSettings settings = SettingsFromSelector(size > 8 ? data[8] : 0);
    const std::string text = NumberToText(value, settings);
    if (std::isnan(value)) {
        if (text != "NAN") {
            Mismatch("not-a-number", "NaN", text, "NAN");
        }
        return 0;
    }
    if (std::isinf(value)) {
        if (text != (value > 0 ? "INF" : "-INF")) {
            Mismatch("infinity", Describe(value), text, value > 0 ? "INF" : "-INF");
        }
        return 0;
    }
    const auto shape = ParseNumberText(text, settings.decimalSeparator, "");
    if (!shape) {
        Mismatch("not a general-format number text", Describe(value), text, "-d.ddE-x");
    }
    CheckShape(value, text, *shape);
    CheckPrecision(value, text, *shape);
    CheckReadsBack(value, text, *shape, settings);
    return 0;
}
