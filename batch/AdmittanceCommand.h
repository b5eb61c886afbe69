#pragma once

// junction-cv admittance [--window K] [--arrhenius] [FILE...] [--files-from LIST]
//
// Reads every curve of every measured C–f file and writes the CSV of BatchAdmittance to out: the
// peaks of −f dC/df, one row per peak, or with --arrhenius the defect levels the peaks follow
// across temperatures, one row per level. Each file, curve or level that gives nothing is one line
// on err. The names of --files-from - come from in. Returns 0 when every curve (and with
// --arrhenius every level) gave its numbers, 1 when any did not, 2 for a usage error (the usage
// then goes to err), 3 when out did not take the whole CSV.

#include <iosfwd>
#include <string>
#include <vector>

// arguments: what follows the word "admittance".
int RunAdmittanceCommand(const std::vector<std::string>& arguments, std::istream& in,
                         std::ostream& out, std::ostream& err);

// The usage text, as --help prints it.
std::string AdmittanceUsage();
