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

// The automatic range of an axis: from the smallest to the largest plotted value. Values that
// are all equal (or equal to 1e-12 of their size) get a small range around them, 5 % of the
// value each way, or 1 each way around zero, so the axis never divides by zero.
//   (0.1, 0.2) -> [0.1, 0.2];  (2, 2) -> [1.9, 2.1];  (0, 0) -> [-1, 1];  (-4, -4) -> [-4.2, -3.8]
ValueRange AutomaticRange(double smallest, double largest);

// The tick step: the smallest "nice" number 1, 2 or 5 times a power of ten that is at least
// rawStep (the 1-2-5 rule of P. Heckbert, "Nice Numbers for Graph Labels", Graphics Gems, 1990).
//   0.013 -> 0.02;  0.2 -> 0.2;  3 -> 5;  6 -> 10;  420 -> 500
double NiceStep(double rawStep);

// The tick values inside the range, at most maxTicks of them (maxTicks >= 2), at whole
// multiples of NiceStep(span / (maxTicks - 1)); none for a range too narrow for its magnitude
// or a step beyond the double range.
//   ([0.1, 0.2], 6) -> 0.1, 0.12, 0.14, 0.16, 0.18, 0.2;  ([0, 0.75], 5) -> 0, 0.2, 0.4, 0.6
std::vector<double> AxisTicks(ValueRange range, int maxTicks);

// Whether a range is wide enough for its magnitude to be shown (the zoom refuses others).
bool IsShowableRange(ValueRange range);
