#pragma once

// The rows of a measured curve in file order: V in volts and C in the file's unit as pairs, one
// after the other, and their line numbers as stretches of one step each (a plain file steps by 1
// line, a logger of three interleaved frequencies by 3), so that a row costs its two numbers.
//
//   rows pushed on lines 5, 6, 7           -> one stretch; [1] -> line 6
//   rows pushed on lines 5, 8, 11, 12, 13  -> two stretches: 5, 8, 11 and 12, 13
//   Slice(1, 3) of lines 5, 6, 7, 8        -> the rows of lines 6 and 7
// A loss value (MeasuredRow::loss) is kept only once a row has one: a curve without a loss column
// still costs two numbers a row.

#include "analysis/measured/MeasuredData.h"

#include <cstddef>
#include <iterator>
#include <vector>

class MeasuredRows {
public:
    // A row on a line after the last row's.
    void push_back(const MeasuredRow& row);
    void reserve(std::size_t rows) { values.reserve(rows); }

    std::size_t size() const { return values.size(); }
    bool empty() const { return values.empty(); }
    MeasuredRow operator[](std::size_t index) const {
        return {LineOf(index), values[index].voltage, values[index].capacitance, LossOf(index)};
    }
    MeasuredRow front() const { return (*this)[0]; }
    MeasuredRow back() const { return (*this)[size() - 1]; }
    int LineOf(std::size_t index) const;

    // The pairs (V, C) in the file's unit: voltage in V, capacitance as the file writes it.
    const std::vector<MeasuredPoint>& Values() const { return values; }
    // The pairs handed over whole, for a conversion in place; the rows are empty after it.
    std::vector<MeasuredPoint> TakeValues();
    // Each row's loss value, NaN for none; empty when no row has one.
    const std::vector<double>& Losses() const { return losses; }

    // The rows first … last−1 as rows of their own.
    MeasuredRows Slice(std::size_t first, std::size_t last) const;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = MeasuredRow;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = MeasuredRow;

        Iterator() = default;
        MeasuredRow operator*() const { return (*rows)[index]; }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index;
            return before;
        }
        bool operator==(const Iterator& other) const { return index == other.index; }

    private:
        friend class MeasuredRows;
        Iterator(const MeasuredRows* of, std::size_t at) : rows(of), index(at) {}

        const MeasuredRows* rows = nullptr;
        std::size_t index = 0;
    };

    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

private:
    struct Stretch {
        std::size_t firstRow;
        int firstLine;
        int step; // lines from one row to the next; 0 while the stretch holds one row
    };

    double LossOf(std::size_t index) const;

    std::vector<MeasuredPoint> values;
    std::vector<Stretch> stretches;
    std::vector<double> losses; // as long as values once a row had a loss, else empty
};
