// The start of junction-cv's answers and commands without a window beside a bare C++ program that
// prints a line: each from the spawn of the process to its end, its output to /dev/null. The
// programs are started in turn in every round, so that a change of the load on a shared machine
// falls on all of them alike. Prints the medians and their ratios to the bare program after the
// benchmark table (aim: `fit` and `profile` on a 65-row export within 2 times the bare program).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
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

struct Command {
    const char* label;
    std::vector<std::string> arguments; // the program first
};

const Command kCommands[] = {
    {"bare program", {JCV_BARE_PROGRAM}},
    {"--version", {JCV_PROGRAM, "--version"}},
    {"fit", {JCV_PROGRAM, "fit", "--permittivity", "11.9", JCV_EXPORT}},
    {"profile", {JCV_PROGRAM, "profile", "--permittivity", "11.9", JCV_EXPORT}},
};

// Seconds from the spawn of the command to its end; it must end with status 0.
double RunToEnd(const Command& command) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> arguments = command.arguments;
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    pid_t child = 0;
    const long long spawned = MonotonicNanoseconds();
    const int failure = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        throw std::runtime_error(std::string("cannot start ") + argv[0]);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const long long ended = MonotonicNanoseconds();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(std::string(command.label) + " failed");
    }
    return static_cast<double>(ended - spawned) / 1e9;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::map<std::string, std::vector<double>> seconds;

// Each iteration is one round; its time is that of `fit`.
void CommandStartRounds(benchmark::State& state) {
    for (auto _ : state) {
        for (const Command& command : kCommands) {
            const double elapsed = RunToEnd(command);
            seconds[command.label].push_back(elapsed);
            if (command.label == std::string("fit")) {
                state.SetIterationTime(elapsed);
            }
        }
    }
    state.counters["fit_ratio"] = Median(seconds["fit"]) / Median(seconds["bare program"]);
}

} // namespace

BENCHMARK(CommandStartRounds)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // One run of each first, so that all find their files in the page cache.
    for (const Command& command : kCommands) {
        RunToEnd(command);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (seconds.empty()) {
        return 0;
    }
    const double bare = Median(seconds["bare program"]);
    std::printf("median start to end: bare program %.2f ms\n", bare * 1e3);
    for (const Command& command : kCommands) {
        if (command.arguments.size() == 1) {
            continue; // the bare program
        }
        const double median = Median(seconds[command.label]);
        std::printf("  junction-cv %-9s %.2f ms, ratio %.2f to the bare program%s\n", command.label,
                    median * 1e3, median / bare,
                    command.arguments.size() > 2 ? " (aim: at most 2)" : "");
    }
    return 0;
}
