#pragma once

// The apparent doping profile of a measured curve: the carrier density at the edge of the
// depletion region against its depth,
//   N_CV = −2 / (q ε0 ε_r S² · d(1/C²)/dV),   W = ε0 ε_r S / C   (S in m²),
// the textbook C–V profile (e.g. Sze, Physics of Semiconductor Devices, §2.4; Schroder,
// Semiconductor Material and Device Characterization, ch. 2).
//
// d(1/C²)/dV is the slope of a straight line fitted to the `window` points centred on each point
// (ascending V), so the noise of neighbouring points does not explode in a difference quotient.
// The (window − 1)/2 points at either end, where the window does not fit, are left out. A window
// whose slope is not negative (no depletion there), or whose V are all equal, gives a gap: a point
// with W but no N_CV, never a huge or negative value.
//
//   uniform N_D, no noise         -> N_CV = N_D at every depth (to rounding)
//   a lighter layer over a heavier -> N_CV steps up at the depth of the interface
//   7 points, window 5             -> 3 points (the 3rd to the 5th in ascending V)

#include "analysis/fit/MottSchottky.h"
#include "analysis/fit/Polarity.h"
#include "analysis/measured/MeasuredData.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

inline constexpr int kSmallestProfileWindow = 3;
inline constexpr int kLargestProfileWindow = 21;
inline constexpr int kDefaultProfileWindow = 5;

struct ProfilePoint {
    double voltage;                // V of the centre point
    double depthNm;                // W in nm
    std::optional<double> density; // N_CV in cm⁻³; none in a gap
};

struct DopingProfile {
    int window = kDefaultProfileWindow;
    std::vector<ProfilePoint> points; // ascending V, so descending W under reverse bias
};

// Raises EFitError when ε_r or S is not positive, or the window is not odd and within 3–21.
// Points with C <= 0 must have been left out (the session and the batch do).
// The profile of a 1/C² that falls with V; of one that rises (slope Rising), with |d(1/C²)/dV|
// and gaps where the local slope does not rise.
DopingProfile ProfileOf(std::span<const MeasuredPoint> points, const DeviceConstants& constants,
                        int window, SlopeSign slope = SlopeSign::Falling);

// The profile of a falling 1/C² one point at a time, for a caller that writes it out rather than
// holding it all: `take` is called for each point, in ascending V. Raises as ProfileOf does,
// before the first.
void VisitProfile(std::span<const MeasuredPoint> points, const DeviceConstants& constants,
                  int window, const std::function<void(const ProfilePoint&)>& take);

// The same points one at a time, for a caller that writes them out rather than holding them all:
// `take` is called for each, in ascending V. Raises as ProfileOf does, before the first.
void VisitProfile(std::span<const MeasuredPoint> points, const DeviceConstants& constants,
                  int window, const std::function<void(const ProfilePoint&)>& take);

// Whether the window is odd and within 3–21.
bool IsProfileWindow(int window);

// Raises EFitError unless it is: "プロファイルの窓は 3〜21 の奇数の点数です (4 点)".
void CheckProfileWindow(int window);
