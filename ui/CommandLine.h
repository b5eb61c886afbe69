#pragma once

// The command line, read before any application object exists, so that the answers and the
// commands without a window need no display:
//   junction-cv                    -> none: open the window
//   junction-cv --version | -v     -> "junction-cv 1.0.0" on standard output, 0
//   junction-cv --help | -h        -> the usage on standard output, with the commands, 0
//   junction-cv WORD ARGUMENTS...  -> the command of that word, with the arguments after it;
//                                     its exit status
//   anything else                  -> none: open the window. The application object takes Qt's
//                                     own options (-platform xcb, -style Fusion …), and
//                                     ReportIgnoredArguments names the rest in one line.
// A file manager or a desktop launcher may pass a file name: the window opens as usual.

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

// The exit status when the command line is answered without the window; none to open it.
std::optional<int> AnswerCommandLine(int argc, char* argv[],
                                     std::span<const BatchCommand> commands = {});

// After the application object has taken its own options out of argv: one line on standard
// error naming what is left, when anything is ("junction-cv: ignored: file.txt").
void ReportIgnoredArguments(int argc, char* argv[]);
