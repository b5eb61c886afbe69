#include "AppliedParameters.h"

#include <charconv>
#include <string_view>

namespace {

constexpr int kSignificantDigits = 6;

std::string WithSeparator(std::string_view text, const NumberSettings& settings) {
    std::string result;
    for (const char character : text) {
        if (character == '.') {
            result += settings.decimalSeparator;
        } else {
            result += character;
        }
    }
    return result;
}

std::string_view WithoutTrailingZeros(std::string_view mantissa) {
    if (mantissa.find('.') == std::string_view::npos) {
        return mantissa;
    }
    mantissa.remove_suffix(mantissa.size() - mantissa.find_last_not_of('0') - 1);
    if (mantissa.ends_with('.')) {
        mantissa.remove_suffix(1);
    }
    return mantissa;
}

} // namespace

AppliedParameterTexts AppliedParameterTextsFor(const JunctionValues& values,
                                               const NumberSettings& settings) {
    // to_chars rounds correctly and renormalises, so 9.9999996e15 becomes 1.00000e+16.
    char buffer[64];
    const auto density = std::to_chars(buffer, buffer + sizeof buffer, values.donorDensity,
                                       std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view scientific(buffer, density.ptr);
    const std::size_t exponentMark = scientific.find('e');
    int exponent = 0;
    std::string_view exponentText = scientific.substr(exponentMark + 1);
    if (exponentText.starts_with('+')) {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    char potentialBuffer[64];
    const auto potential =
        std::to_chars(potentialBuffer, potentialBuffer + sizeof potentialBuffer,
                      values.diffusionPotential, std::chars_format::general, kSignificantDigits);

    return {WithSeparator(WithoutTrailingZeros(scientific.substr(0, exponentMark)), settings),
            std::to_string(exponent),
            WithSeparator(std::string_view(potentialBuffer, potential.ptr), settings)};
}
