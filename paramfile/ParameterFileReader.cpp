#include "paramfile/ParameterFile.h"
#include "platform/DecimalSignificand.h"

#include <algorithm>
#include <cstdint>
#include <streambuf>

namespace {

// The exponent's value stops growing here: past it any text that fits in memory overflows or
// underflows anyway.
constexpr std::int64_t kExponentCap = 100'000'000'000'000'000;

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

// The digits of an exponent, as many as there are.
std::int64_t ReadExponentDigits(std::streambuf& input) {
    std::int64_t exponent = 0;
    for (int character = Peek(input); IsDigit(character); character = Peek(input)) {
        exponent = std::min(exponent * 10 + (character - '0'), kExponentCap);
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

    DecimalSignificand significand;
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

    return significand.ToDouble(exponent, negative);
}

int ReadParameterFile(std::istream& input, CalculationState& state) {
    int read = 0;
    for (double* value : {&state.DonorDensity, &state.Permittivity, &state.DiffusionPotential,
                          &state.DensityExponent, &state.ElectrodeArea}) {
        const std::optional<double> number = ReadParameterNumber(input);
        if (!number) {
            break;
        }
        *value = *number;
        ++read;
    }
    return read;
}
