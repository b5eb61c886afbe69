#pragma once

// A curve whose 1/C² rises with V seen as one that falls, by V -> −V, so that the automatic range
// and the profile, written for a falling 1/C², serve both; and the fit turned back (the profile
// turns its points back itself, DopingProfile.cpp).
//
//   points (−1, C1), (0, C2)   -> (0, C2), (1, C1)       (ascending V again)
//   a fit over 0…1 V of the mirrored points -> over −1…0 V: slope and residual voltages negated,
//   the intercept on the V axis negated; N and V_d (measured forwards) as they are

#include "analysis/fit/MottSchottkyFit.h"

#include <span>
#include <vector>

// Which way 1/C² goes over the whole curve (the least-squares slope over the points with C > 0;
// falling when it is not positive).
SlopeSign OverallSlope(std::span<const MeasuredPoint> points);

std::vector<MeasuredPoint> MirroredPoints(std::span<const MeasuredPoint> points);
MottSchottkyFit UnmirroredFit(MottSchottkyFit fit);
