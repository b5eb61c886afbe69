#include "paramfile/ParameterFile.h"

#include <array>
#include <charconv>

std::string ParameterNumberText(double value) {
    // "-1.23457e-300" needs 13 characters; the buffer leaves room for any finite double.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 6);
    return std::string(buffer.data(), result.ptr);
}

std::string ParameterFileText(const CalculationState& state) {
    std::string text;
    for (const double value : {state.DonorDensity, state.Permittivity, state.DiffusionPotential,
                               state.DensityExponent, state.ElectrodeArea}) {
        text += ParameterNumberText(value);
        text += "\r\n";
    }
    return text;
}
