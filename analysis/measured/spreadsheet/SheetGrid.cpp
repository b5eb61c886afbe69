#include "analysis/measured/spreadsheet/SheetGrid.h"

#include "analysis/measured/spreadsheet/WorkbookError.h"
#include "platform/DecimalTexts.h"

SheetGrid::SheetGrid(std::size_t largestText) : largest(largestText) {}

void SheetGrid::Grow(std::size_t bytes) const {
    if (text.size() + bytes > largest) {
        throw EWorkbookError("シートが大きすぎます (" + std::to_string(largest / 1024 / 1024) +
                             " MB を超える表は測定データとして読めません)");
    }
}

void SheetGrid::MoveTo(std::size_t row, std::size_t column) {
    if (row == 0 || column == 0 || row > kLargestSheetRow || column > kLargestSheetColumn) {
        throw EWorkbookError("シートのセルの位置が表の外です (" + std::to_string(row) + " 行 " +
                             std::to_string(column) + " 列)");
    }
    if (row > currentRow) {
        // Row n starts after n − 1 line ends: the rows between are empty lines.
        const std::size_t lineEnds = currentRow == 0 ? row - 1 : row - currentRow;
        Grow(lineEnds);
        text.append(lineEnds, '\n');
        currentRow = row;
        currentColumn = 0;
    }
    const std::size_t tabs = currentColumn == 0 ? column - 1 : column - currentColumn;
    Grow(tabs);
    text.append(tabs, '\t');
    currentColumn = column;
}

bool SheetGrid::Passed(std::size_t row, std::size_t column) const {
    return row < currentRow || (row == currentRow && column <= currentColumn);
}

void SheetGrid::AddNumber(std::size_t row, std::size_t column, double value) {
    constexpr std::size_t kLongestNumber = 24; // "-2.2250738585072014e-308"
    if (Passed(row, column)) {
        return;
    }
    MoveTo(row, column);
    Grow(kLongestNumber);
    AppendShortestText(text, value);
}

void SheetGrid::AddText(std::size_t row, std::size_t column, std::string_view cell) {
    if (Passed(row, column)) {
        return;
    }
    MoveTo(row, column);
    Grow(cell.size());
    for (const char character : cell) {
        text += character == '\t' || character == '\n' || character == '\r' ? ' ' : character;
    }
}

std::string SheetGrid::Take() {
    if (currentRow > 0) {
        text += '\n';
    }
    return std::move(text);
}
