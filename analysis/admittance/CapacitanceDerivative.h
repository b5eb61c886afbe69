#pragma once

// The derivative of a C–f curve that shows its steps as peaks:
//   D(f) = −f dC/df = −dC/d ln f = −ω dC/dω,
// the quantity of admittance spectroscopy (Walter et al., J. Appl. Phys. 80, 4411 (1996)). For one
// trap level C(ω) = C_hf + ΔC / (1 + (ω/ω₀)²), D peaks at ω = ω₀
// with the height ΔC / 2.
//
// dC/d ln f is the slope of a straight line fitted to C against ln f over the `window` points
// centred on each point (ascending f), as the doping profile takes d(1/C²)/dV, so the noise of
// neighbouring points does not explode in a difference quotient. The (window − 1)/2 points at
// either end are left out. Each slope carries its standard error s / √Σ(ln f − mean)², s the
// residual deviation of that window's line.
//
//   C = a − b ln f exactly         -> D = b at every point (to rounding)
//   7 points, window 5              -> 3 points (the 3rd to the 5th in ascending f)
//   a frequency <= 0 or twice       -> EAdmittanceError

#include "analysis/admittance/AdmittanceData.h"

#include <span>
#include <vector>

inline constexpr int kSmallestDerivativeWindow = 3;
inline constexpr int kLargestDerivativeWindow = 21;
inline constexpr int kDefaultDerivativeWindow = 5;

struct DerivativePoint {
    double frequencyHz;   // f of the centre point
    double value;         // −dC/d ln f in F
    double standardError; // of value, F
};

struct CapacitanceDerivative {
    int window = kDefaultDerivativeWindow;
    std::vector<DerivativePoint> points; // ascending f
    // ln f of every measured point, ascending: the window of points[j] is logFrequencies[j] to
    // logFrequencies[j + window − 1].
    std::vector<double> logFrequencies;
    double largestCapacitance = 0.0; // the largest |C| of the curve, the scale of its steps
    double capacitanceNoise = 0.0;   // σ of C, from the windows' residuals (see DerivativeNoise)
};

// Whether the window is odd and within 3–21.
bool IsDerivativeWindow(int window);

// Raises EAdmittanceError unless IsDerivativeWindow: "微分の窓は 3〜21 の奇数の点数です (4 点)".
void CheckDerivativeWindow(int window);

// Raises EAdmittanceError for a bad window, a frequency that is not a positive finite number, a
// capacitance that is not finite, two points of the same frequency, or C so large that a slope
// overflows. Fewer points than the
// window give no points.
CapacitanceDerivative DerivativeOf(std::span<const FrequencyPoint> points, int window);

// The noise of D on this curve, from the points' standard errors σᵢ with ν = window − 2 degrees of
// freedom each: √(median σᵢ² / m_ν), m_ν ≈ (1 − 2/(9ν))³ the median of χ²_ν / ν (Wilson and
// Hilferty, PNAS 17, 684 (1931)). The median, not the mean, so that the few windows where the
// curve bends (their residuals are no noise) do not count; 0 without points. capacitanceNoise is
// the same estimate of the windows' residual deviations s.
double DerivativeNoise(const CapacitanceDerivative& derivative);

// ∂Dⱼ/∂Cᵢ of the point j for the measured point i of its window (i from 0 to window − 1): the
// window's least-squares slope is Σ (xᵢ − x̄) Cᵢ / Σ (xᵢ − x̄)², so −(xᵢ − x̄) / Σ (xᵢ − x̄)².
double DerivativeWeight(const CapacitanceDerivative& derivative, std::size_t point,
                        std::size_t windowPoint);
