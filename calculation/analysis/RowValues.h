#pragma once

// The numbers of one table row. Rows of up to four numbers (V, C, G, f: what C–V meters write)
// hold them in place, so reading 10⁵ rows allocates nothing per row; longer rows keep theirs on
// the heap. A value type: copies and moves are those of its members.
//
//   RowValues({-1.0, 2e-10}) -> size 2, [0] -1, [1] 2e-10, iterated in order

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

class RowValues {
public:
    using value_type = double;
    using const_iterator = const double*;
    using iterator = const_iterator;

    RowValues() = default;
    explicit RowValues(std::span<const double> values) : size_(values.size()) {
        if (values.size() <= kInPlace) {
            std::copy(values.begin(), values.end(), inPlace_.begin());
        } else {
            onHeap_.assign(values.begin(), values.end());
        }
    }
    RowValues(std::initializer_list<double> values)
        : RowValues(std::span<const double>(values.begin(), values.size())) {}

    std::size_t size() const { return size_; }
    const double* begin() const { return size_ <= kInPlace ? inPlace_.data() : onHeap_.data(); }
    const double* end() const { return begin() + size_; }
    double operator[](std::size_t index) const { return begin()[index]; }

    // The unused places stay zero, so the members compare as the numbers do.
    bool operator==(const RowValues&) const = default;

private:
    static constexpr std::size_t kInPlace = 4;
    std::array<double, kInPlace> inPlace_{};
    std::vector<double> onHeap_;
    std::size_t size_ = 0;
};
