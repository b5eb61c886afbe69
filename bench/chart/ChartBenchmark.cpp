// The chart's costs at scale, with 10^3, 10^5 and 10^6 points already in a series (as many
// earlier sweeps of 200 biases, so every bias is tied many times): one C-V command's 200
// AddPoint calls through the real SweepBias (V_d 12), and one full painting of a 400 × 250
// panel into an image. Both should stay under 16 ms at 10^6 points.

#include "calculation/Calculation.h"
#include "chart/TChart.h"
#include "chart/TFastLineSeries.h"
#include "platform/FloatingPoint.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kSweepPoints = 200;

class CountingReporter : public MathErrorReporter {
public:
    void Report(const std::string&) override { ++reports; }
    int reports = 0;
};

struct FilledPanel {
    explicit FilledPanel(std::int64_t points) {
        chart->SetView3D(false);
        chart->resize(400, 250);
        // Earlier sweeps in ascending X, each bias as often as the sweeps ran; slightly
        // different inputs give slightly different curves.
        const std::int64_t sweeps = std::max<std::int64_t>(1, points / kSweepPoints);
        double bias = 0;
        for (int k = 0; k < kSweepPoints; ++k, bias += 0.05) {
            for (std::int64_t sweep = 0; sweep < sweeps; ++sweep) {
                const double scale = 1 + 0.001 * static_cast<double>(sweep % 100);
                series->AddPoint(bias, scale * 0.1 / (1 + bias * bias), "", kUseSeriesColour);
            }
        }
    }

    std::unique_ptr<TChart> chart = std::make_unique<TChart>();
    TFastLineSeries* series = new TFastLineSeries(chart.get());
};

void CvCommandPoints(benchmark::State& state) {
    CalculationState calculation;
    const NumberSettings settings;
    ReadParameters(calculation, {"1", "11.9", "12", "16", "1"}, settings);
    ShowCvFormula(calculation, settings);
    CountingReporter reporter;
    for (auto _ : state) {
        state.PauseTiming();
        FilledPanel panel(state.range(0));
        state.ResumeTiming();
        SweepBias(calculation, SweepMode::CvCurve, *panel.series, *panel.series, reporter);
        state.PauseTiming();
        if (panel.series->Count() != state.range(0) + kSweepPoints) {
            state.SkipWithError("the sweep did not add 200 points");
        }
        panel.chart.reset();
        state.ResumeTiming();
    }
}

void FullPainting(benchmark::State& state) {
    FilledPanel panel(state.range(0));
    QImage image(400, 250, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        panel.chart->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(CvCommandPoints)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FullPainting)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
