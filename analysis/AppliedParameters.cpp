#include "analysis/AppliedParameters.h"

#include "platform/DecimalTexts.h"

namespace {

constexpr int kSignificantDigits = 6;

std::string Shortest(double value, const NumberSettings& settings) {
    std::string text = ShortestText(value);
    for (char& character : text) {
        character = character == 'e' ? 'E' : character;
    }
    return WithDecimalSeparator(text, settings);
}

} // namespace

AppliedParameterTexts AppliedParameterTextsFor(const JunctionValues& values,
                                               const NumberSettings& settings) {
    // The rounding carries into the power, so 9.9999996e15 becomes 1.00000 and 16.
    const auto [mantissa, exponent] = ScientificParts(values.donorDensity, kSignificantDigits);
    return {
        WithDecimalSeparator(WithoutTrailingZeros(mantissa), settings), std::to_string(exponent),
        WithDecimalSeparator(GeneralText(values.diffusionPotential, kSignificantDigits), settings)};
}

AppliedConstantTexts AppliedConstantTextsFor(const DeviceConstants& constants,
                                             const NumberSettings& settings) {
    return {Shortest(constants.relativePermittivity, settings),
            Shortest(constants.areaMm2, settings)};
}
