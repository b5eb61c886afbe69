// Start-up of junction-cv beside a minimal Qt Widgets program, both offscreen: from the spawn of
// the process to its first window exposed and painted, as the first-frame plugin reports it.
// Prints the medians and their ratio after the benchmark table.

#include <benchmark/benchmark.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <stdexcept>
#include <string>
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

// Seconds from the spawn of the program to its first painted window.
double SecondsToFirstFrame(const char* program, const char* argument = nullptr) {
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
    const long long shown = std::stoll(output.substr(mark + std::strlen("first-frame ")));
    return static_cast<double>(shown - spawned) / 1e9;
}

std::map<std::string, std::vector<double>> samples;

void StartUp(benchmark::State& state, const char* label, const char* program,
             const char* argument) {
    for (auto _ : state) {
        const double seconds = SecondsToFirstFrame(program, argument);
        state.SetIterationTime(seconds);
        samples[label].push_back(seconds);
    }
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

BENCHMARK_CAPTURE(StartUp, minimal_window, "minimal", JCV_MINIMAL_WINDOW, nullptr)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(StartUp, one_label_window, "one label", JCV_MINIMAL_WINDOW, "label")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(StartUp, junction_cv, "junction-cv", JCV_PROGRAM, nullptr)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // One start of each first, so that both find their files in the page cache.
    SecondsToFirstFrame(JCV_MINIMAL_WINDOW);
    SecondsToFirstFrame(JCV_PROGRAM);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (samples.count("minimal") != 0 && samples.count("junction-cv") != 0) {
        const double minimal = Median(samples["minimal"]);
        const double program = Median(samples["junction-cv"]);
        std::printf("median start-up: minimal window %.1f ms, junction-cv %.1f ms, ratio %.2f "
                    "(aim: at most 1.30)\n",
                    minimal * 1e3, program * 1e3, program / minimal);
        if (samples.count("one label") != 0) {
            const double oneLabel = Median(samples["one label"]);
            std::printf("one-label window %.1f ms, ratio %.2f to the minimal window\n",
                        oneLabel * 1e3, oneLabel / minimal);
        }
    }
    return 0;
}
