// The parameter-file reader on any bytes: it must not crash, must agree with a plain reading of
// the same rules over the whole text (values, which readings fail, which values stay), must not
// touch any other member of the state, and must not read past the character that ends its last
// reading. The input reaches the reader in small chunks, so a number may straddle them.

#include "calculation/CalculationState.h"
#include "fuzz/FuzzSupport.h"
#include "paramfile/ParameterFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <istream>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>

namespace {

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

bool IsWhiteSpace(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\v' ||
           character == '\f';
}

// The reading rules over the whole text at once: the five readings and where the last one ended.
struct ReferenceFile {
    std::array<std::optional<double>, 5> values; // nothing from the first failed reading on
    std::size_t stopIndex = 0; // the raw index of the character that ended the last reading
};

class ReferenceReader {
public:
    explicit ReferenceReader(std::string_view bytes) : data(bytes) {}

    ReferenceFile ReadAll() {
        ReferenceFile file;
        for (auto& value : file.values) {
            value = ReadNumber();
            file.stopIndex = position;
            if (!value) {
                break;
            }
        }
        return file;
    }

private:
    char Peek() {
        while (position < data.size() && data[position] == '\r') {
            ++position;
        }
        return position < data.size() ? data[position] : '\0';
    }
    bool AtEnd() {
        Peek();
        return position >= data.size();
    }

    std::optional<double> ReadNumber() {
        while (!AtEnd() && IsWhiteSpace(Peek())) {
            ++position;
        }
        std::string text;
        if (!AtEnd() && (Peek() == '+' || Peek() == '-')) {
            text += Peek() == '-' ? "-" : "";
            ++position;
        }
        std::string digits;
        while (!AtEnd() && IsDigit(Peek())) {
            digits += data[position++];
        }
        std::string fraction;
        if (!AtEnd() && Peek() == '.') {
            ++position;
            while (!AtEnd() && IsDigit(Peek())) {
                fraction += data[position++];
            }
        }
        if (digits.empty() && fraction.empty()) {
            return std::nullopt;
        }
        long exponent = 0;
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            ++position;
            bool negativeExponent = false;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-')) {
                negativeExponent = Peek() == '-';
                ++position;
            }
            if (AtEnd() || !IsDigit(Peek())) {
                return std::nullopt;
            }
            while (!AtEnd() && IsDigit(Peek())) {
                exponent = std::min(exponent * 10 + (data[position++] - '0'), 10'000'000L);
            }
            exponent = negativeExponent ? -exponent : exponent;
        }
        text += (digits.empty() ? "0" : digits) + "." + (fraction.empty() ? "0" : fraction) + "e" +
                std::to_string(exponent);
        double value = 0.0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec == std::errc::result_out_of_range) {
            const auto lead = digits.find_first_not_of('0');
            const long leadingPower =
                lead != std::string::npos
                    ? static_cast<long>(digits.size() - 1 - lead) + exponent
                    : -static_cast<long>(fraction.find_first_not_of('0') + 1) + exponent;
            if (leadingPower >= 0) {
                return std::nullopt;
            }
            return text.front() == '-' ? -0.0 : 0.0;
        }
        return value;
    }

    std::string_view data;
    std::size_t position = 0;
};

// Hands the data out a few bytes at a time and tells how far the reader has taken it.
class ChunkedInput : public std::streambuf {
public:
    ChunkedInput(std::string_view bytes, std::size_t chunkSize) : data(bytes), chunk(chunkSize) {}

    std::size_t Consumed() const { return delivered - static_cast<std::size_t>(egptr() - gptr()); }

protected:
    int_type underflow() override {
        if (delivered >= data.size()) {
            return traits_type::eof();
        }
        const std::size_t length = std::min(chunk, data.size() - delivered);
        std::memcpy(buffer.data(), data.data() + delivered, length);
        delivered += length;
        setg(buffer.data(), buffer.data(), buffer.data() + length);
        return traits_type::to_int_type(buffer[0]);
    }

private:
    std::string_view data;
    std::size_t chunk;
    std::size_t delivered = 0;
    std::array<char, 16> buffer{};
};

std::string Describe(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

bool SameBits(double first, double second) {
    return std::bit_cast<std::uint64_t>(first) == std::bit_cast<std::uint64_t>(second);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr double CalculationState::*kInputs[] = {
        &CalculationState::DonorDensity, &CalculationState::Permittivity,
        &CalculationState::DiffusionPotential, &CalculationState::DensityExponent,
        &CalculationState::ElectrodeArea};

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ReferenceFile expected = ReferenceReader(bytes).ReadAll();

    // Values no file holds, so that a value the reader should keep is seen to be kept.
    CalculationState state;
    for (std::size_t index = 0; index < 5; ++index) {
        state.*kInputs[index] = -1234.5 - static_cast<double>(index);
    }
    state.CvCoefficient = 7.0;
    state.BiasVoltage = 9.0;
    const CalculationState before = state;

    ChunkedInput chunks(bytes, 1 + size % 16);
    std::istream input(&chunks);
    const int valuesRead = ReadParameterFile(input, state);

    int valuesExpected = 0;
    while (valuesExpected < 5 && expected.values[static_cast<std::size_t>(valuesExpected)]) {
        ++valuesExpected;
    }
    if (valuesRead != valuesExpected) {
        Mismatch("the count of values read differs from the reading rules", bytes,
                 std::to_string(valuesRead), std::to_string(valuesExpected));
    }
    CalculationState others = state;
    for (std::size_t index = 0; index < 5; ++index) {
        const double wanted = expected.values[index].value_or(before.*kInputs[index]);
        if (!SameBits(state.*kInputs[index], wanted)) {
            Mismatch("value " + std::to_string(index + 1) + " differs from the reading rules",
                     bytes, Describe(state.*kInputs[index]), Describe(wanted));
        }
        others.*kInputs[index] = before.*kInputs[index];
    }
    if (std::memcmp(&others, &before, sizeof others) != 0) {
        Mismatch("a member other than the five input values changed", bytes, "changed",
                 "unchanged");
    }
    if (chunks.Consumed() > expected.stopIndex + 1) {
        Mismatch("read past the character that ends the last reading", bytes,
                 std::to_string(chunks.Consumed()), std::to_string(expected.stopIndex + 1));
    }
    return 0;
}
