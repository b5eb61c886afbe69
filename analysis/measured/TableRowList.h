#pragma once

// The rows of a measured table in file order: each row's line number and its numbers, a view of
// the numbers the table holds for all its rows. Rows on consecutive lines with as many numbers
// each, one after the other in the numbers, are kept as one stretch, so that a plain table of
// 10⁷ rows costs its numbers and a few bytes, not a line and a view per row.
//
//   rows appended on lines 2, 3, 4 with 2 numbers each, then line 6 with 3 -> 2 stretches;
//   [3] -> line 6, its 3 numbers
//   rows on lines 5, 7, 9 (a comment line between each) -> 3 stretches

#include "analysis/measured/TableFormat.h"

#include <cstddef>
#include <iterator>
#include <vector>

class TableRowList {
public:
    // The rows' values view `numbers`, which must outlive the list or its copies' owner.
    explicit TableRowList(const std::vector<double>* tableNumbers = nullptr)
        : numbers(tableNumbers) {}

    // A row whose `count` numbers start at numbers[first], on a line after the last row's.
    void Append(int line, std::size_t first, std::size_t count);

    std::size_t size() const { return rowCount; }
    bool empty() const { return rowCount == 0; }
    TableRow operator[](std::size_t index) const;
    TableRow front() const { return (*this)[0]; }
    TableRow back() const { return (*this)[rowCount - 1]; }

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TableRow;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TableRow;

        Iterator() = default;
        TableRow operator*() const { return list->RowOf(stretch, row); }
        Iterator& operator++();
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return row == other.row; }

    private:
        friend class TableRowList;
        Iterator(const TableRowList* rows, std::size_t index, std::size_t stretchIndex)
            : list(rows), row(index), stretch(stretchIndex) {}

        const TableRowList* list = nullptr;
        std::size_t row = 0;
        std::size_t stretch = 0;
    };

    Iterator begin() const { return {this, 0, 0}; }
    Iterator end() const { return {this, rowCount, stretches.size()}; }

private:
    struct Stretch {
        std::size_t firstRow;
        std::size_t firstNumber;
        int firstLine;
        std::size_t width; // numbers per row
    };

    TableRow RowOf(std::size_t stretch, std::size_t row) const;
    std::size_t EndOf(std::size_t stretch) const {
        return stretch + 1 < stretches.size() ? stretches[stretch + 1].firstRow : rowCount;
    }

    const std::vector<double>* numbers;
    std::vector<Stretch> stretches;
    std::size_t rowCount = 0;
};
