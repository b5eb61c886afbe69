#pragma once

// The cells of one sheet as a text table that the measured reader reads like any file: one line a
// row (line n is the sheet's row n, so messages name the rows a spreadsheet shows), the cells of
// a row separated by tabs (an empty field for an empty cell between), numbers in the shortest
// text that reads back to the same double with ".", text with its tabs and line ends as spaces.
//
//   (1, 1) "V", (1, 2) "C", (2, 1) -1.5, (2, 2) 2e-10  -> "V\tC\n-1.5\t2e-10\n"
//   (3, 2) 5 after row 1                            -> "…\n\n\t5\n"
//
// The text is bounded: a sheet that would write more than `largestText` bytes, or a cell beyond
// the largest sheet a spreadsheet program makes, raises EWorkbookError.

#include <cstddef>
#include <string>
#include <string_view>

// The largest sheets of Excel and LibreOffice: 1 048 576 rows of 16 384 columns.
inline constexpr std::size_t kLargestSheetRow = 1048576;
inline constexpr std::size_t kLargestSheetColumn = 16384;

class SheetGrid {
public:
    explicit SheetGrid(std::size_t largestText);

    // Rows and columns count from 1 and never go back: a cell at or before the last is ignored.
    void AddNumber(std::size_t row, std::size_t column, double value);
    void AddText(std::size_t row, std::size_t column, std::string_view text);

    // The text, ending with a line end when it has any row.
    std::string Take();

private:
    bool Passed(std::size_t row, std::size_t column) const;
    void MoveTo(std::size_t row, std::size_t column);
    void Grow(std::size_t bytes) const;

    std::size_t largest;
    std::string text;
    std::size_t currentRow = 0;    // 0: no row yet
    std::size_t currentColumn = 0; // the last column written in the row
};
