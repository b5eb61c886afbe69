#include "chart/SeriesPoints.h"

#include <algorithm>
#include <cmath>

namespace {

// Ascending X with NaN after every number: a strict weak order even when NaN is present.
bool XLess(double a, double b) {
    if (std::isnan(a)) {
        return false;
    }
    return std::isnan(b) || a < b;
}

const std::string kNoLabel;

// Chunks are never empty once they hold a point; an empty one (left by a failed first
// insertion) lies before every X.
bool LastXNotGreater(const std::vector<SeriesPoint>& chunk, double x) {
    return chunk.empty() || !XLess(x, chunk.back().x);
}

bool LastXLess(const std::vector<SeriesPoint>& chunk, double x) {
    return chunk.empty() || XLess(chunk.back().x, x);
}

bool IsFinite(const SeriesPoint& point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

} // namespace

std::size_t SeriesPoints::Insert(double x, double y, std::uint32_t colour, std::string_view label) {
    if (chunks.empty()) {
        chunks.reserve(1);
        chunkStart.reserve(1);
        chunks.emplace_back();
        chunkStart.push_back(0);
    }
    // Points added in ascending X (the usual way) go at the end without a search.
    const bool appended = !chunks.back().points.empty() && LastXNotGreater(chunks.back().points, x);
    // The first chunk whose last X is greater than x takes the point; past every chunk, the last.
    auto chunkOf = [&] {
        if (appended) {
            return chunks.size() - 1;
        }
        const auto place = std::partition_point(chunks.begin(), chunks.end(), [&](const Chunk& c) {
            return LastXNotGreater(c.points, x);
        });
        return std::min(static_cast<std::size_t>(place - chunks.begin()), chunks.size() - 1);
    };
    std::size_t chunk = chunkOf();
    if (chunks[chunk].points.size() >= kMaxChunk) {
        SplitChunk(chunk);
        chunk = chunkOf();
    }

    std::uint32_t labelId = 0;
    if (!label.empty()) {
        labels.emplace_back(label);
        labelId = static_cast<std::uint32_t>(labels.size());
    }
    std::vector<SeriesPoint>& points = chunks[chunk].points;
    const auto place = appended ? points.end()
                                : std::upper_bound(points.begin(), points.end(), x,
                                                   [](double value, const SeriesPoint& point) {
                                                       return XLess(value, point.x);
                                                   });
    const auto offset = static_cast<std::size_t>(place - points.begin());
    try {
        points.insert(place, SeriesPoint{x, y, colour, labelId});
    } catch (...) {
        if (labelId != 0) {
            labels.pop_back();
        }
        throw;
    }
    chunks[chunk].Inserted(offset);
    for (std::size_t later = chunk + 1; later < chunkStart.size(); ++later) {
        ++chunkStart[later];
    }
    ++count;
    WidenBounds(x, y);
    return chunkStart[chunk] + offset;
}

// Moves the upper half of a full chunk into a new chunk after it. Everything that can fail to
// allocate happens before the first change.
void SeriesPoints::SplitChunk(std::size_t chunk) {
    const std::vector<SeriesPoint>& full = chunks[chunk].points;
    const std::size_t half = full.size() / 2;
    Chunk upper{{full.begin() + static_cast<std::ptrdiff_t>(half), full.end()}};
    upper.Summarise();
    chunks.reserve(chunks.size() + 1);
    chunkStart.reserve(chunkStart.size() + 1);

    chunks[chunk].points.resize(half);
    chunks[chunk].Summarise();
    chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(chunk) + 1, std::move(upper));
    chunkStart.insert(chunkStart.begin() + static_cast<std::ptrdiff_t>(chunk) + 1,
                      chunkStart[chunk] + half);
}

void SeriesPoints::Chunk::Summarise() {
    nonFinite = 0;
    bool anyFinite = false;
    for (std::size_t offset = 0; offset < points.size(); ++offset) {
        const SeriesPoint& point = points[offset];
        if (!IsFinite(point)) {
            ++nonFinite;
        } else if (!anyFinite) {
            lowest = highest = offset;
            anyFinite = true;
        } else if (point.y < points[lowest].y) {
            lowest = offset;
        } else if (point.y > points[highest].y) {
            highest = offset;
        }
    }
}

// Keeps the summary after a point was inserted at offset: the extremes after it move up by one,
// and the new point takes their place when it goes beyond them (or equals them earlier).
void SeriesPoints::Chunk::Inserted(std::size_t offset) {
    const SeriesPoint& point = points[offset];
    const bool hadFinite = points.size() - 1 > nonFinite;
    if (!IsFinite(point)) {
        ++nonFinite;
    }
    if (!hadFinite) {
        if (IsFinite(point)) {
            lowest = highest = offset;
        }
        return;
    }
    lowest += lowest >= offset ? 1 : 0;
    highest += highest >= offset ? 1 : 0;
    if (!IsFinite(point)) {
        return;
    }
    const auto takes = [&](std::size_t extreme, bool beyond) {
        return beyond || (point.y == points[extreme].y && offset < extreme);
    };
    if (takes(lowest, point.y < points[lowest].y)) {
        lowest = offset;
    }
    if (takes(highest, point.y > points[highest].y)) {
        highest = offset;
    }
}

void SeriesPoints::WidenBounds(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    if (!bounds) {
        bounds = FiniteBounds{x, x, y, y};
        return;
    }
    bounds->minX = std::min(bounds->minX, x);
    bounds->maxX = std::max(bounds->maxX, x);
    bounds->minY = std::min(bounds->minY, y);
    bounds->maxY = std::max(bounds->maxY, y);
}

std::optional<FiniteBounds> SeriesPoints::PositiveBounds(bool positiveX, bool positiveY) const {
    if (!positiveX && !positiveY) {
        return bounds;
    }
    std::optional<FiniteBounds> found;
    const auto widen = [&found](double lowX, double highX, double lowY, double highY) {
        if (!found) {
            found = FiniteBounds{lowX, highX, lowY, highY};
            return;
        }
        found->minX = std::min(found->minX, lowX);
        found->maxX = std::max(found->maxX, highX);
        found->minY = std::min(found->minY, lowY);
        found->maxY = std::max(found->maxY, highY);
    };
    const auto qualifies = [&](const SeriesPoint& point) {
        return IsFinite(point) && (!positiveX || point.x > 0) && (!positiveY || point.y > 0);
    };
    for (const Chunk& chunk : chunks) {
        const std::vector<SeriesPoint>& points = chunk.points;
        if (points.empty()) {
            continue;
        }
        // X ascends, so the first X is the chunk's smallest.
        if (chunk.nonFinite == 0 && (!positiveX || points.front().x > 0) &&
            (!positiveY || points[chunk.lowest].y > 0)) {
            widen(points.front().x, points.back().x, points[chunk.lowest].y,
                  points[chunk.highest].y);
            continue;
        }
        for (const SeriesPoint& point : points) {
            if (qualifies(point)) {
                widen(point.x, point.x, point.y, point.y);
            }
        }
    }
    return found;
}

std::size_t SeriesPoints::ChunkHolding(std::size_t index) const {
    const auto after = std::upper_bound(chunkStart.begin(), chunkStart.end(), index);
    return static_cast<std::size_t>(after - chunkStart.begin()) - 1;
}

const SeriesPoint& SeriesPoints::At(std::size_t index) const {
    const std::size_t chunk = ChunkHolding(index);
    return chunks[chunk].points[index - chunkStart[chunk]];
}

const std::string& SeriesPoints::Label(std::size_t index) const {
    const std::uint32_t labelId = At(index).labelId;
    return labelId == 0 ? kNoLabel : labels[labelId - 1];
}

std::size_t SeriesPoints::UpperBound(double x) const {
    const auto chunk = std::partition_point(
        chunks.begin(), chunks.end(), [&](const Chunk& c) { return LastXNotGreater(c.points, x); });
    if (chunk == chunks.end()) {
        return count;
    }
    const std::vector<SeriesPoint>& points = chunk->points;
    const auto place = std::upper_bound(
        points.begin(), points.end(), x,
        [](double value, const SeriesPoint& point) { return XLess(value, point.x); });
    return chunkStart[static_cast<std::size_t>(chunk - chunks.begin())] +
           static_cast<std::size_t>(place - points.begin());
}

std::size_t SeriesPoints::LowerBound(double x) const {
    const auto chunk = std::partition_point(chunks.begin(), chunks.end(),
                                            [&](const Chunk& c) { return LastXLess(c.points, x); });
    if (chunk == chunks.end()) {
        return count;
    }
    const std::vector<SeriesPoint>& points = chunk->points;
    const auto place = std::lower_bound(
        points.begin(), points.end(), x,
        [](const SeriesPoint& point, double value) { return XLess(point.x, value); });
    return chunkStart[static_cast<std::size_t>(chunk - chunks.begin())] +
           static_cast<std::size_t>(place - points.begin());
}
