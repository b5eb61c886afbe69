#pragma once

// junction-cv fit [--permittivity E] [--area-mm2 S] [--range LOW:HIGH | --auto]
//                 [--unit F|uF|nF|pF] [--per-cm2] [FILE...] [--files-from LIST]
// junction-cv fit --session FILE.json (batch/SessionCommands.h)
//
// Fits every curve of every file and writes the CSV of BatchFit to out, one row per curve; the
// files are those of batch/CommandOptions.h's FileArguments, a list "-" read from in.
// Returns 0 when every curve gave N_D and V_d, 1 when any did not, 2 for a usage error (the
// usage then goes to err), 3 when out did not take the whole CSV (it stops there). With more
// than a hundred files, progress goes to err when it is a terminal. Numbers in the options are
// written with ".".

#include "batch/BatchFit.h"
#include "batch/CommandOptions.h"

#include <iosfwd>
#include <string>
#include <vector>

// arguments: what follows the word "fit".
int RunFitCommand(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                  std::ostream& err, bool errIsTerminal);

// The usage text, as --help prints it.
std::string FitUsage();

// fit's options and files as the command reads them (the files of a list "-" from in); raises
// UsageError. The command "session" takes the same.
ParsedCommand<BatchOptions> ReadFitArguments(const std::vector<std::string>& arguments,
                                             std::istream& in);
