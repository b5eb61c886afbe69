#include "analysis/measured/MeasuredRows.h"

#include <algorithm>
#include <cmath>
#include <limits>

void MeasuredRows::push_back(const MeasuredRow& row) {
    if (!std::isnan(row.loss) || !losses.empty()) {
        losses.resize(values.size(), std::numeric_limits<double>::quiet_NaN());
        losses.push_back(row.loss);
    }
    if (!stretches.empty()) {
        Stretch& last = stretches.back();
        const std::size_t rows = values.size() - last.firstRow;
        if (rows == 1) {
            last.step = row.line - last.firstLine;
        }
        if (row.line - last.firstLine == static_cast<long long>(rows) * last.step) {
            values.push_back({row.voltage, row.capacitance});
            return;
        }
    }
    stretches.push_back({values.size(), row.line, 0});
    values.push_back({row.voltage, row.capacitance});
}

int MeasuredRows::LineOf(std::size_t index) const {
    const auto after = std::upper_bound(
        stretches.begin(), stretches.end(), index,
        [](std::size_t row, const Stretch& stretch) { return row < stretch.firstRow; });
    const Stretch& found = *(after - 1);
    return found.firstLine + static_cast<int>(index - found.firstRow) * found.step;
}

double MeasuredRows::LossOf(std::size_t index) const {
    return index < losses.size() ? losses[index] : std::numeric_limits<double>::quiet_NaN();
}

std::vector<MeasuredPoint> MeasuredRows::TakeValues() {
    std::vector<MeasuredPoint> taken = std::move(values);
    values.clear();
    stretches.clear();
    losses.clear();
    return taken;
}

MeasuredRows MeasuredRows::Slice(std::size_t first, std::size_t last) const {
    MeasuredRows slice;
    slice.values.reserve(last - first);
    for (std::size_t index = first; index < last; ++index) {
        slice.push_back((*this)[index]);
    }
    return slice;
}
