#include "analysis/results/DeviceResults.h"

namespace {

// The warnings of the device quantities the user asked for. Those that need the fit and its N_D
// say nothing when there is neither: the warnings have said so already.
void AddNotes(const DeviceQuantities::Notes& notes, const DeviceSettings& settings, bool fitted,
              std::vector<std::string>& warnings) {
    const bool withFit = fitted && notes.barrier != "N_D がないため求めません";
    for (const auto& [asked, note] :
         {std::pair{settings.materialGiven && withFit, notes.barrier},
          std::pair{withFit, notes.zeroBias}, std::pair{settings.bias && withFit, notes.atBias},
          std::pair{settings.fullDepletion, notes.fullDepletion},
          std::pair{settings.materialGiven && withFit, notes.resistivity}}) {
        if (asked && !note.empty()) {
            warnings.push_back(note);
        }
    }
}

} // namespace

void AddDeviceResults(CurveResult& row, const MeasuredCurve& curve, const MottSchottkyFit* fit,
                      std::span<const MeasuredPoint> points, std::optional<int> lossyPoints,
                      const DeviceConstants& constants, bool density, VoltageConvention convention,
                      const DeviceSettings& settings) {
    DeviceInputs inputs;
    inputs.material = settings.material;
    inputs.polarity = fit ? PolarityOfSlope(fit->slope, convention) : Polarity::N;
    inputs.temperatureK = curve.temperatureK ? curve.temperatureK : settings.temperatureK;
    inputs.bias = settings.bias.value_or(0.0);
    inputs.fullDepletion = settings.fullDepletion;
    const DeviceQuantities quantities = DeviceQuantitiesOf(fit, density, points, constants, inputs);
    AddNotes(quantities.notes, settings, fit != nullptr, row.warnings);
    AddDeviceQuantities(row, quantities, fit ? inputs.temperatureK : std::nullopt, inputs.bias);
    row.device.lossyPoints = lossyPoints;
}
