#include "paramfile/ParameterFile.h"

#include "platform/DecimalTexts.h"

namespace {

constexpr int kSignificantDigits = 6;

} // namespace

std::string ParameterNumberText(double value) {
    return GeneralText(value, kSignificantDigits);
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
