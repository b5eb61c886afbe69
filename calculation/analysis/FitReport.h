#pragma once

// The fit as CSV for a spreadsheet: UTF-8 with a byte order mark (so spreadsheets read the
// Japanese labels), CR LF line ends, "." decimals in the shortest text that reads back exactly.
// First the values with their standard errors (empty when there are none), the range and the
// constants; after an empty line every measured point in its given order with 1/C², the fitted
// line, the residual and whether it lay in the range (1 or 0). A point with C <= 0 has no 1/C²
// and no residual.

#include "calculation/analysis/MeasuredData.h"
#include "calculation/analysis/MottSchottkyFit.h"

#include <span>
#include <string>

std::string FitReportCsv(const MottSchottkyFit& fit, const DeviceConstants& constants,
                         std::span<const MeasuredPoint> points);
