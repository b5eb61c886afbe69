#pragma once

// junction-cv profile --permittivity E [--area-mm2 S] [--window K] [FILE...] [--files-from LIST]
//
// Writes the doping profile of every curve of every file as the CSV of BatchProfile to out, one
// row per point, and one line on err for each file or curve that gives none and for each warning;
// the files are those of batch/CommandOptions.h's FileArguments, a list "-" read from in.
// Returns 0 when every curve gave its profile, 1 when any did not or held a value that is no
// finite positive number (an empty field), 2 for a usage error (the usage then goes to err), 3
// when out did not take the whole CSV (it stops there).

#include <iosfwd>
#include <string>
#include <vector>

// arguments: what follows the word "profile".
int RunProfileCommand(const std::vector<std::string>& arguments, std::istream& in,
                      std::ostream& out, std::ostream& err);

// The usage text, as --help prints it.
std::string ProfileUsage();
