#include "paramfile/ParameterFile.h"

#include <charconv>
#include <cstdint>
#include <streambuf>
#include <string>

namespace {

using Traits = std::streambuf::traits_type;

// A double or a halfway point between two doubles has at most 767 significant decimal digits, so
// the first 800 digits and one sticky digit standing for all non-zero digits dropped after them
// round exactly as the whole number does.
constexpr std::size_t kKeptDigits = 800;

// Beyond these powers of ten any significand of at most 801 digits overflows or underflows, so
// clamping an exponent to them never changes the result.
constexpr std::int64_t kExponentLimit = 100000;

// The next character with every CR dropped, or eof; it stays in the input.
int Peek(std::streambuf& input) {
    int character = input.sgetc();
    while (character == '\r') {
        input.sbumpc();
        character = input.sgetc();
    }
    return character;
}

bool IsDigit(int character) {
    return character >= '0' && character <= '9';
}

bool IsWhiteSpace(int character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\v' ||
           character == '\f';
}

// The digits of a number of any length, as a bounded significand times a power of ten.
class Significand {
public:
    void AddIntegerDigit(char digit) {
        if (digits_.size() < kKeptDigits) {
            if (!digits_.empty() || digit != '0') {
                digits_ += digit;
            }
        } else {
            Drop(digit);
            ++powerOfTen_;
        }
    }

    void AddFractionDigit(char digit) {
        if (digits_.size() < kKeptDigits) {
            if (!digits_.empty() || digit != '0') {
                digits_ += digit;
            }
            --powerOfTen_;
        } else {
            Drop(digit);
        }
    }

    // The magnitude of digits × 10^(powerOfTen + exponent); nothing when it overflows.
    std::optional<double> Magnitude(std::int64_t exponent) const {
        if (digits_.empty()) {
            return 0.0;
        }
        std::string text = digits_;
        std::int64_t power = powerOfTen_ + exponent;
        if (droppedNonZero_) {
            text += '1';
            --power;
        }
        const std::int64_t leadingPower = power + static_cast<std::int64_t>(text.size()) - 1;
        if (power > kExponentLimit) {
            power = kExponentLimit;
        } else if (power < -kExponentLimit) {
            power = -kExponentLimit;
        }
        text += 'e';
        text += std::to_string(power);
        double value = 0.0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec == std::errc::result_out_of_range) {
            if (leadingPower > 0) {
                return std::nullopt;
            }
            return 0.0;
        }
        return value;
    }

private:
    void Drop(char digit) { droppedNonZero_ = droppedNonZero_ || digit != '0'; }

    std::string digits_; // without leading zeros
    std::int64_t powerOfTen_ = 0;
    bool droppedNonZero_ = false;
};

// The digits of an exponent; its value stops growing where it overflows or underflows anyway.
std::int64_t ReadExponentDigits(std::streambuf& input) {
    std::int64_t exponent = 0;
    for (int character = Peek(input); IsDigit(character); character = Peek(input)) {
        if (exponent < kExponentLimit * 1000) {
            exponent = exponent * 10 + (character - '0');
        }
        input.sbumpc();
    }
    return exponent;
}

} // namespace

std::optional<double> ReadParameterNumber(std::istream& input) {
    std::streambuf& characters = *input.rdbuf();
    int character = Peek(characters);
    while (IsWhiteSpace(character)) {
        characters.sbumpc();
        character = Peek(characters);
    }

    bool negative = false;
    if (character == '+' || character == '-') {
        negative = character == '-';
        characters.sbumpc();
        character = Peek(characters);
    }

    Significand significand;
    bool anyDigit = false;
    for (; IsDigit(character); character = Peek(characters)) {
        significand.AddIntegerDigit(static_cast<char>(character));
        anyDigit = true;
        characters.sbumpc();
    }
    if (character == '.') {
        characters.sbumpc();
        for (character = Peek(characters); IsDigit(character); character = Peek(characters)) {
            significand.AddFractionDigit(static_cast<char>(character));
            anyDigit = true;
            characters.sbumpc();
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }

    std::int64_t exponent = 0;
    if (character == 'e' || character == 'E') {
        characters.sbumpc();
        character = Peek(characters);
        bool negativeExponent = false;
        if (character == '+' || character == '-') {
            negativeExponent = character == '-';
            characters.sbumpc();
            character = Peek(characters);
        }
        if (!IsDigit(character)) {
            return std::nullopt;
        }
        exponent = ReadExponentDigits(characters);
        if (negativeExponent) {
            exponent = -exponent;
        }
    }

    const std::optional<double> magnitude = significand.Magnitude(exponent);
    if (!magnitude) {
        return std::nullopt;
    }
    return negative ? -*magnitude : *magnitude;
}

void ReadParameterFile(std::istream& input, CalculationState& state) {
    for (double* value : {&state.DonorDensity, &state.Permittivity, &state.DiffusionPotential,
                          &state.DensityExponent, &state.ElectrodeArea}) {
        const std::optional<double> number = ReadParameterNumber(input);
        if (!number) {
            return;
        }
        *value = *number;
    }
}
