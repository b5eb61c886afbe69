#include "analysis/MainWindowJunction.h"

#include "analysis/fit/FitError.h"
#include "analysis/results/ValueTexts.h"
#include "platform/DecimalTexts.h"
#include "platform/TextToNumber.h"

#include <cmath>
#include <utility>

namespace {

bool Positive(double value) {
    return value > 0.0 && std::isfinite(value);
}

} // namespace

double DonorDensityOf(double mantissa, double exponent) {
    return mantissa * std::pow(10.0, exponent);
}

double MainWindowDensity(const ParameterTexts& texts, const NumberSettings& settings) {
    const double mantissa = TextToNumber(texts.donorDensity, settings);
    return DonorDensityOf(mantissa, TextToNumber(texts.densityExponent, settings));
}

MainWindowJunction ModelOfMainWindow(const ParameterTexts& texts, const NumberSettings& settings,
                                     VoltageRange range) {
    const double mantissa = TextToNumber(texts.donorDensity, settings);
    const double permittivity = TextToNumber(texts.permittivity, settings);
    const double potential = TextToNumber(texts.diffusionPotential, settings);
    const double exponent = TextToNumber(texts.densityExponent, settings);
    const double area = TextToNumber(texts.electrodeArea, settings);
    return ModelOf({DonorDensityOf(mantissa, exponent), potential}, {permittivity, area}, range);
}

MainWindowJunction ModelOf(const JunctionValues& values, const DeviceConstants& constants,
                           VoltageRange range) {
    MainWindowJunction model;
    model.values = values;
    model.constants = constants;
    if (!Positive(values.donorDensity) || !Positive(constants.relativePermittivity) ||
        !Positive(constants.areaMm2)) {
        throw EFitError("主画面のモデルには、N_D (N × 10^e)、ε、S が正の数でなければなりません");
    }
    if (range.low > range.high) {
        std::swap(range.low, range.high);
    }
    if (!(range.low < range.high)) {
        throw EFitError("モデルの範囲の下限と上限が同じです (" + GeneralText(range.low, 4) + " V)");
    }
    model.range = range;
    model.points = ModelCurve(model.values, model.constants, range.low, range.high, kModelPoints);
    if (model.points.empty()) {
        throw EFitError("範囲がすべて V_d = " + GeneralText(values.diffusionPotential, 4) +
                        " V 以上で、モデルの容量がありません");
    }
    return model;
}

std::string ModelSummary(const MainWindowJunction& model, const NumberSettings& settings) {
    const auto shown = [&settings](double value) {
        return WithDecimalSeparator(GeneralText(value, 6), settings);
    };
    return "主画面のモデル: N_D " + ValueWithErrorText(model.values.donorDensity, {}, settings) +
           " cm⁻³、ε_r " + shown(model.constants.relativePermittivity) + "、V_d " +
           shown(model.values.diffusionPotential) + " V、S " + shown(model.constants.areaMm2) +
           " mm²、" + shown(model.range.low) + " 〜 " + shown(model.range.high) + " V";
}
