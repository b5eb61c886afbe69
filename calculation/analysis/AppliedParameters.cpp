/*
 * Turns a fit's N_D and V_d, and a device's ε_r and S, into texts for the main window's input
 * fields, with each "." replaced by the user's decimal separator.
 */
#include "calculation/analysis/AppliedParameters.h"

#include "calculation/analysis/DecimalTexts.h"

#include <charconv>
#include <string_view>

namespace {

// Used both for the N_D mantissa and for V_d.
constexpr int kSignificantDigits = 6;

// std::to_chars without a format gives the shortest text that reads back to the same double. Any
// exponent marker is then upper-cased to 'E' before the separator is swapped.
std::string Shortest(double value, const NumberSettings& settings) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    for (char& character : text) {
        character = character == 'e' ? 'E' : character;
    }
    return WithDecimalSeparator(text, settings);
}

} // namespace

AppliedParameterTexts AppliedParameterTextsFor(const JunctionValues& values,
                                               const NumberSettings& settings) {
    // to_chars rounds correctly and renormalises, so 9.9999996e15 becomes 1.00000e+16.
    const auto [mantissa, exponent] = ScientificParts(values.donorDensity, kSignificantDigits);

    // General format with six significant digits drops trailing zeros, like printf's %g: 0.7123456
    // becomes "0.712346" and 0.5 stays "0.5".
    char potentialBuffer[64];
    const auto potential =
        std::to_chars(potentialBuffer, potentialBuffer + sizeof potentialBuffer,
                      values.diffusionPotential, std::chars_format::general, kSignificantDigits);

    // For example, N_D = 1.2e16 splits into "1.20000" and 16. This gives the texts "1.2" and "16",
    // where the exponent is a plain integer with no separator.
    return {WithDecimalSeparator(WithoutTrailingZeros(mantissa), settings),
            std::to_string(exponent),
            WithDecimalSeparator(std::string_view(potentialBuffer, potential.ptr), settings)};
}

AppliedConstantTexts AppliedConstantTextsFor(const DeviceConstants& constants,
                                             const NumberSettings& settings) {
    return {Shortest(constants.relativePermittivity, settings),
            Shortest(constants.areaMm2, settings)};
}
