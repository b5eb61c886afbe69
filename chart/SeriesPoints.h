#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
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

// Points stored together, from index firstIndex on. For a whole stored block whose points are
// all finite, extremes gives the offsets of its lowest and highest Y (the first of equals), so
// that a drawing can take the block at once instead of point by point.
struct PointBlock {
    std::size_t firstIndex;
    std::span<const SeriesPoint> points;
    struct Extremes {
        std::size_t lowest;
        std::size_t highest;
    };
    std::optional<Extremes> extremes;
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

    // Calls visit(block) for the blocks holding the indices first to last - 1, in index order;
    // blocks cut by the range have no extremes.
    template <typename Visit>
    void ForEachBlock(std::size_t first, std::size_t last, Visit visit) const;
    // Calls visit(point) for the indices first to last - 1, in index order.
    template <typename Visit> void ForEach(std::size_t first, std::size_t last, Visit visit) const;

    // None while no point has a finite X and a finite Y.
    const std::optional<FiniteBounds>& Bounds() const { return bounds; }
    // The bounds of the points that logarithmic axes show: finite, and with a positive X or Y
    // (or both) where asked; Bounds() when neither is asked. A stored block whose points all
    // qualify is taken from its summary, others are read point by point.
    std::optional<FiniteBounds> PositiveBounds(bool positiveX, bool positiveY) const;

private:
    struct Chunk {
        std::vector<SeriesPoint> points;
        // Offsets of the lowest and highest finite Y (valid while a point is finite), and the
        // number of points with a non-finite X or Y.
        std::size_t lowest = 0;
        std::size_t highest = 0;
        std::size_t nonFinite = 0;

        void Summarise();
        void Inserted(std::size_t offset);
    };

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
void SeriesPoints::ForEachBlock(std::size_t first, std::size_t last, Visit visit) const {
    if (first >= last) {
        return;
    }
    std::size_t chunk = ChunkHolding(first);
    std::size_t offset = first - chunkStart[chunk];
    for (std::size_t remaining = last - first; remaining > 0; ++chunk, offset = 0) {
        const Chunk& stored = chunks[chunk];
        const std::size_t end = std::min(stored.points.size(), offset + remaining);
        PointBlock block{chunkStart[chunk] + offset,
                         std::span(stored.points).subspan(offset, end - offset), std::nullopt};
        if (offset == 0 && end == stored.points.size() && stored.nonFinite == 0) {
            block.extremes = PointBlock::Extremes{stored.lowest, stored.highest};
        }
        visit(block);
        remaining -= end - offset;
    }
}

template <typename Visit>
void SeriesPoints::ForEach(std::size_t first, std::size_t last, Visit visit) const {
    ForEachBlock(first, last, [&](const PointBlock& block) {
        for (const SeriesPoint& point : block.points) {
            visit(point);
        }
    });
}
