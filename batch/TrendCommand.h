#pragma once

// junction-cv trend [the options of fit] [--against T|f] [FILE...] [--files-from LIST]
//
// Fits every curve of every file as `fit` does and writes the straight-line trends of N_D, V_d,
// φ_B and W₀ against the curves' temperature (or frequency) as CSV (BatchTrend.h), one row a
// quantity. A quantity without a line says why on err, and so does a file or curve that gave no
// fit. Returns 0 when every quantity has its line, 1 when any has none, 2 for a usage error (the
// usage then goes to err), 3 when out did not take the whole CSV.

#include <iosfwd>
#include <string>
#include <vector>

// arguments: what follows the word "trend".
int RunTrendCommand(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                    std::ostream& err);

// The usage text, as --help prints it.
std::string TrendUsage();
