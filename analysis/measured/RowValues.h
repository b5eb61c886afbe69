#pragma once

// The numbers of one table row, as a view of the numbers its table holds for all its rows, one
// row after the other: reading 10⁵ rows allocates nothing per row, and a row costs nothing to
// free. A view is valid as long as its table, or a copy of it, lives (copies share the numbers).
//
//   numbers {-1, 2e-10, 0.5, 3e-10}: RowValues(&numbers, 2, 2) -> size 2, [0] 0.5, [1] 3e-10

#include <cstddef>
#include <vector>

class RowValues {
public:
    RowValues() = default;
    RowValues(const std::vector<double>* tableNumbers, std::size_t firstIndex, std::size_t count)
        : numbers(tableNumbers), first(firstIndex), length(count) {}

    std::size_t size() const { return length; }
    // The table's numbers may still grow while it is read, so the row finds them anew each time.
    const double* begin() const { return numbers == nullptr ? nullptr : numbers->data() + first; }
    const double* end() const { return begin() + length; }
    double operator[](std::size_t index) const { return begin()[index]; }

private:
    const std::vector<double>* numbers = nullptr;
    std::size_t first = 0;
    std::size_t length = 0;
};
