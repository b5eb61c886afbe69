#include "analysis/measured/TableRowList.h"

#include <algorithm>

void TableRowList::Append(int line, std::size_t first, std::size_t count) {
    if (!stretches.empty()) {
        const Stretch& last = stretches.back();
        const std::size_t rows = rowCount - last.firstRow;
        if (count == last.width && first == last.firstNumber + rows * last.width &&
            static_cast<std::size_t>(line - last.firstLine) == rows) {
            ++rowCount;
            return;
        }
    }
    stretches.push_back({rowCount, first, line, count});
    ++rowCount;
}

TableRow TableRowList::operator[](std::size_t index) const {
    const auto after = std::upper_bound(
        stretches.begin(), stretches.end(), index,
        [](std::size_t row, const Stretch& stretch) { return row < stretch.firstRow; });
    return RowOf(static_cast<std::size_t>(after - stretches.begin()) - 1, index);
}

TableRow TableRowList::RowOf(std::size_t stretch, std::size_t row) const {
    const Stretch& found = stretches[stretch];
    const std::size_t offset = row - found.firstRow;
    return {found.firstLine + static_cast<int>(offset),
            RowValues(numbers, found.firstNumber + offset * found.width, found.width)};
}

TableRowList::Iterator& TableRowList::Iterator::operator++() {
    ++row;
    if (row == list->EndOf(stretch)) {
        ++stretch;
    }
    return *this;
}
