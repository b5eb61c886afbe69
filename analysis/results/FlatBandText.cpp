#include "analysis/results/FlatBandText.h"

#include "analysis/fit/FlatBand.h"
#include "analysis/results/ValueTexts.h"
#include "platform/NumberToText.h"

std::vector<std::string> FlatBandLines(const CurveResult& row, std::string_view reference,
                                       std::optional<double> ph, const NumberSettings& settings) {
    if (!row.flatbandPotential || !row.polarity) {
        return {};
    }
    const auto potential = [&](double value) {
        return "E_fb = " + ValueWithErrorText(value, row.diffusionPotentialError, settings) + " V";
    };
    const double temperature = row.temperatureK ? *row.temperatureK : kRoomTemperature;
    const std::string against =
        reference.empty() ? " (参照電極は指定されていません)" : " vs " + ReferenceText(reference);
    std::vector<std::string> lines{potential(*row.flatbandPotential) + against + " (V₀ " +
                                   (*row.polarity == Polarity::N ? "−" : "+") +
                                   " kT/q、T = " + NumberToText(temperature, settings) + " K)"};
    const std::optional<ReferenceElectrode> known = ReferenceNamed(reference);
    if (known && known->reversible) {
        return lines;
    }
    if (row.flatbandRhe) {
        lines.push_back(potential(*row.flatbandRhe) + " vs RHE (pH " +
                        NumberToText(ph.value_or(0.0), settings) + ")");
    } else if (reference.empty()) {
        lines.push_back(ph ? "RHE 基準の E_fb には参照電極を指定してください"
                           : "RHE 基準の E_fb には参照電極と pH を指定してください");
    } else if (!known) {
        lines.push_back("参照電極「" + std::string(reference) +
                        "」の電位が分からないため、RHE 基準の E_fb を求めません");
    } else if (!ph) {
        lines.push_back("RHE 基準の E_fb には pH を入力してください");
    }
    return lines;
}
