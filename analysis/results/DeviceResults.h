#pragma once

// The device quantities of one curve in its results row, the one way for the window's session
// and the batch commands: the quantities of its fit (analysis/device/DeviceQuantities.h) at its
// temperature (its own, else the one given; with neither no φ_B, and its reason when a material
// was chosen) for the fit's polarity, the warnings of those its user asked for (a missing N_c, N_v
// or μ only when a material was chosen, a missing N_CV only when a bias was, the full depletion
// only when asked for), and the count of lossy points when the curve has a loss column.

#include "analysis/device/CurvePreparation.h"
#include "analysis/device/DeviceQuantities.h"
#include "analysis/device/Material.h"
#include "analysis/results/CurveResult.h"

#include <optional>
#include <span>

// What the device quantities of each curve need beside its fit.
struct DeviceSettings {
    MaterialParameters material;        // a preset with the user's values over it
    bool materialGiven = false;         // then a missing N_c, N_v or μ is named in the warnings
    std::optional<double> temperatureK; // for the curves whose file gives none; else no φ_B
    std::optional<double> bias;         // for N_CV and W; none: 0 V, without a warning there
    bool fullDepletion = false;
    LossOptions losses;
};

// `fit` (none when the curve has none) of `points` (PreparedCurve::points, what is fitted) under
// `constants`; `density` whether S is the curve's own; `lossyPoints` the count of lossy points,
// none when the curve has no losses to count (PreparedCurve::withLosses).
void AddDeviceResults(CurveResult& row, const MeasuredCurve& curve, const MottSchottkyFit* fit,
                      std::span<const MeasuredPoint> points, std::optional<int> lossyPoints,
                      const DeviceConstants& constants, bool density, VoltageConvention convention,
                      const DeviceSettings& settings);
