#pragma once

// Where the parts of a measured table stand around its rows: the header, the metadata above it,
// the table markers, the lines between blocks. ReadMeasuredTable's rules (MeasuredTable.h); the
// rows themselves are read by RowReader.
//
//   "Area: 1\nV,C\nN/A,N/A\n" + rows  -> metadata line 1, header line 2, line 3 rejected
//   ":temperature [C]\n-20.00\n"     -> metadata {"temperature [C]", "-20.00"}
//   "# V\tC\n" + rows                -> header V, C (a comment naming V or C right above)
//   rows "END\n:frequency [Hz]\n1000\nBEGIN\n" rows -> a block with frequency 1000 Hz

#include "analysis/measured/TableContents.h"
#include "analysis/measured/TableFormatChoice.h"

#include <optional>
#include <string_view>
#include <vector>

// Whether a field is a missing-value marker that instruments and programs write in place of a
// number: "", "N/A", "NA", "NaN", "-", "--", "null", "none", "OVERFLOW", "UNDERFLOW", "ERROR",
// "*"; whatever the case.
bool IsMissingValueMarker(std::string_view field);

// Whether a line is a table marker around rows: "BEGIN", "END", "DATA", "[Data]", "END OF DATA",
// "BEGIN DATA", "EOF"; whatever the case and brackets.
bool IsTableMarker(std::string_view line);

struct TextLine {
    int number;
    std::string_view text; // trimmed of blanks
    bool comment = false;  // starts with "#"
};

// CR LF, LF and a lone CR each end a line; numbered from 1.
std::vector<TextLine> SplitTextLines(std::string_view text);

// The line that a file declares its header to end on, "Nb header lines : 62" in its first five
// lines ("EC-Lab ASCII FILE" over it): 62. None without the declaration or below 2.
std::optional<int> DeclaredHeaderLine(std::string_view text);

// The header and what stands above it, from the lines before the first row, into the table's
// header, names, metadata, markers and rejected lines. declaredHeader: the line of a declared
// header. Returns the header's text, which a later block may repeat.
std::optional<std::string_view> ReadPreamble(const std::vector<TextLine>& preamble,
                                             std::optional<int> declaredHeader,
                                             MeasuredTable& table);

// The lines after the first row that are no rows, in order: repeated headers and markers start
// blocks, with the metadata written between; the rest is rejected.
void ReadBetweenBlocks(const std::vector<OtherLine>& lines, std::optional<std::string_view> header,
                       MeasuredTable& table);
