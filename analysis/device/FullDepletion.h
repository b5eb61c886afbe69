#pragma once

// The full-depletion voltage of a sensor or p-i-n device, whose 1/C² rises with the reverse bias
// until the depletion region fills the device and then stays level: the voltage where the
// straight line through the rising part meets the straight line through the plateau (the usual
// method of silicon-detector tests, e.g. G. Lindström et al., Nucl. Instrum. Methods A 466, 308
// (2001)), the depleted thickness d = ε0 ε_r S / C_plateau, with C_plateau the plateau line's C
// at that voltage (the thickness of a parallel-plate capacitor of that C).
//
// The reverse direction is the one in which 1/C² rises (V < 0 for a junction written as
// V_d − V, V > 0 as sensor tests often write it). Without given ranges both are found by trying
// every split of the points, in the reverse direction, into a rising part first and a plateau
// after (each of kFewestFullDepletionPoints or more), and taking the split whose two lines leave
// the least squared residual. A plateau is one whose slope is at most a tenth of the rising
// slope and whose line meets the rising line within the points' voltages; where there is none,
// EDeviceError says so: a plateau is never invented. Given ranges are fitted as given.
//
// Standard error of the voltage u* = (a_p − a_r) / (b_r − b_p) where the lines a + b·u meet, by
// the delta method over the two independent fits:
//   σ(u*)² = Σ_fits s² (1/n + (u* − ū)² / Σ(u − ū)²) / (b_r − b_p)².
//
//   1/C² = 2(V_d − V)/(q ε N S²) down to V_fd, then ε²S²/d²  -> V_fd and d exactly (no noise)
//   a straight Mott–Schottky line                           -> EDeviceError (no plateau)

#include "analysis/fit/MottSchottky.h"
#include "analysis/fit/VoltageRange.h"
#include "analysis/measured/MeasuredData.h"

#include <optional>
#include <span>

inline constexpr int kFewestFullDepletionPoints = 4;
inline constexpr double kFlattestRisingShare = 0.1; // plateau slope / rising slope at most

// Both ranges, or neither (a range alone is not used).
struct FullDepletionRanges {
    std::optional<VoltageRange> rising;
    std::optional<VoltageRange> plateau;
};

struct FullDepletion {
    double voltage = 0.0;                // V_fd in V
    std::optional<double> standardError; // none when a part has two points
    VoltageRange rising;                 // the points' V of each part
    VoltageRange plateau;
    InverseSquareLine risingLine; // in V, F⁻² and F⁻²/V
    InverseSquareLine plateauLine;
    double plateauCapacitance = 0.0; // F per device at V_fd
    double thicknessUm = 0.0;        // d
};

// Raises EDeviceError when there is no plateau, a given range holds fewer than two points, or
// the lines do not meet. Points with C <= 0 must have been left out.
FullDepletion FindFullDepletion(std::span<const MeasuredPoint> points,
                                const DeviceConstants& constants,
                                const FullDepletionRanges& ranges = {});
