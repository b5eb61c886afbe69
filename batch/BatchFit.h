#pragma once

// The batch fit of measured files: every curve of every file fitted as the window would, one
// CurveResult each (analysis/results/CurveResult.h writes it as CSV), without a window. S comes
// from the options, else from the file's metadata; a curve with neither is fitted for V_d (which
// does not depend on S) and gets a warning and no N_D. A file that cannot be read or holds no curve
// gives one row with its message in warnings.
//
// Before the fit, the curve's losses (CurvePreparation.h): the C of the circuit asked for,
// corrected for R_s when one is given or estimated, lossy points counted or left out. After it,
// the device quantities (DeviceQuantities.h) at the curve's temperature (else the given one,
// else 300 K, which a warning then names), for the polarity of the fit.

#include "analysis/fit/FlatBand.h"
#include "analysis/fit/MottSchottkyFit.h"
#include "analysis/measured/MeasuredData.h"
#include "analysis/results/CurveResult.h"
#include "analysis/results/DeviceResults.h"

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
    std::optional<Polarity> polarity; // none: from the slope
    VoltageConvention convention = VoltageConvention::Device;
    std::optional<ReferenceElectrode> reference; // an electrode's, named by the user
    std::optional<double> ph;                    // for E_fb on the RHE scale
    DeviceSettings device;
};

// The rows of one file given as its bytes; file is the name written in the rows.
std::vector<CurveResult> FitMeasuredBytes(const std::string& file, std::string_view bytes,
                                          const BatchOptions& options);

// The same for a file on disk (ReadMeasuredFileBytes); a read failure is a row.
std::vector<CurveResult> FitMeasuredFile(const std::filesystem::path& path,
                                         const BatchOptions& options);
