#pragma once

// A range of bias voltages, and the range that measured points span.
//
//   points at −1, 0.5, −3 V          -> VoltageSpan −3 … 0.5 V
//   no points                        -> none
//   none, then Include 2, Include −1 -> −1 … 2 V

#include "analysis/measured/MeasuredData.h"

#include <optional>
#include <span>

// Both ends belong to the range; low > high is read as the same range.
struct VoltageRange {
    double low = 0.0;
    double high = 0.0;

    bool operator==(const VoltageRange&) const = default;
};

// The range widened to take in the voltage; the voltage alone when there is no range yet.
void Include(std::optional<VoltageRange>& range, double voltage);

// From the lowest to the highest voltage of the points.
std::optional<VoltageRange> VoltageSpan(std::span<const MeasuredPoint> points);
