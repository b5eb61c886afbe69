// Start-up of junction-cv beside a minimal Qt Widgets program, both offscreen: from the spawn of
// the process to its first window exposed and painted, and the peak resident memory by then, as
// the first-frame plugin reports them. Prints the medians and their ratios after the benchmark
// table, with two more yardsticks: a window with one Japanese label, and one with the main
// window's menu bar and one text in each of its fonts, the floor that the window's look sets.
// JCV_BASELINE_PROGRAM=PATH adds another build of junction-cv to every round (a checkout before
// a change), so that a change of the start is measured against it in the same run.

#include <benchmark/benchmark.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

std::vector<std::string> Environment() {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("QT_", 0) != 0) {
            variables.push_back(variable);
        }
    }
    variables.push_back("QT_QPA_PLATFORM=offscreen");
    variables.push_back("QT_QPA_GENERIC_PLUGINS=jcvfirstframe");
    variables.push_back(std::string("QT_PLUGIN_PATH=") + JCV_PLUGIN_DIR);
    return variables;
}

struct FirstFrame {
    double seconds;       // from the spawn of the program to its first painted window
    double peakMegabytes; // the peak resident memory by then, in MiB
};

FirstFrame StartToFirstFrame(const char* program, const char* argument = nullptr) {
    int errors[2];
    if (pipe(errors) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, errors[0]);
    std::vector<std::string> variables = Environment();
    std::vector<char*> environment;
    for (std::string& variable : variables) {
        environment.push_back(variable.data());
    }
    environment.push_back(nullptr);
    std::string name = program;
    std::string extra = argument != nullptr ? argument : "";
    char* arguments[] = {name.data(), argument != nullptr ? extra.data() : nullptr, nullptr};

    pid_t child = 0;
    const long long spawned = MonotonicNanoseconds();
    const int failure =
        posix_spawn(&child, program, &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(errors[1]);
    if (failure != 0) {
        close(errors[0]);
        throw std::runtime_error(std::string("cannot start ") + program);
    }
    // A program that shows no window within 30 s is stopped, so the benchmark cannot hang.
    std::string output;
    char buffer[4096];
    pollfd readable{errors[0], POLLIN, 0};
    while (poll(&readable, 1, 30000) > 0) {
        const ssize_t count = read(errors[0], buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        output.append(buffer, static_cast<std::size_t>(count));
    }
    close(errors[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const std::size_t mark = output.find("first-frame ");
    if (mark == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(std::string(program) + " showed no window: " + output);
    }
    long long shown = 0;
    long kilobytes = 0;
    std::sscanf(output.c_str() + mark, "first-frame %lld %ld", &shown, &kilobytes);
    return {static_cast<double>(shown - spawned) / 1e9, static_cast<double>(kilobytes) / 1024};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Program {
    const char* label;
    const char* path;
    const char* argument;
};

// The yardsticks and the program, started in turn in every round, so that a change of the load
// on a shared machine falls on all of them alike.
std::vector<Program> programs = {{"minimal", JCV_MINIMAL_WINDOW, nullptr},
                                 {"one label", JCV_MINIMAL_WINDOW, "label"},
                                 {"fonts", JCV_FONTS_WINDOW, nullptr},
                                 {"junction-cv", JCV_PROGRAM, nullptr}};

std::map<std::string, std::vector<double>> seconds;
std::map<std::string, std::vector<double>> megabytes;

// Each iteration is one round; its time is junction-cv's.
void StartUpRounds(benchmark::State& state) {
    for (auto _ : state) {
        for (const Program& program : programs) {
            const FirstFrame frame = StartToFirstFrame(program.path, program.argument);
            seconds[program.label].push_back(frame.seconds);
            megabytes[program.label].push_back(frame.peakMegabytes);
            if (program.path == std::string_view(JCV_PROGRAM)) {
                state.SetIterationTime(frame.seconds);
            }
        }
    }
    state.counters["ratio"] = Median(seconds["junction-cv"]) / Median(seconds["minimal"]);
    state.counters["peak_MiB"] = Median(megabytes["junction-cv"]);
}

} // namespace

BENCHMARK(StartUpRounds)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const char* baseline = std::getenv("JCV_BASELINE_PROGRAM");
    if (baseline != nullptr) {
        programs.push_back({"baseline", baseline, nullptr});
        StartToFirstFrame(baseline);
    }
    // One start of each first, so that all find their files in the page cache.
    StartToFirstFrame(JCV_MINIMAL_WINDOW);
    StartToFirstFrame(JCV_FONTS_WINDOW);
    StartToFirstFrame(JCV_PROGRAM);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (seconds.count("minimal") != 0 && seconds.count("junction-cv") != 0) {
        const double minimal = Median(seconds["minimal"]);
        const double program = Median(seconds["junction-cv"]);
        std::printf("median start-up: minimal window %.1f ms, junction-cv %.1f ms, ratio %.2f "
                    "(aim: at most 1.30)\n",
                    minimal * 1e3, program * 1e3, program / minimal);
        std::printf("median peak memory at the first frame: minimal window %.1f MiB, junction-cv "
                    "%.1f MiB (aim: at most 28 MiB)\n",
                    Median(megabytes["minimal"]), Median(megabytes["junction-cv"]));
        if (seconds.count("one label") != 0) {
            const double oneLabel = Median(seconds["one label"]);
            std::printf("one-label window %.1f ms, ratio %.2f to the minimal window; %.1f MiB\n",
                        oneLabel * 1e3, oneLabel / minimal, Median(megabytes["one label"]));
        }
        if (seconds.count("fonts") != 0) {
            const double fonts = Median(seconds["fonts"]);
            std::printf("fonts window %.1f ms, ratio %.2f to the minimal window; %.1f MiB; "
                        "junction-cv takes %.2f times as long\n",
                        fonts * 1e3, fonts / minimal, Median(megabytes["fonts"]), program / fonts);
            if (seconds.count("baseline") != 0) {
                const double before = Median(seconds["baseline"]);
                std::printf("baseline %s %.1f ms, %.2f times the fonts window; %.1f MiB; "
                            "junction-cv takes %.3f times as long as the baseline\n",
                            baseline, before * 1e3, before / fonts, Median(megabytes["baseline"]),
                            program / before);
            }
        }
    }
    return 0;
}
