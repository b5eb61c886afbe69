#pragma once

#include <optional>
#include <vector>

// The values an axis shows, from low (left or bottom) to high.
struct ValueRange {
    double low;
    double high;
};

// What both axes of a panel show.
struct PlotRanges {
    ValueRange x;
    ValueRange y;
};

// The values that a panel's series reach on each axis, smallest to largest; none on an axis that
// no series reaches.
struct PlotExtent {
    std::optional<ValueRange> x;
    std::optional<ValueRange> y;
};

// Both extents together: ({[0, 1], none}, {[2, 3], [5, 6]}) -> {[0, 3], [5, 6]}
PlotExtent Union(const PlotExtent& a, const PlotExtent& b);

// The automatic range of an axis: from the smallest to the largest plotted value. Values that
// are all equal (or equal to 1e-12 of their size) get a small range around them, 5 % of the
// value each way, or 1 each way around zero, so the axis never divides by zero.
//   (0.1, 0.2) -> [0.1, 0.2];  (2, 2) -> [1.9, 2.1];  (0, 0) -> [-1, 1];  (-4, -4) -> [-4.2, -3.8]
ValueRange AutomaticRange(double smallest, double largest);

// The automatic range of a logarithmic axis over positive values: AutomaticRange, kept positive
// where 5 % of the value lies below the smallest normal double.
//   (1e15, 1e15) -> [0.95e15, 1.05e15];  (1e-320, 1e-320) -> [1e-320, 2e-320]
ValueRange AutomaticLogRange(double smallest, double largest);

// The tick step: the smallest "nice" number 1, 2 or 5 times a power of ten that is at least
// rawStep (the 1-2-5 rule of P. Heckbert, "Nice Numbers for Graph Labels", Graphics Gems, 1990).
//   0.013 -> 0.02;  0.2 -> 0.2;  3 -> 5;  6 -> 10;  420 -> 500
double NiceStep(double rawStep);

// The tick values inside the range, at most maxTicks of them (maxTicks >= 2), at whole
// multiples of NiceStep(span / (maxTicks - 1)); none for a range too narrow for its magnitude
// or a step beyond the double range.
//   ([0.1, 0.2], 6) -> 0.1, 0.12, 0.14, 0.16, 0.18, 0.2;  ([0, 0.75], 5) -> 0, 0.2, 0.4, 0.6
std::vector<double> AxisTicks(ValueRange range, int maxTicks);

// The ticks of a logarithmic axis over a positive range, at most maxTicks of them (the rule of
// the usual plotting programs, e.g. gnuplot's "set logscale"):
// - the powers of ten inside it, when there are at least two; when there are more than
//   maxTicks, every NiceStep-th power (1, 2, 5, 10 … decades apart, at exponents divisible by it,
//   a smaller such step where the first would leave a single one);
// - else 1, 2 and 5 times the powers of ten inside it (1 and 5 times, or the powers alone, when
//   those are too many), when there are at least two of them;
// - else the ticks of a linear axis (AxisTicks): the range is narrower than a decade.
// None for a range that is not positive or not showable.
//   ([2e13, 3e17], 6) -> 1e14, 1e15, 1e16, 1e17;  ([1e3, 1e21], 5) -> 1e5, 1e10, 1e15, 1e20
//   ([5e-324, 1.8e308], 3) -> 1e-200, 1, 1e200
//   ([3e14, 8e15], 6) -> 5e14, 1e15, 2e15, 5e15;  ([1.5e14, 9e15], 3) -> 5e14, 1e15, 5e15
//   ([0.98e15, 1.02e15], 5) -> 0.98e15, 0.99e15, 1e15, 1.01e15, 1.02e15;  ([0, 10], 5) -> none
std::vector<double> LogAxisTicks(ValueRange range, int maxTicks);

// The ticks of a logarithmic axis that shows few decades (at most three), its minor decades
// labelled too: 1, 2 and 5 times the powers of ten inside it when there are at most maxTicks of
// them, else 1 and 5 times; else, and over more decades, LogAxisTicks.
//   ([1e15, 1e17], 8) -> 1e15, 2e15, 5e15, 1e16, 2e16, 5e16, 1e17
//   ([1e15, 1e17], 5) -> 1e15, 5e15, 1e16, 5e16, 1e17;  ([1e10, 1e20], 6) -> LogAxisTicks
std::vector<double> MinorLogAxisTicks(ValueRange range, int maxTicks);

// An automatic range widened by a share of its span at each end (by the same ratio on a
// logarithmic axis), so that the markers at the extremes lie inside the frame:
//   ([0, 10], 0.05, linear) -> [-0.5, 10.5];  ([1e15, 1e17], 0.05, logarithmic) -> [~7.9e14,
//   ~1.26e17]
ValueRange PaddedRange(ValueRange range, double share, bool logarithmic);

// Whether a range is wide enough for its magnitude to be shown (the zoom refuses others).
bool IsShowableRange(ValueRange range);
