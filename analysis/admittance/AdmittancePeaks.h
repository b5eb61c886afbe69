#pragma once

// The steps of a C–f curve, found as peaks of D = −f dC/df (CapacitanceDerivative).
//
// A peak is a point of D above both neighbours (the first of equal tops) that stands out of the
// noise σ = DerivativeNoise: its height and its prominence (the height above the higher of the
// two lowest points between it and a higher point of D, or the end, on either side) are both
// above kPeakSignificance σ, and above kSmallestStep × the largest C of the curve, below which a
// step is rounding. Only positive peaks count: C falls as f rises past a level's ω₀.
//
// f₀ is refined between measured points: the vertex of the least-squares parabola in ln f
// (PeakVertex.h) through the top and the points beside it that stand above half its prominence
// (at least its two neighbours; the parabola through those three when the wider one has no top
// inside them). The half-prominence width follows the peak, not the sampling: a level's peak is
// about 1.8 wide in ln f however densely it is measured. Its standard error is that of the vertex
// by the delta method, through D down to the measured C, each with the noise σ_C of the curve
// (capacitanceNoise), since neighbouring values of D share points: σ(ln f₀)² = σ_C² Σᵢ (∂u*/∂Cᵢ)²,
// σ(f₀) = f₀ σ(ln f₀). The wider and flatter the peak and the noisier C, the larger.
//
//   one level, ω₀ inside the range    -> one peak, f₀ = ω₀ / 2π within a fraction of a step
//   C constant (with or without noise) -> no peak
//   a step whose ω₀ lies beyond the range -> no peak (D rises to the end but has no top)

#include "analysis/admittance/CapacitanceDerivative.h"

#include <optional>
#include <string>
#include <vector>

inline constexpr double kPeakSignificance = 6.0;
inline constexpr double kSmallestStep = 1e-6;

struct AdmittancePeak {
    double frequencyHz;                    // f₀
    std::optional<double> standardErrorHz; // none for a peak the user placed off a top
    double height;                         // D at f₀, F
    bool placedByUser = false;

    bool operator==(const AdmittancePeak&) const = default;
};

// Ascending f₀.
std::vector<AdmittancePeak> FindPeaks(const CapacitanceDerivative& derivative);

// A peak the user places at f: when a top that stands out of the noise as FindPeaks requires lies
// within (window − 1)/2 points of the point nearest f, that top refined as FindPeaks refines it;
// else f itself, with D interpolated linearly in ln f and no standard error (a bump of the noise
// has no f₀ to refine). Raises EAdmittanceError when f lies outside the frequencies of D or is no
// positive number.
AdmittancePeak PeakNear(const CapacitanceDerivative& derivative, double frequencyHz);

// A frequency to three digits in Hz, kHz, MHz or GHz, as messages and menus name a place:
// 31.697… -> "31.7 Hz", 1 261 914.7 -> "1.26 MHz", 999 960 -> "1 MHz".
std::string RoundedFrequencyText(double hertz);
