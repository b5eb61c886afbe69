#pragma once

// The apparent N_CV and W at a chosen bias, read off a curve's doping profile
// (analysis/fit/DopingProfile.h): at a profile point's V its values; between two points the
// straight line through them in V; beyond the profile's V, or where either neighbour is a gap
// (no N_CV), nothing, with the reason.
//
//   points (−2 V, 500 nm, 1e16), (−1 V, 400 nm, 2e16); bias −1.5 -> 450 nm, 1.5e16
//   bias −1 -> 400 nm, 2e16        bias 0 -> EDeviceError "… −2〜−1 V …"

#include "analysis/fit/DopingProfile.h"

struct ProfileReading {
    double depthNm;
    double density; // cm⁻³
};

// Raises EDeviceError when the bias is outside the profile or at a gap.
ProfileReading ProfileAtBias(const DopingProfile& profile, double bias);
