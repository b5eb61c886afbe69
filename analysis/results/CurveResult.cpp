#include "analysis/results/CurveResult.h"

#include "analysis/fit/FlatBand.h"
#include "platform/CsvText.h"
#include "platform/DecimalTexts.h"

#include <cmath>

namespace {

std::string Number(const std::optional<double>& value) {
    if (!value) {
        return {};
    }
    return ShortestText(*value);
}

// The device's columns, each after a comma.
std::string DeviceFields(const CurveResult::Device& device) {
    std::string fields;
    for (const std::optional<double>& value :
         {device.temperatureUsedK, device.barrierEv, device.barrierErrorEv, device.zeroBiasWidthNm,
          device.maximumFieldVPerCm, device.biasV, device.densityAtBias, device.widthAtBiasNm,
          device.fullDepletionV, device.fullDepletionErrorV, device.thicknessUm,
          device.resistivityOhmCm}) {
        fields += ',' + Number(value);
    }
    return fields + ',' + (device.lossyPoints ? std::to_string(*device.lossyPoints) : "");
}

} // namespace

CurveResult MakeCurveResult(const std::string& file, const MeasuredCurve& curve,
                            const MottSchottkyFit* fit, const FitConditions& conditions,
                            std::vector<std::string> warnings) {
    const bool density = conditions.areaMm2.has_value();
    CurveResult row;
    row.file = file;
    row.curve = curve.name;
    row.temperatureK = curve.temperatureK;
    row.frequencyHz = curve.frequencyHz;
    row.warnings = std::move(warnings);
    row.areaMm2 = conditions.areaMm2;
    row.permittivity = conditions.permittivity;
    if (!fit) {
        return row;
    }
    const auto known = [](double value) {
        return std::isfinite(value) ? std::optional(value) : std::nullopt;
    };
    row.polarity = PolarityOfSlope(fit->slope, conditions.convention);
    row.interceptVoltage = known(fit->interceptVoltage);
    if (conditions.convention == VoltageConvention::Electrode && row.interceptVoltage) {
        if (!curve.temperatureK) {
            row.warnings.push_back("温度がないため、E_fb の kT/q に 25 °C (298.15 K) を使いました");
        }
        const double temperature = curve.temperatureK ? *curve.temperatureK : kRoomTemperature;
        row.flatbandPotential =
            known(FlatBandPotential(*row.interceptVoltage, *row.polarity, temperature));
        const std::optional<ReferenceElectrode> reference = ReferenceNamed(conditions.reference);
        if (row.flatbandPotential && reference && (reference->reversible || conditions.ph)) {
            row.flatbandRhe = known(OnReversibleHydrogenScale(
                *row.flatbandPotential, *reference, conditions.ph.value_or(0.0), temperature));
        }
    }
    const auto finite = [&row](double value) -> std::optional<double> {
        if (std::isfinite(value)) {
            return value;
        }
        row.withheld = true;
        return std::nullopt;
    };
    row.points = fit->pointCount;
    row.range = fit->range;
    row.diffusionPotential = finite(fit->values.diffusionPotential);
    row.rSquared = finite(fit->rSquared);
    if (fit->standardErrors) {
        row.diffusionPotentialError = finite(fit->standardErrors->diffusionPotential);
    }
    if (density) {
        const double donorDensity = fit->values.donorDensity;
        row.donorDensity = donorDensity > 0.0 ? finite(donorDensity) : std::nullopt;
        row.withheld = row.withheld || !(donorDensity > 0.0);
        if (fit->standardErrors) {
            row.donorDensityError = finite(fit->standardErrors->donorDensity);
        }
    }
    return row;
}

void AddDeviceQuantities(CurveResult& row, const DeviceQuantities& quantities,
                         std::optional<double> temperatureUsedK, double biasV) {
    CurveResult::Device& device = row.device;
    device.temperatureUsedK = temperatureUsedK;
    device.barrierEv = quantities.barrierEv;
    device.barrierErrorEv = quantities.barrierErrorEv;
    device.zeroBiasWidthNm = quantities.zeroBiasWidthNm;
    device.zeroBiasWidthErrorNm = quantities.zeroBiasWidthErrorNm;
    device.maximumFieldVPerCm = quantities.maximumFieldVPerCm;
    if (quantities.atBias) {
        device.biasV = biasV;
        device.densityAtBias = quantities.atBias->density;
        device.widthAtBiasNm = quantities.atBias->depthNm;
    }
    if (quantities.fullDepletion) {
        device.fullDepletionV = quantities.fullDepletion->voltage;
        device.fullDepletionErrorV = quantities.fullDepletion->standardError;
    }
    device.thicknessUm = quantities.thicknessUm;
    device.resistivityOhmCm = quantities.resistivityOhmCm;
}

std::string CurveResultCsvLine(const CurveResult& row) {
    std::string warnings;
    for (const std::string& warning : row.warnings) {
        warnings += (warnings.empty() ? "" : "; ") + warning;
    }
    std::optional<double> low;
    std::optional<double> high;
    if (row.range) {
        low = row.range->low;
        high = row.range->high;
    }
    return CsvField(row.file) + ',' + CsvField(row.curve) + ',' + Number(row.temperatureK) + ',' +
           Number(row.frequencyHz) + ',' + (row.points ? std::to_string(*row.points) : "") + ',' +
           Number(low) + ',' + Number(high) + ',' + Number(row.donorDensity) + ',' +
           Number(row.donorDensityError) + ',' + Number(row.diffusionPotential) + ',' +
           Number(row.diffusionPotentialError) + ',' + Number(row.rSquared) + ',' +
           CsvField(warnings) + ',' + Number(row.areaMm2) + ',' + Number(row.permittivity) + ',' +
           (row.polarity ? PolarityText(*row.polarity) : "") + ',' + Number(row.interceptVoltage) +
           ',' + Number(row.flatbandPotential) + DeviceFields(row.device) + ',' +
           Number(row.flatbandRhe);
}
