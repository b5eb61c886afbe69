#pragma once

// The command line, read before anything of the window is loaded, so that the answers and the
// commands without a window need neither a display nor Qt:
//   junction-cv                    -> open the window
//   junction-cv --version | -v     -> "junction-cv 1.0.0" on standard output, 0
//   junction-cv --help | -h        -> the usage on standard output, with the commands, 0
//   junction-cv WORD ARGUMENTS...  -> the command of that word, with the arguments after it;
//                                     its exit status
//   anything else                  -> open the window. The application object takes Qt's own
//                                     options (-platform xcb, -style Fusion …), and the window
//                                     names the rest in one line on standard error.
// A file manager or a desktop launcher may pass a file name: the window opens as usual.
//
// --help and --version are found as Qt's command-line parser finds them, with one dash or two
// before a word and anywhere on the line, so every command line keeps its old meaning:
//   -h, -help, --h, --help, --help=x   -> the usage (a value after "=" does not matter)
//   file.txt --version, - --version    -> the version (a lone "-" is an argument)
//   -hx, --helpme, -- --help           -> neither: open the window ("--" ends the options)
//   --version --help                   -> the usage: help wins over the version

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A command that runs without a window: the word that names it as the first argument, its line
// in the usage, and what runs it with the arguments after the word, as given; it returns the
// exit status.
struct BatchCommand {
    std::string word;
    std::string summary;
    std::function<int(const std::vector<std::string>& arguments)> run;
};

// What the command line asks for.
enum class CommandLineRequest { Window, Help, Version, Command };

// The request of argv (argv[0] is the program); a Command is the one named by argv[1].
CommandLineRequest ReadCommandLine(int argc, const char* const argv[],
                                   std::span<const BatchCommand> commands);

// The usage that --help prints:
//   "Usage: junction-cv [options] [FILE...]\n" …
//   "Options:\n  -h, --help     Show this help and exit.\n" …
//   "\nCommands (junction-cv COMMAND --help tells more):\n  fit      fit measured …\n"
// The commands' summaries start in one column, as the options' descriptions do.
std::string UsageText(std::span<const BatchCommand> commands);

// The exit status when the command line is answered without the window (the usage or the
// version printed, or the command run); none to open it.
std::optional<int> AnswerCommandLine(int argc, char* argv[],
                                     std::span<const BatchCommand> commands);
