#pragma once

// The result of one fitted curve, as a row: what the window's results table shows and what
// "junction-cv fit" writes, in these columns:
//
//   file,curve,temperature_K,frequency_Hz,points,range_low_V,range_high_V,N_D_cm-3,
//   N_D_stderr_cm-3,V_d_V,V_d_stderr_V,R2,warnings
//
// Numbers in the shortest text that reads back to the same double, with "." whatever the
// locale; a field is empty where the value is unknown, and where the fit's value is no finite
// number (N_D no finite positive one): such a row is withheld, never fitted, and its warnings
// say which (Warnings.h).

#include "analysis/fit/MottSchottkyFit.h"
#include "analysis/measured/MeasuredCurves.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CurveResult {
    std::string file;
    std::string curve;
    std::optional<double> temperatureK;
    std::optional<double> frequencyHz;
    std::optional<int> points;
    std::optional<VoltageRange> range;
    std::optional<double> donorDensity;
    std::optional<double> donorDensityError;
    std::optional<double> diffusionPotential;
    std::optional<double> diffusionPotentialError;
    std::optional<double> rSquared;
    std::vector<std::string> warnings;
    bool withheld = false; // a value of the fit was no finite number and is left empty

    // Whether the row holds a fit with N_D and V_d, every value of it a number.
    bool Fitted() const { return donorDensity && diffusionPotential && !withheld; }
};

inline constexpr std::string_view kCurveResultHeader =
    "file,curve,temperature_K,frequency_Hz,points,range_low_V,range_high_V,N_D_cm-3,"
    "N_D_stderr_cm-3,V_d_V,V_d_stderr_V,R2,warnings";

// The row of one curve: its name, temperature and frequency, the fit's values when there is a
// fit (N_D and its error only with density), and the warnings as given.
CurveResult MakeCurveResult(const std::string& file, const MeasuredCurve& curve,
                            const MottSchottkyFit* fit, bool density,
                            std::vector<std::string> warnings);

// One line of CSV for the row, without its line end; text fields quoted where CSV needs it;
// the warnings joined by "; ".
std::string CurveResultCsvLine(const CurveResult& row);
