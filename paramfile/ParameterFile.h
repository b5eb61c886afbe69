#pragma once

// The parameter file: five lines, one number each, every line ended by CR LF, in the order
// DonorDensity, Permittivity, DiffusionPotential, DensityExponent, ElectrodeArea (the order of
// Edit1 to Edit5). The writer produces exactly that form; the reader accepts any white space
// between the numbers and other spellings of a number. Both always use "." as the decimal point,
// whatever the user's number settings are.

#include "calculation/CalculationState.h"

#include <istream>
#include <optional>
#include <string>

// A finite value with six significant digits, as printf's "%.6g" in the C locale: rounded to
// nearest (an exact halfway case to even), fixed notation for a decimal exponent X with
// -4 <= X < 6, otherwise "e" with a sign and at least two exponent digits; trailing fraction
// zeros dropped. ReadParameters gives only finite values, so infinity and NaN never reach it.
//   1 -> "1"                 11.9 -> "11.9"             0.8 -> "0.8"
//   16 -> "16"               16.5 -> "16.5"             3.14159265 -> "3.14159"
//   1.23456789 -> "1.23457"  99999.95 -> "99999.9"      123456 -> "123456"
//   1234567 -> "1.23457e+06" 999999.5 -> "1e+06"        0.0001 -> "0.0001"
//   0.00001 -> "1e-05"       1e16 -> "1e+16"            1e-300 -> "1e-300"
//   -2.5 -> "-2.5"           0 -> "0"                   -0.0 -> "-0"
// (99999.95 is stored just below the halfway point, so it rounds down.)
std::string ParameterNumberText(double value);

// The whole file for the five input values of the state.
//   N 1, ε 11.9, V_d 0.8, e 16, S 1 -> "1\r\n11.9\r\n0.8\r\n16\r\n1\r\n" (21 bytes)
std::string ParameterFileText(const CalculationState& state);

// Reads one number from the input and leaves the character that ends it for the next reading.
// Every CR is dropped before reading. Skips space, tab, LF, VT and FF; then an optional sign,
// digits with an optional "." (a digit before or after it), an optional exponent "e"/"E" with an
// optional sign and at least one digit. Gives the double nearest to the text, or nothing when
// the reading fails: no number at that place, an "e" without digits, or a magnitude beyond the
// double range. A magnitude below it gives 0 or the nearest subnormal. Reads only the characters
// of the number, in bounded memory however long it is.
//   "16" -> 16           "  16\r\n" -> 16      "+16" -> 16         "1.6E+01" -> 16
//   "16.0" -> 16         "05.50" -> 5.5        ".5" -> 0.5         "5." -> 5
//   "-0" -> -0.0         "11,9" -> 11 (stops at ",")               "0x1" -> 0 (stops at "x")
//   "1e-999" -> 0        "4e-324" -> 4.94066e-324 (the smallest subnormal)
//   "" -> fails          "   " -> fails        "." -> fails        "-" -> fails
//   "1e" -> fails        "1e+" -> fails        "abc" -> fails      ",5" -> fails
//   "inf" -> fails       "\0" -> fails         "1e999" -> fails    "- 1" -> fails
std::optional<double> ReadParameterNumber(std::istream& input);

// The five numbers of the file, as the reader stores them.
inline constexpr int kParameterCount = 5;

// Reads up to five numbers into DonorDensity, Permittivity, DiffusionPotential, DensityExponent
// and ElectrodeArea, storing each as soon as it is read, and gives how many it read. The first
// failed reading ends it: that value and all later ones keep what they held. Nothing after the
// fifth number is read.
//   "1\r\n11.9\r\n0.8\r\n16\r\n1\r\n" -> 5: 1, 11.9, 0.8, 16, 1
//   "1 11.9 0.8 16 1 99" -> 5: the same; the 99 is not read
//   "2 12.9 1.2" -> 3: 2, 12.9, 1.2; DensityExponent and ElectrodeArea unchanged
//   "1 11,9 0.8 16 1" -> 2: 1, 11; the last three unchanged
//   "1 abc 0.8 16 1" -> 1: 1; the last four unchanged
//   "1e" -> 0: all five unchanged
int ReadParameterFile(std::istream& input, CalculationState& state);
