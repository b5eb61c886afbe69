#include "analysis/device/DeviceQuantities.h"

#include "analysis/device/DeviceError.h"

#include <cmath>

namespace {

std::optional<double> Finite(double value, const char* name, std::string& note) {
    if (std::isfinite(value)) {
        return value;
    }
    note = std::string(name) + " が数になりません (倍精度の範囲外)";
    return std::nullopt;
}

void AddBarrier(const MottSchottkyFit& fit, const DeviceInputs& inputs,
                DeviceQuantities& quantities) {
    const bool nType = inputs.polarity == Polarity::N;
    const std::optional<double>& states =
        nType ? inputs.material.conductionDensity300K : inputs.material.valenceDensity300K;
    if (!states) {
        quantities.notes.barrier =
            std::string(nType ? "N_c" : "N_v") + " (300 K) がないため障壁高さ φ_B はありません";
        return;
    }
    if (!inputs.temperatureK) {
        quantities.notes.barrier = "温度がないため障壁高さ φ_B はありません (ファイルの温度か、"
                                   "温度の指定が必要です)";
        return;
    }
    const double kelvin = *inputs.temperatureK;
    const double density = DensityOfStatesAt(*states, kelvin);
    quantities.barrierEv = Finite(
        BarrierHeightEv(fit.values.diffusionPotential, fit.values.donorDensity, density, kelvin),
        "φ_B", quantities.notes.barrier);
    if (quantities.barrierEv) {
        if (const std::optional<double> error = BarrierHeightErrorEv(fit, kelvin)) {
            quantities.barrierErrorEv = Finite(*error, "σ(φ_B)", quantities.notes.barrier);
        }
    }
}

void AddZeroBias(const MottSchottkyFit& fit, const DeviceConstants& constants,
                 DeviceQuantities& quantities) {
    if (!(fit.values.diffusionPotential > 0.0)) {
        quantities.notes.zeroBias = "V_d が正でないため W₀ と E_max はありません";
        return;
    }
    const double width = ZeroBiasWidthNm(fit.values.diffusionPotential, fit.values.donorDensity,
                                         constants.relativePermittivity);
    quantities.zeroBiasWidthNm = Finite(width, "W₀", quantities.notes.zeroBias);
    if (!quantities.zeroBiasWidthNm) {
        return;
    }
    if (fit.residualDeviation) {
        // a = 1/C(0)², σ(a) = s √(1/n + V̄² / Σ(V − V̄)²)
        const double a = fit.line.intercept;
        const double interceptError =
            *fit.residualDeviation *
            std::sqrt(1.0 / fit.pointCount +
                      fit.meanVoltage * fit.meanVoltage / fit.sumSquaresVoltage);
        quantities.zeroBiasWidthErrorNm =
            Finite(width * interceptError / (2.0 * a), "σ(W₀)", quantities.notes.zeroBias);
    }
    quantities.maximumFieldVPerCm =
        Finite(MaximumFieldVPerCm(fit.values.donorDensity, width, constants.relativePermittivity),
               "E_max", quantities.notes.zeroBias);
}

void AddProfile(std::span<const MeasuredPoint> points, SlopeSign slope,
                const DeviceConstants& constants, const DeviceInputs& inputs,
                DeviceQuantities& quantities) {
    try {
        const ProfileReading reading =
            ProfileAtBias(ProfileOf(points, constants, inputs.profileWindow, slope), inputs.bias);
        if (std::isfinite(reading.depthNm) && std::isfinite(reading.density)) {
            quantities.atBias = reading;
        } else {
            quantities.notes.atBias = "バイアスでの N_CV か W が数になりません";
        }
    } catch (const Exception& failure) {
        quantities.notes.atBias = failure.Message();
    }
}

void AddFullDepletion(std::span<const MeasuredPoint> points, bool density,
                      const DeviceConstants& constants, const DeviceInputs& inputs,
                      DeviceQuantities& quantities) {
    try {
        FullDepletion found = FindFullDepletion(points, constants, inputs.fullDepletionRanges);
        std::string& note = quantities.notes.fullDepletion;
        if (!Finite(found.voltage, "V_fd", note)) {
            return;
        }
        if (found.standardError && !Finite(*found.standardError, "σ(V_fd)", note)) {
            found.standardError.reset();
        }
        quantities.fullDepletion = found;
        if (density) {
            quantities.thicknessUm = Finite(found.thicknessUm, "d", note);
        }
    } catch (const EDeviceError& failure) {
        quantities.notes.fullDepletion = failure.Message();
    }
}

void AddResistivity(const MottSchottkyFit& fit, const DeviceInputs& inputs,
                    DeviceQuantities& quantities) {
    const bool nType = inputs.polarity == Polarity::N;
    const std::optional<double>& mobility =
        nType ? inputs.material.electronMobility : inputs.material.holeMobility;
    if (!mobility) {
        quantities.notes.resistivity =
            std::string(nType ? "μ_n" : "μ_p") + " がないため抵抗率 ρ はありません";
        return;
    }
    quantities.resistivityOhmCm = Finite(ResistivityOhmCm(fit.values.donorDensity, *mobility), "ρ",
                                         quantities.notes.resistivity);
}

} // namespace

DeviceQuantities DeviceQuantitiesOf(const MottSchottkyFit* fit, bool density,
                                    std::span<const MeasuredPoint> points,
                                    const DeviceConstants& constants, const DeviceInputs& inputs) {
    DeviceQuantities quantities;
    if (fit && density && fit->values.donorDensity > 0.0 &&
        std::isfinite(fit->values.donorDensity) && std::isfinite(fit->values.diffusionPotential)) {
        AddBarrier(*fit, inputs, quantities);
        AddZeroBias(*fit, constants, quantities);
        AddResistivity(*fit, inputs, quantities);
    } else {
        const std::string missing = "N_D がないため求めません";
        quantities.notes.barrier = quantities.notes.zeroBias = quantities.notes.resistivity =
            missing;
    }
    if (fit && density) {
        AddProfile(points, fit->slope, constants, inputs, quantities);
    } else {
        quantities.notes.atBias = "S がないため N_CV と W は求めません";
    }
    if (inputs.fullDepletion) {
        AddFullDepletion(points, density, constants, inputs, quantities);
    }
    return quantities;
}
