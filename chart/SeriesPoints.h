#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One point of a series: X, Y, the colour value as given, and its label (0: none).
struct SeriesPoint {
    double x;
    double y;
    std::uint32_t colour;
    std::uint32_t labelId;
};

// The smallest and largest X and Y over the points whose X and Y are both finite.
struct FiniteBounds {
    double minX;
    double maxX;
    double minY;
    double maxY;
};

// The points of a series in ascending X; among equal X in the order added. A NaN X counts as
// greater than every number, so the order stays total.
//
// Kept in chunks of at most kMaxChunk points, so an insertion in the middle moves one chunk, not
// the whole series: finding the place costs O(log n), inserting O(kMaxChunk + n / kMaxChunk).
//   Insert(1, ..) -> 0;  Insert(3, ..) -> 1;  Insert(1, ..) -> 1 (after the first 1);
//   Insert(0, ..) -> 0;  Insert(NaN, ..) -> 4;  Insert(5, ..) -> 4 (before the NaN)
class SeriesPoints {
public:
    static constexpr std::size_t kMaxChunk = 1024;

    // Inserts the point after every point whose X is not greater and returns its index. An empty
    // label is stored as none. Throws std::bad_alloc and then leaves the points unchanged.
    std::size_t Insert(double x, double y, std::uint32_t colour, std::string_view label);

    std::size_t Count() const { return count; }
    const SeriesPoint& At(std::size_t index) const;
    // The point's label, empty for none.
    const std::string& Label(std::size_t index) const;

    // The first index whose X is greater than x (upper bound), or not less than x (lower bound).
    std::size_t UpperBound(double x) const;
    std::size_t LowerBound(double x) const;

    // Calls visit(point) for the indices first to last - 1, in index order.
    template <typename Visit> void ForEach(std::size_t first, std::size_t last, Visit visit) const;

    // None while no point has a finite X and a finite Y.
    const std::optional<FiniteBounds>& Bounds() const { return bounds; }

private:
    using Chunk = std::vector<SeriesPoint>;

    std::size_t ChunkHolding(std::size_t index) const;
    void SplitChunk(std::size_t chunk);
    void WidenBounds(double x, double y);

    std::vector<Chunk> chunks;
    std::vector<std::size_t> chunkStart; // index of each chunk's first point
    std::vector<std::string> labels;     // labelId - 1 indexes this
    std::size_t count = 0;
    std::optional<FiniteBounds> bounds;
};

template <typename Visit>
void SeriesPoints::ForEach(std::size_t first, std::size_t last, Visit visit) const {
    if (first >= last) {
        return;
    }
    std::size_t chunk = ChunkHolding(first);
    std::size_t offset = first - chunkStart[chunk];
    for (std::size_t remaining = last - first; remaining > 0; ++chunk, offset = 0) {
        const Chunk& points = chunks[chunk];
        const std::size_t end = std::min(points.size(), offset + remaining);
        for (std::size_t i = offset; i < end; ++i) {
            visit(points[i]);
        }
        remaining -= end - offset;
    }
}
