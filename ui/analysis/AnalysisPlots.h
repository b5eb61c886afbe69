#pragma once

#include "calculation/analysis/MeasuredData.h"
#include "calculation/analysis/MottSchottkyFit.h"

#include <span>

class TChart;

// The analysis window's three panels, titled with their axes' quantities and units: C–V and
// 1/C²–V with the measured points as markers and the fitted model as a line over them, and the
// residuals of the points in the range with a zero line. The legends name the series. Each Show
// replaces what the panels showed before.
class AnalysisPlots {
public:
    AnalysisPlots(TChart* cvChart, TChart* invC2Chart, TChart* residualChart);

    // fit may be null: then the measured points alone.
    void Show(std::span<const MeasuredPoint> points, const MottSchottkyFit* fit,
              const DeviceConstants& constants);

private:
    TChart* cvChart;
    TChart* invC2Chart;
    TChart* residualChart;
};
