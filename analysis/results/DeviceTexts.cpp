#include "analysis/results/DeviceTexts.h"

#include "analysis/results/ValueTexts.h"
#include "platform/NumberToText.h"

std::vector<DeviceLine> DeviceLines(const CurveResult& row, const NumberSettings& settings) {
    const CurveResult::Device& device = row.device;
    std::vector<DeviceLine> lines;
    const auto add = [&](const std::string& label, const std::optional<double>& value,
                         const std::optional<double>& error = std::nullopt) {
        if (value) {
            lines.push_back({label, ValueWithErrorText(*value, error, settings)});
        }
    };
    const std::string kelvin = device.temperatureUsedK
                                   ? ", " + NumberToText(*device.temperatureUsedK, settings) + " K"
                                   : std::string();
    add("φ_B (eV" + kelvin + ")", device.barrierEv, device.barrierErrorEv);
    add("W₀ (nm)", device.zeroBiasWidthNm, device.zeroBiasWidthErrorNm);
    add("E_max (V/cm)", device.maximumFieldVPerCm);
    if (device.biasV) {
        const std::string bias = NumberToText(*device.biasV, settings) + " V";
        add("N_CV at " + bias + " (cm⁻³)", device.densityAtBias);
        add("W at " + bias + " (nm)", device.widthAtBiasNm);
    }
    add("V_fd (V)", device.fullDepletionV, device.fullDepletionErrorV);
    add("d (µm)", device.thicknessUm);
    add("ρ (Ω·cm)", device.resistivityOhmCm);
    if (device.lossyPoints) {
        lines.push_back({"損失の大きい点", std::to_string(*device.lossyPoints)});
    }
    return lines;
}
