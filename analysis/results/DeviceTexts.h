#pragma once

// The device quantities of a results row as the analysis window's panel shows them, one line a
// quantity that the row holds, in the order of the fit command's columns, with the user's
// decimal separator (ValueTexts.h):
//
//   φ_B 0.7345 ± 0.0012 eV at 295.15 K -> {"φ_B (eV, 295.15 K)", "0.7345 ± 0.0012"}
//   N_CV at −1 V                        -> {"N_CV at −1 V (cm⁻³)", "(1.0002 ± …) × 10¹⁶"}
//   7 lossy points                      -> {"損失の大きい点", "7"}
//   a row without device quantities     -> no line

#include "analysis/results/CurveResult.h"
#include "platform/NumberSettings.h"

#include <string>
#include <vector>

struct DeviceLine {
    std::string label;
    std::string text;
};

std::vector<DeviceLine> DeviceLines(const CurveResult& row, const NumberSettings& settings);
