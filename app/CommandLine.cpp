#include "app/CommandLine.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

// The layout of Qt's parser: the options' descriptions start two columns after the longest
// option.
constexpr std::string_view kUsageHead =
    "Usage: junction-cv [options] [FILE...]\n"
    "Capacitance-voltage characteristic of a semiconductor junction.\n"
    "Qt's own options (-platform, -style ...) go to Qt; other options are ignored.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Show this help and exit.\n"
    "  -v, --version  Show the version and exit.\n"
    "\n"
    "Arguments:\n"
    "  FILE           Measured C-V files to read in the analysis window.\n";

// The option an argument names, as Qt's parser reads it with single-dash words as long options:
// the word after the dashes up to the first "=", if any.
std::string_view OptionName(std::string_view argument) {
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    return argument.substr(0, argument.find('='));
}

// The command that the first argument names, if any.
const BatchCommand* NamedCommand(int argc, const char* const argv[],
                                 std::span<const BatchCommand> commands) {
    if (argc <= 1) {
        return nullptr;
    }
    const auto named =
        std::find_if(commands.begin(), commands.end(),
                     [&](const BatchCommand& command) { return command.word == argv[1]; });
    return named != commands.end() ? &*named : nullptr;
}

} // namespace

CommandLineRequest ReadCommandLine(int argc, const char* const argv[],
                                   std::span<const BatchCommand> commands) {
    if (NamedCommand(argc, argv, commands) != nullptr) {
        return CommandLineRequest::Command;
    }
    bool help = false;
    bool version = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--") {
            break;
        }
        if (argument.size() < 2 || argument.front() != '-') {
            continue;
        }
        const std::string_view name = OptionName(argument);
        help = help || name == "h" || name == "help";
        version = version || name == "v" || name == "version";
    }
    if (help) {
        return CommandLineRequest::Help;
    }
    return version ? CommandLineRequest::Version : CommandLineRequest::Window;
}

std::string UsageText(std::span<const BatchCommand> commands) {
    std::string usage(kUsageHead);
    if (commands.empty()) {
        return usage;
    }
    usage += "\nCommands (junction-cv COMMAND --help tells more):\n";
    const auto longest = std::max_element(
        commands.begin(), commands.end(),
        [](const BatchCommand& a, const BatchCommand& b) { return a.word.size() < b.word.size(); });
    for (const BatchCommand& command : commands) {
        usage += "  " + command.word;
        usage.append(longest->word.size() - command.word.size() + 2, ' ');
        usage += command.summary + '\n';
    }
    return usage;
}

std::optional<int> AnswerCommandLine(int argc, char* argv[],
                                     std::span<const BatchCommand> commands) {
    switch (ReadCommandLine(argc, argv, commands)) {
    case CommandLineRequest::Window:
        return std::nullopt;
    case CommandLineRequest::Help:
        std::fputs(UsageText(commands).c_str(), stdout);
        return 0;
    case CommandLineRequest::Version:
        std::fputs("junction-cv " JCV_VERSION "\n", stdout);
        return 0;
    case CommandLineRequest::Command:
        break;
    }
    // The command's arguments go on as the bytes given: a file name need not be valid text.
    return NamedCommand(argc, argv, commands)->run(std::vector<std::string>(argv + 2, argv + argc));
}
