#include "calculation/Calculation.h"
#include "platform/FloatingPoint.h"
#include "platform/NumberSettings.h"
#include "platform/PointSeries.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

class VectorSeries : public PointSeries {
public:
    int AddPoint(double x, double y, const std::string&, std::uint32_t) override {
        xs.push_back(x);
        ys.push_back(y);
        return static_cast<int>(xs.size()) - 1;
    }
    std::vector<double> xs;
    std::vector<double> ys;
};

class SilentReporter : public MathErrorReporter {
public:
    void Report(const std::string&) override {}
};

// One full sweep of 200 points (V_d 12) of the C curve, the longest a command can run.
void BM_SweepBias200Points(benchmark::State& run) {
    CalculationState state;
    ReadParameters(state, {"1", "11.9", "12", "16", "1"}, NumberSettings{});
    ShowCvFormula(state, NumberSettings{});
    VectorSeries cvSeries;
    VectorSeries invC2Series;
    cvSeries.xs.reserve(200);
    cvSeries.ys.reserve(200);
    SilentReporter reporter;
    for (auto _ : run) {
        cvSeries.xs.clear();
        cvSeries.ys.clear();
        SweepBias(state, SweepMode::CvCurve, cvSeries, invC2Series, reporter);
        benchmark::DoNotOptimize(cvSeries.ys.data());
    }
    run.counters["points"] = static_cast<double>(cvSeries.xs.size());
}
BENCHMARK(BM_SweepBias200Points);

} // namespace
