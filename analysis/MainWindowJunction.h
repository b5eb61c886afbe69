#pragma once

// "主画面のモデル": the junction of the main window's five fields as the measurement would show
// it, in physical units: N_D = N × 10^e cm⁻³ from mantissa and exponent, ε_r, V_d, S in mm², with
// the fit's q and ε0 (not the main window's own formula scale, which stays as it is there).
//
//   "1", "11.9", "0.8", "16", "1", −4 … 0.5 V -> C(−4 V) = 12.07… pF, 200 points up to 0.5 V
//   a range that reaches V_d                  -> the points below V_d only

#include "analysis/fit/MottSchottky.h"
#include "analysis/fit/MottSchottkyFit.h"
#include "calculation/JunctionView.h"
#include "platform/NumberSettings.h"

#include <string>
#include <vector>

inline constexpr int kModelPoints = 200;

struct MainWindowJunction {
    JunctionValues values;
    DeviceConstants constants;
    VoltageRange range;
    std::vector<ModelPoint> points; // ascending V, below V_d
};

// N_D in cm⁻³ as the main window gives it, N × 10^e: 2.5, 15 -> 2.5e15.
double DonorDensityOf(double mantissa, double exponent);

// The same from the main window's texts of N (Edit1) and e (Edit4), read as it reads them
// (TextToNumber, N first): "2,5", "15" with "," -> 2.5e15.
double MainWindowDensity(const ParameterTexts& texts, const NumberSettings& settings);

// Reads the texts as the main window does (TextToNumber, Edit1 to Edit5; EConvertError or
// EOverflow name the first that fails). Raises EFitError when N_D, ε or S is not a positive
// finite number, when the range is a single voltage, or when no point of it lies below V_d.
MainWindowJunction ModelOfMainWindow(const ParameterTexts& texts, const NumberSettings& settings,
                                     VoltageRange range);

// The same from the numbers, as a saved session gives them; raises EFitError as above.
MainWindowJunction ModelOf(const JunctionValues& values, const DeviceConstants& constants,
                           VoltageRange range);

// What the model is, in one line with the user's decimal separator:
//   "主画面のモデル: N_D 1 × 10¹⁶ cm⁻³、ε_r 11.9、V_d 0.8 V、S 1 mm²、-4 〜 0.5 V"
std::string ModelSummary(const MainWindowJunction& model, const NumberSettings& settings);
