#pragma once

// The Arrhenius plot of a defect level: its peaks' angular frequencies ω₀ = 2π f₀ against the
// temperature follow the thermal emission rate
//   ω₀ = 2 ξ₀ T² exp(−E_a / kT)    (Walter et al., J. Appl. Phys. 80, 4411 (1996)),
// so y = ln(ω₀ / T²) (ω₀ in s⁻¹, T in K) is a straight line in x = 1/T:
//   y = ln(2 ξ₀) − (E_a / k) x,   E_a = −k · slope,   ξ₀ = exp(intercept) / 2.
// The line is fitted by ordinary least squares (LeastSquares.h); the standard errors follow from
// its variances, σ(slope) = s / √Σ(x − x̄)², σ(intercept) = s √(1/n + x̄² / Σ(x − x̄)²), so
// σ(E_a) = k σ(slope) and, by the delta method, σ(ξ₀) = ξ₀ σ(intercept) (for σ(intercept) near 1
// or above, ξ₀ is only known within a factor exp(±σ(intercept))).
//
//   ω₀ of E_a = 0.1 eV, ξ₀ = 10⁵ s⁻¹K⁻² at 10 temperatures -> E_a 0.1, ξ₀ 10⁵ (to rounding)
//   two points                 -> E_a and ξ₀ without standard errors
//   ω₀/T² falling as T rises   -> EAdmittanceError (no thermally activated level)

#include <optional>
#include <span>

struct ArrheniusPoint {
    double temperatureK;
    double frequencyHz; // f₀ of the peak
};

struct ArrheniusFit {
    int pointCount = 0;
    double lowK = 0.0; // the temperatures of the points
    double highK = 0.0;
    double activationEnergyEv = 0.0;
    std::optional<double> activationEnergyStderrEv; // none for two points
    double prefactor = 0.0;                         // ξ₀ in s⁻¹ K⁻²
    std::optional<double> prefactorStderr;
    double intercept = 0.0; // of y = ln(ω₀/T²) against x = 1/T
    double slope = 0.0;     // K
    double rSquared = 0.0;
};

// x = 1/T and y = ln(2π f₀ / T²) of a point, as the plot shows it.
double ArrheniusX(const ArrheniusPoint& point);
double ArrheniusY(const ArrheniusPoint& point);

// ω₀ = 2 ξ₀ T² exp(−E_a / kT) in s⁻¹.
double EmissionRate(double activationEnergyEv, double prefactor, double temperatureK);

// Raises EAdmittanceError for fewer than two points, a T or f₀ that is no positive finite number,
// all T equal, a slope >= 0 (E_a <= 0), or a ξ₀ (or its error) beyond the double range.
ArrheniusFit FitArrhenius(std::span<const ArrheniusPoint> points);
