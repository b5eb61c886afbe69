// TextToNumber on any bytes, with the decimal separator chosen by the first byte: every text it
// accepts must give exactly what std::from_chars gives for the same number in normalised form,
// every text it rejects must break the field rules, and each failure must carry its message.

#include "fuzz/FuzzSupport.h"
#include "platform/Exceptions.h"
#include "platform/TextToNumber.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

// The field rules read again, plainly: the number in the form "digits.digitse±exponent".
struct ReferenceNumber {
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
    bool negativeExponent = false;
    int exponent = 0;
};

std::optional<ReferenceNumber> ReadField(std::string_view text, std::string_view separator) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    ReferenceNumber number;
    std::size_t position = 0;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        number.negative = text[position] == '-';
        ++position;
    }
    while (position < text.size() && IsDigit(text[position])) {
        number.integerDigits += text[position++];
    }
    bool hasSeparator = false;
    if (text.substr(position).starts_with(separator)) {
        hasSeparator = true;
        position += separator.size();
        while (position < text.size() && IsDigit(text[position])) {
            number.fractionDigits += text[position++];
        }
    }
    if (number.integerDigits.empty() && number.fractionDigits.empty() && !hasSeparator) {
        return std::nullopt;
    }
    if (position < text.size() && (text[position] == 'E' || text[position] == 'e')) {
        ++position;
        if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
            number.negativeExponent = text[position] == '-';
            ++position;
        }
        const std::size_t firstExponentDigit = position;
        while (position < text.size() && IsDigit(text[position]) && number.exponent < 500) {
            number.exponent = number.exponent * 10 + (text[position++] - '0');
        }
        if (position == firstExponentDigit) {
            return std::nullopt;
        }
    }
    if (position != text.size()) {
        return std::nullopt;
    }
    return number;
}

// The power of ten of the first significant digit, or nothing for a zero.
std::optional<long> LeadingExponent(const ReferenceNumber& number) {
    const long exponent = number.negativeExponent ? -number.exponent : number.exponent;
    const auto integerLead = number.integerDigits.find_first_not_of('0');
    if (integerLead != std::string::npos) {
        return static_cast<long>(number.integerDigits.size() - 1 - integerLead) + exponent;
    }
    const auto fractionLead = number.fractionDigits.find_first_not_of('0');
    if (fractionLead != std::string::npos) {
        return -static_cast<long>(fractionLead + 1) + exponent;
    }
    return std::nullopt;
}

struct Expected {
    bool overflow = false;
    double value = 0.0;
};

Expected Convert(const ReferenceNumber& number) {
    const std::string normalised =
        (number.negative ? "-" : "") + (number.integerDigits.empty() ? "0" : number.integerDigits) +
        "." + (number.fractionDigits.empty() ? "0" : number.fractionDigits) +
        (number.negativeExponent ? "e-" : "e") + std::to_string(number.exponent);
    double value = 0.0;
    const auto result =
        std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars says out of range both ways: the magnitude tells which.
        if (LeadingExponent(number).value_or(-1) >= 0) {
            return {true, 0.0};
        }
        return {false, number.negative ? -0.0 : 0.0};
    }
    return {false, value};
}

std::string Bits(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end) + " bits " +
           std::to_string(std::bit_cast<std::uint64_t>(value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const NumberSettings settings = SettingsFromSeedByte(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto reference = ReadField(text, settings.decimalSeparator);
    const std::optional<Expected> expected =
        reference ? std::optional<Expected>(Convert(*reference)) : std::nullopt;
    try {
        const double value = TextToNumber(text, settings);
        if (!expected) {
            Mismatch("accepted a text the rules reject", text, Bits(value), "EConvertError");
        }
        if (expected->overflow) {
            Mismatch("accepted a text beyond the double range", text, Bits(value), "EOverflow");
        }
        if (std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(expected->value)) {
            Mismatch("value differs from std::from_chars", text, Bits(value),
                     Bits(expected->value));
        }
    } catch (const EConvertError& error) {
        if (expected) {
            Mismatch("rejected a text the rules accept", text, error.what(),
                     expected->overflow ? "EOverflow" : Bits(expected->value));
        }
        if (error.Message() != EConvertError(text).Message()) {
            Mismatch("EConvertError without the whole text", text, error.what(),
                     EConvertError(text).what());
        }
    } catch (const EOverflow& error) {
        if (!expected || !expected->overflow) {
            Mismatch("overflow for a text that is not beyond the range", text, error.what(),
                     expected ? Bits(expected->value) : "EConvertError");
        }
    }
    return 0;
}
