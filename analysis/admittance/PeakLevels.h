#pragma once

// Which peaks of a temperature series belong to one defect level: each level's peak moves to
// higher frequencies as T rises, along the straight Arrhenius line of ArrheniusFit.h, so the peaks
// are followed from the coldest curve up.
//
// The curves are taken in ascending T (equal T in the order given). A level seen at two or more
// temperatures expects its next peak at the f₀ its Arrhenius line through its peaks so far gives,
// and takes the nearest peak within a factor kFollowFactor of it; a level seen at one temperature
// only takes a peak from half its f₀ to kFirstStepFactor times it (a level cannot move far down in
// f as T rises). Of all the pairs of a level and a peak of the next curve, the closest in ln f
// pair first, each level and peak at most once; a peak that no level takes begins a level. A
// level may miss curves (a peak hidden by noise) and go on.
//
// The levels with peaks at kSmallestLevelTemperatures or more different temperatures are kept,
// numbered by their coldest peak (a lower f₀ first at equal T).
//
//   one level seen at 12 temperatures                   -> 1 level of 12 peaks
//   two levels, the deeper one at the lower f at each T -> 2 levels, none mixed
//   peaks at random frequencies                         -> no level of 3 peaks, or levels that
//                                                          FitArrhenius may reject

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

inline constexpr double kFollowFactor = 3.0;
inline constexpr double kFirstStepFactor = 100.0;
inline constexpr int kSmallestLevelTemperatures = 3;

struct CurvePeakFrequencies {
    double temperatureK;               // a curve whose T is no positive number is passed over
    std::vector<double> frequenciesHz; // f₀ of the curve's peaks, positive
};

struct LevelPeak {
    std::size_t curve; // index into the curves given
    std::size_t peak;  // index into that curve's frequencies
};

struct PeakLevel {
    std::vector<LevelPeak> peaks; // ascending T
};

std::vector<PeakLevel> FollowPeaks(std::span<const CurvePeakFrequencies> curves);
