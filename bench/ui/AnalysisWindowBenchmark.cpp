// A range dragged over the analysis window's plots with 19 curves loaded, of 10^3 and of 10^5
// points: each step fits every curve to the new range and computes its profile again (what the
// window's worker does, here on one thread), and shows the plots once (AnalysisPlots::Show fills
// all six, the three in view are rendered as 600 × 400 panels into an image, in the offscreen
// platform). A step should take at most 16 ms at 10^3 points and 100 ms at 10^5. While the range
// is dragged, each move of the pointer paints the panel under the band again (PanelUnderBand).

#include "analysis/AnalysisSession.h"
#include "analysis/fit/MottSchottky.h"
#include "analysis/measured/MeasuredImport.h"
#include "chart/TChart.h"
#include "ui/analysis/AnalysisPlots.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kCurves = 19;
constexpr int kPanelsInView = 3;
const DeviceConstants kConstants{11.9, 1.0};
const ConstantTexts kConstantTexts{"11.9", "1"};

// Curve `index` of a series: N_D from 10^15 to 10^17 cm⁻³, V_d 0.8 V, from −5 to 0.5 V with
// 0.2 % noise on C (every other curve swept from 0.5 V down), written in pF as an instrument
// writes it.
std::string CurveFile(int index, int count) {
    const double density = 1e15 * std::pow(100.0, index / (kCurves - 1.0));
    const InverseSquareLine line = MottSchottkyLine({density, 0.8}, kConstants);
    std::mt19937 generator(static_cast<unsigned>(index) + 1);
    std::normal_distribution<double> normal(0.0, 0.002);
    std::string text = "V (V),C (pF)\n";
    for (int point = 0; point < count; ++point) {
        const int step = index % 2 == 0 ? point : count - 1 - point;
        const double voltage = -5.0 + 5.5 * step / (count - 1);
        const double capacitance =
            1e12 / std::sqrt(line.intercept + line.slope * voltage) * (1.0 + normal(generator));
        char buffer[64];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, voltage).ptr;
        *end++ = ',';
        end = std::to_chars(end, buffer + sizeof buffer, capacitance).ptr;
        *end++ = '\n';
        text.append(buffer, end);
    }
    return text;
}

// The session with the curves loaded and fitted over −4…−1 V, and the six panels.
struct LoadedWindow {
    explicit LoadedWindow(int count) {
        session.SetConstants(kConstants);
        for (int index = 0; index < kCurves; ++index) {
            session.Add(
                ReadImport(CurveFile(index, count), "die" + std::to_string(index) + ".csv"));
        }
        session.SetRule({VoltageRange{-4.0, -1.0}}, false, kConstantTexts, settings);
        session.AnalysePending();
        for (auto& panel : panels) {
            panel = std::make_unique<TChart>();
            panel->SetView3D(false); // as the window's panels
            panel->SetReadableAxes(true);
            panel->resize(600, 400);
        }
        plots = std::make_unique<AnalysisPlots>(AnalysisCharts{panels[0].get(), panels[1].get(),
                                                               panels[2].get(), panels[3].get(),
                                                               panels[4].get(), panels[5].get()});
    }

    // The range's low end a little further on each step, as a drag moves it.
    void Refit(std::int64_t step) {
        const double low = -4.0 + 0.002 * static_cast<double>(step % 500);
        session.SetRule({VoltageRange{low, -1.0}}, false, kConstantTexts, settings);
        session.AnalysePending();
    }

    // The window shows C–V, 1/C² and the residuals together in the tab where a range is dragged;
    // the profile and the trends are in tabs of their own, painted when they are looked at.
    void Paint() {
        plots->Show(session, {});
        for (int panel = 0; panel < kPanelsInView; ++panel) {
            panels[panel]->render(&image);
        }
        benchmark::DoNotOptimize(image.constBits());
    }

    NumberSettings settings;
    AnalysisSession session;
    std::unique_ptr<TChart> panels[6];
    std::unique_ptr<AnalysisPlots> plots;
    QImage image{600, 400, QImage::Format_ARGB32_Premultiplied};
};

void Refit(benchmark::State& state) {
    LoadedWindow window(static_cast<int>(state.range(0)));
    std::int64_t step = 0;
    for (auto _ : state) {
        window.Refit(++step);
    }
    if (!window.session.Curves().back().fit || !window.session.Curves().back().profile) {
        const AnalysedCurve& last = window.session.Curves().back();
        state.SkipWithError(("a curve was left without its fit or profile: " + last.fitError + " " +
                             last.profileError)
                                .c_str());
    }
}

void Paint(benchmark::State& state) {
    LoadedWindow window(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        window.Paint();
    }
}

// The part of Paint that fills the panels' series, without painting them.
void FillPlots(benchmark::State& state) {
    LoadedWindow window(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        window.plots->Show(window.session, {});
    }
}

// What each move of the pointer costs while the range is dragged: the band over the 1/C² panel
// is drawn again, and the panel under it.
void PanelUnderBand(benchmark::State& state) {
    LoadedWindow window(static_cast<int>(state.range(0)));
    window.plots->Show(window.session, {});
    for (auto _ : state) {
        window.panels[1]->render(&window.image);
        benchmark::DoNotOptimize(window.image.constBits());
    }
}

void DragStep(benchmark::State& state) {
    LoadedWindow window(static_cast<int>(state.range(0)));
    std::int64_t step = 0;
    for (auto _ : state) {
        window.Refit(++step);
        window.Paint();
    }
}

BENCHMARK(Refit)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Paint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(FillPlots)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PanelUnderBand)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(DragStep)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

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
