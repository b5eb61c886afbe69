#include "analysis/AnalysisSession.h"
#include "analysis/fit/AutomaticFitRange.h"
#include "analysis/measured/MeasuredFileInput.h"
#include "analysis/measured/MeasuredImport.h"
#include "analysis/measured/MeasuredTable.h"
#include "batch/FitCommand.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

const DeviceConstants kConstants{11.9, 1.0};

// A silicon curve (N_D 1e16 cm⁻³, V_d 0.8 V) from −10 to 0.5 V with 0.2 % noise on C.
std::vector<MeasuredPoint> NoisyCurve(int count) {
    const InverseSquareLine line = MottSchottkyLine({1e16, 0.8}, kConstants);
    std::mt19937 generator(1);
    std::normal_distribution<double> normal(0.0, 0.002);
    std::vector<MeasuredPoint> points;
    for (int index = 0; index < count; ++index) {
        const double voltage = -10.0 + 10.5 * index / (count - 1);
        const double capacitance = 1.0 / std::sqrt(line.intercept + line.slope * voltage);
        points.push_back({voltage, capacitance * (1.0 + normal(generator))});
    }
    return points;
}

void AutomaticRange(benchmark::State& state) {
    const auto points = NoisyCurve(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(FitAutomaticRange(points, kConstants));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(AutomaticRange)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

// A measured file as an instrument writes it: V in volts and C in pF, one row a point.
std::string CurveFile(int count) {
    std::string text = "V (V),C (pF)\n";
    for (const MeasuredPoint& point : NoisyCurve(count)) {
        char buffer[64];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, point.voltage).ptr;
        *end++ = ',';
        end = std::to_chars(end, buffer + sizeof buffer, point.capacitance * 1e12).ptr;
        *end++ = '\n';
        text.append(buffer, end);
    }
    return text;
}

void ReadFile(benchmark::State& state) {
    const std::string text = CurveFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadMeasuredTable(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadFile)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same file as European lab software writes it: ";" between the fields, decimal commas.
void ReadFileWithDecimalCommas(benchmark::State& state) {
    std::string text = CurveFile(static_cast<int>(state.range(0)));
    for (char& character : text) {
        character = character == ',' ? ';' : character == '.' ? ',' : character;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadMeasuredTable(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadFileWithDecimalCommas)->Arg(100000)->Unit(benchmark::kMillisecond);

// What the import does with a measured file of 10⁵ rows: its bytes from disk (the page cache),
// the characters decoded, the table read and its columns and units decided.
void ReadMeasuredFile(benchmark::State& state) {
    const std::string text = CurveFile(static_cast<int>(state.range(0)));
    const auto path = std::filesystem::temp_directory_path() / "jcv_bench_measured.csv";
    std::ofstream(path, std::ios::binary) << text;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadImport(ReadMeasuredFileBytes(path), path.string()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    std::filesystem::remove(path);
}
BENCHMARK(ReadMeasuredFile)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor of the two above: the same text cut at each line end and comma, each field read by
// std::from_chars into a preallocated array, nothing decided or checked.
void FromCharsOverRows(benchmark::State& state) {
    const std::string text = CurveFile(static_cast<int>(state.range(0)));
    std::vector<double> values(2 * static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const char* position = text.data() + text.find('\n') + 1;
        const char* const end = text.data() + text.size();
        std::size_t count = 0;
        while (position < end) {
            double value = 0;
            position = std::from_chars(position, end, value).ptr + 1; // past ',' or '\n'
            values[count++] = value;
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(FromCharsOverRows)->Arg(100000)->Unit(benchmark::kMillisecond);

// The part of ReadMeasuredFile that is file input, not reading: the bytes from the page cache.
void MeasuredFileBytes(benchmark::State& state) {
    const std::string text = CurveFile(static_cast<int>(state.range(0)));
    const auto path = std::filesystem::temp_directory_path() / "jcv_bench_measured_bytes.csv";
    std::ofstream(path, std::ios::binary) << text;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadMeasuredFileBytes(path));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    std::filesystem::remove(path);
}
BENCHMARK(MeasuredFileBytes)->Arg(100000)->Unit(benchmark::kMillisecond);

// "junction-cv fit --permittivity 11.9 --area-mm2 1" over 1000 files of 100 rows, each read
// from disk, fitted with the automatic range and written as CSV (to a stream that drops it).
void BatchOfFiles(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "jcv_bench_batch";
    std::filesystem::create_directories(folder);
    std::vector<std::string> arguments{"--permittivity", "11.9", "--area-mm2", "1"};
    const auto points = NoisyCurve(100);
    for (int file = 0; file < state.range(0); ++file) {
        const auto path = folder / ("die" + std::to_string(file) + ".csv");
        std::ofstream out(path);
        out << "V (V),C (pF)\n";
        for (const MeasuredPoint& point : points) {
            out << point.voltage << "," << point.capacitance * 1e12 << "\n";
        }
        arguments.push_back(path.string());
    }
    std::ostream discard(nullptr);
    for (auto _ : state) {
        std::ostringstream csv;
        std::istringstream noInput;
        benchmark::DoNotOptimize(RunFitCommand(arguments, noInput, csv, discard, false));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BatchOfFiles)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the analysis window does with ten files of 10⁴ points dropped on it: read each, add its
// curve, fit all under 自動 and compute every profile (window 5). The second argument is the
// number of threads that run the curves' jobs (the window uses a worker beside its own).
void TenCurves(benchmark::State& state) {
    std::vector<std::string> files;
    for (int file = 0; file < 10; ++file) {
        files.push_back(CurveFile(static_cast<int>(state.range(0))));
    }
    const auto threads = static_cast<std::size_t>(state.range(1));
    for (auto _ : state) {
        AnalysisSession session;
        session.SetConstants(kConstants);
        for (std::size_t file = 0; file < files.size(); ++file) {
            session.Add(ReadImport(files[file], "die" + std::to_string(file) + ".csv"));
        }
        session.SetCommonRule({});
        const std::vector<CurveJob> jobs = session.PendingJobs();
        std::vector<std::future<std::vector<CurveOutcome>>> running;
        for (std::size_t thread = 0; thread < threads; ++thread) {
            running.push_back(std::async(std::launch::async, [&jobs, thread, threads] {
                std::vector<CurveOutcome> outcomes;
                for (std::size_t job = thread; job < jobs.size(); job += threads) {
                    outcomes.push_back(RunCurveJob(jobs[job]));
                }
                return outcomes;
            }));
        }
        for (auto& outcomes : running) {
            for (const CurveOutcome& outcome : outcomes.get()) {
                session.Accept(outcome);
            }
        }
        if (session.Busy() || !session.Curves().back().fit || !session.Curves().back().profile) {
            state.SkipWithError("a curve was left without its fit or profile");
        }
    }
}
BENCHMARK(TenCurves)
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The profile alone of one curve, window 5 and 21.
void Profile(benchmark::State& state) {
    const auto points = NoisyCurve(10000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ProfileOf(points, kConstants, static_cast<int>(state.range(0))));
    }
}
BENCHMARK(Profile)->Arg(5)->Arg(21)->Unit(benchmark::kMillisecond);

} // namespace
