#include "ui/analysis/PlotViews.h"

#include "chart/TChart.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

std::array<std::pair<const char*, TChart*>, 6> Named(const AnalysisCharts& charts) {
    return {{{"cv", charts.cv},
             {"inv_c2", charts.invC2},
             {"residual", charts.residual},
             {"profile", charts.profile},
             {"density_trend", charts.densityTrend},
             {"potential_trend", charts.potentialTrend}}};
}

} // namespace

std::vector<SavedPlotView> PlotViewsOf(const AnalysisCharts& charts) {
    std::vector<SavedPlotView> views;
    for (const auto& [name, chart] : Named(charts)) {
        if (const std::optional<PlotRanges> view = chart->UserView()) {
            views.push_back({name, view->x.low, view->x.high, view->y.low, view->y.high});
        }
    }
    return views;
}

void ApplyPlotViews(const AnalysisCharts& charts, const std::vector<SavedPlotView>& views) {
    for (const auto& [name, chart] : Named(charts)) {
        const auto view = std::find_if(views.begin(), views.end(), [name = name](const auto& v) {
            return v.plot == name && v.xLow < v.xHigh && v.yLow < v.yHigh;
        });
        if (view == views.end()) {
            chart->UndoZoom();
        } else {
            chart->SetUserView({{view->xLow, view->xHigh}, {view->yLow, view->yHigh}});
        }
    }
}
