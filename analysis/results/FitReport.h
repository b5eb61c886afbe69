#pragma once

// The fit as CSV for a spreadsheet: UTF-8 with a byte order mark (so spreadsheets read the
// Japanese labels), CR LF line ends, "." decimals in the shortest text that reads back exactly.
// First the curve (file, name, frequency and temperature when known), the values with their
// standard errors (empty when there are none), the range and the constants, q and ε0 among
// them; after an empty line every measured point in its given order with 1/C², the fitted
// line, the residual and whether it lay in the range (1 or 0). A point with C <= 0 has no 1/C²
// and no residual. With a profile, after another empty line its window and every point:
// V, W in nm and N_CV in cm⁻³ (empty in a gap).

#include "analysis/fit/DopingProfile.h"
#include "analysis/fit/MottSchottkyFit.h"
#include "analysis/measured/MeasuredData.h"

#include <optional>
#include <span>
#include <string>

struct CurveDescription {
    std::string source;
    std::string name;
    std::optional<double> frequencyHz;
    std::optional<double> temperatureK;
};

// constants.areaMm2 0: the curve had no S, and N_D and S are left empty.
std::string FitReportCsv(const CurveDescription& curve, const MottSchottkyFit& fit,
                         const DeviceConstants& constants, std::span<const MeasuredPoint> points,
                         const DopingProfile* profile = nullptr);
