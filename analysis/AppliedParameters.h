#pragma once

// The texts that "パラメータに反映" writes into the main window: N_D as mantissa (Edit1) and
// exponent (Edit4), V_d (Edit3). Six significant digits, far finer than any fit's error; the
// mantissa lies in 1 <= N < 10 after rounding, and the user's decimal separator is used, so
// TextToNumber reads every text back.
//
//   N_D 2.3456789e16, V_d 0.81234567  -> "2.34568", "16", "0.812346"
//   N_D 9.9999996e15, V_d -0.25       -> "1", "16", "-0.25"
//   N_D 5e14, V_d 1.5, separator ","  -> "5", "14", "1,5"

#include "analysis/fit/MottSchottky.h"
#include "platform/NumberSettings.h"

#include <string>

struct AppliedParameterTexts {
    std::string donorDensityMantissa; // Edit1
    std::string donorDensityExponent; // Edit4
    std::string diffusionPotential;   // Edit3
};

// N_D must be positive and finite, as every fit gives it.
AppliedParameterTexts AppliedParameterTextsFor(const JunctionValues& values,
                                               const NumberSettings& settings);

// ε_r (Edit2) and S (Edit5) as the analysis used them, in the shortest text that reads back to
// the same double, with the user's decimal separator:
//   ε_r 11.9, S 57          -> "11.9", "57"
//   ε_r 12.9, S 0.785, ","  -> "12,9", "0,785"
//   S 1e-7                  -> "1E-7"     (TextToNumber reads "E" exponents)
struct AppliedConstantTexts {
    std::string permittivity;
    std::string electrodeArea;
};

AppliedConstantTexts AppliedConstantTextsFor(const DeviceConstants& constants,
                                             const NumberSettings& settings);
