#include "platform/Exceptions.h"
#include "platform/FormatNumber.h"
#include "platform/NumberToText.h"
#include "platform/TextToNumber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace {

constexpr int kSamples = 100'000;

// Doubles from every part of the range: half from raw bit patterns (mostly huge or tiny), half with
// the magnitudes that the window shows (1e-6 to 1e17).
class RandomDoubles {
public:
    double Next() {
        if (engine() % 2 == 0) {
            double value;
            do {
                value = std::bit_cast<double>(engine());
            } while (!std::isfinite(value));
            return value;
        }
        const double mantissa = 1 + static_cast<double>(engine() >> 11) * 0x1p-53 * 9;
        const int exponent = static_cast<int>(engine() % 24) - 6;
        const double value = mantissa * std::pow(10.0, exponent);
        return engine() % 2 == 0 ? value : -value;
    }

private:
    std::mt19937_64 engine{20240917};
};

// The C library's reader, independent of ours, on the text with "." for the separator.
double ReferenceRead(std::string text, const std::string& decimalSeparator) {
    if (const auto at = text.find(decimalSeparator); at != std::string::npos) {
        text.replace(at, decimalSeparator.size(), ".");
    }
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    EXPECT_EQ(text.c_str() + text.size(), end) << "not a whole number text: " << text;
    return errno == ERANGE && std::isinf(value) ? HUGE_VAL : value;
}

int SignificantDigits(const std::string& text) {
    const auto mantissaEnd = std::min(text.find('E'), text.size());
    const auto first = text.find_first_of("123456789");
    if (first >= mantissaEnd) {
        return 0;
    }
    const auto last = text.find_last_of("123456789", mantissaEnd - 1);
    return static_cast<int>(std::count_if(text.begin() + first, text.begin() + last + 1,
                                          [](char c) { return c >= '0' && c <= '9'; }));
}

double Ulp(double value) {
    return std::nextafter(std::fabs(value), HUGE_VAL) - std::fabs(value);
}

// NumberToText then TextToNumber: the whole text is read back, to the double nearest to the value
// rounded to 15 significant digits, which writes the same text again.
TEST(RoundTrip, NumberToTextThenTextToNumber) {
    const NumberSettings settings;
    RandomDoubles randomDoubles;
    for (int sample = 0; sample < kSamples; ++sample) {
        const double value = randomDoubles.Next();
        const std::string text = NumberToText(value, settings);
        SCOPED_TRACE(text);
        ASSERT_LE(SignificantDigits(text), 15);
        const double reference = ReferenceRead(text, settings.decimalSeparator);
        if (std::isinf(reference)) {
            // Only the 15-digit forms of values next to the largest double lie beyond it.
            ASSERT_GT(std::fabs(value), 1.7976931348623e308);
            ASSERT_THROW(TextToNumber(text, settings), EOverflow);
            continue;
        }
        const double readBack = TextToNumber(text, settings);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(reference), std::bit_cast<std::uint64_t>(readBack));
        const double unitOfFifteenthDigit =
            std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 14);
        ASSERT_LE(std::fabs(readBack - value), 0.5001 * unitOfFifteenthDigit + Ulp(readBack));
        ASSERT_EQ(text, NumberToText(readBack, settings));
    }
}

// FormatNumber "###0.0000" then TextToNumber, under a comma-decimal setting: what Open writes into
// a field, a command button reads back as the value rounded to four decimals.
TEST(RoundTrip, FieldFormatThenTextToNumber) {
    const NumberSettings settings{",", "."};
    RandomDoubles randomDoubles;
    int checked = 0;
    while (checked < kSamples) {
        const double value = randomDoubles.Next();
        if (std::fabs(value) >= 1e17) {
            continue;
        }
        ++checked;
        const std::string text = FormatNumber("###0.0000", value, settings);
        SCOPED_TRACE(text);
        const double readBack = TextToNumber(text, settings);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(ReferenceRead(text, settings.decimalSeparator)),
                  std::bit_cast<std::uint64_t>(readBack));
        ASSERT_LE(std::fabs(readBack - value), 0.0000500001 + 2 * Ulp(value));
        ASSERT_EQ(text, FormatNumber("###0.0000", readBack, settings));
    }
}

} // namespace
