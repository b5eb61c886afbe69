#pragma once

// The zoom or scroll of each of the analysis window's plots, as a session file keeps it: a plot
// that follows its values has no view; the others their axes' ranges, under the plot's name.
//   C–V zoomed to −2 … 0 V, 10 … 40 pF -> {"cv", −2, 0, 10, 40}; the other five follow their values

#include "analysis/session/SessionData.h"
#include "ui/analysis/AnalysisPlots.h"

#include <vector>

std::vector<SavedPlotView> PlotViewsOf(const AnalysisCharts& charts);

// Each plot to its view, or back to following its values when it has none; a view of a plot
// this program does not know, or whose ranges are empty, is passed over.
void ApplyPlotViews(const AnalysisCharts& charts, const std::vector<SavedPlotView>& views);
