#pragma once

#include <optional>

// The command line, read before any window exists, so that it works without a display:
//   junction-cv                  -> none: start the window
//   junction-cv --version | -v   -> "junction-cv 1.0.0" on standard output, 0
//   junction-cv --help | -h      -> the usage on standard output, 0 (it names the command fit,
//                                   which main hands to RunFitCommand before this)
//   anything else                -> what is wrong and a pointer to --help on standard error, 2
// The program takes no other option; Qt's own (-platform, -style …) are refused as well, so none
// changes the window.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);
