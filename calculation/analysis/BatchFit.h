#pragma once

// The batch fit of measured files: every curve of every file fitted as the window would, one
// CSV row each, without a window.
//
//   file,curve,temperature_K,frequency_Hz,points,range_low_V,range_high_V,N_D_cm-3,
//   N_D_stderr_cm-3,V_d_V,V_d_stderr_V,R2,warnings
//
// Numbers in the shortest text that reads back to the same double, with "." whatever the
// locale; a field is empty where the value is unknown. S comes from the options, else from the
// file's metadata; a curve with neither is fitted for V_d (which does not depend on S) and gets a
// warning and no N_D. A file that cannot be read or holds no curve gives one row with its
// message in warnings.

#include "calculation/analysis/MeasuredCurves.h"
#include "calculation/analysis/MeasuredData.h"
#include "calculation/analysis/MottSchottkyFit.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct BatchOptions {
    double relativePermittivity = 0.0;
    std::optional<double> areaMm2;
    std::optional<VoltageRange> range; // none: the automatic range
    std::optional<CapacitanceUnit> unit;
    bool perSquareCentimetre = false;
};

struct BatchRow {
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

    // Whether the row holds a fit with N_D and V_d.
    bool Fitted() const { return donorDensity && diffusionPotential; }
};

inline constexpr std::string_view kBatchHeader =
    "file,curve,temperature_K,frequency_Hz,points,range_low_V,range_high_V,N_D_cm-3,"
    "N_D_stderr_cm-3,V_d_V,V_d_stderr_V,R2,warnings";

// The row of one curve: its name, temperature and frequency, the fit's values when there is a
// fit (N_D and its error only with density), and the warnings as given.
BatchRow CurveRow(const std::string& file, const MeasuredCurve& curve, const MottSchottkyFit* fit,
                  bool density, std::vector<std::string> warnings);

// The rows of one file given as its bytes; file is the name written in the rows.
std::vector<BatchRow> FitMeasuredBytes(const std::string& file, std::string_view bytes,
                                       const BatchOptions& options);

// The same for a file on disk (ReadMeasuredFileBytes); a read failure is a row.
std::vector<BatchRow> FitMeasuredFile(const std::filesystem::path& path,
                                      const BatchOptions& options);

// One line of CSV for the row, without its line end; text fields quoted where CSV needs it.
std::string BatchCsvLine(const BatchRow& row);
