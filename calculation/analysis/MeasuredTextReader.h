#pragma once

// Reads a measured C–V curve from text: a file's content or a pasted block.
//
// Each line is one of:
//   - empty or white space only: skipped;
//   - a comment, "#" as its first non-blank character: skipped;
//   - a row of exactly two numbers, V and C, separated by a tab, ";", "," or white space;
//   - the header: the first line that is neither of the above and in which no field is a number
//     ("V,C(pF)", "Voltage [V]\tCapacitance [F]");
//   - anything else is rejected, with its line number, for the user to decide on.
// A row is taken only when it reads as two numbers in exactly one way: with "," as the user's
// decimal separator, "0,5 1,2" is (0.5, 1.2) and "1 ,2" (1 and 0.2, or 1 and 2?) is rejected.
// A number is "." decimal (std::from_chars, optional sign, exponent) or written with the user's
// decimal separator (TextToNumber); a field may stand in double quotes. Infinity, not-a-number
// and values beyond the double range are not numbers. CR LF, LF and a UTF-8 byte order mark are
// understood. Line numbers count from 1.
//
//   "V,C\n-1,2e-10\n0,3e-10\n"        -> header "V,C", rows (−1, 2e-10) line 2, (0, 3e-10) line 3
//   "# bias sweep\n-1\t200\n"         -> row (−1, 200) line 2
//   "-1 2e-10\nabc\n0.5 1 2\n"        -> row line 1; rejected lines 2 ("abc") and 3 ("0.5 1 2")

#include "platform/NumberSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A row as written: V in volts, C in the unit the user picks for the file.
struct MeasuredRow {
    int line;
    double voltage;
    double capacitance;
};

struct RejectedRow {
    int line;
    std::string text;
};

struct MeasuredTable {
    std::optional<std::string> header;
    std::vector<MeasuredRow> rows;
    std::vector<RejectedRow> rejected;
};

// Raises EMeasuredDataError when the text holds neither a row nor a rejected line.
MeasuredTable ReadMeasuredText(std::string_view text, const NumberSettings& settings);

// The message that names the rejected lines and asks whether to skip them; it lists the first
// ten with their text and counts the rest.
std::string RejectedRowsMessage(const std::vector<RejectedRow>& rejected);
