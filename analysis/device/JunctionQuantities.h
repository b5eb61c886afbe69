#pragma once

// What a fitted junction tells of the device, in closed form. SI inside; N in cm⁻³, V in volts,
// T in kelvin, lengths and fields in the units their names say.
//
// Effective density of states at T (Sze & Ng, Physics of Semiconductor Devices, 3rd ed., Wiley
// 2007, ch. 1: N_c = 2 (2π m* kT / h²)^{3/2}, so N ∝ T^{3/2} for a mass that does not change):
//   N(T) = N(300 K) · (T / 300 K)^{3/2}                  (3.2e19, 150 K) -> 1.1314e19 (÷ 2^{3/2})
// Barrier height of a Schottky contact from its built-in potential (Sze & Ng, ch. 3, the C–V
// method: qφ_B = qV_bi + qV_n + kT with qV_n = kT ln(N_c/N_D) the depth of the Fermi level):
//   φ_B = V_d + kT/q + (kT/q) ln(N_c / N_D)   (n-type; N_v and N_A for p-type), in eV
//   (V_d 0.5, N_D 1e16, N_c 3.2e19, 300 K) -> 0.5 + 0.025852 + 0.025852·ln 3200 = 0.734501…
// and its standard error, which follows N_D and V_d together because both come from the one
// line 1/C² = a + bV (V_d = −a/b, N_D ∝ −1/b): by the delta method with the covariance of a and b,
//   σ(φ_B) = (s/|b|) √(1/n + (V₀ ∓ kT/q − V̄)² / Σ(V − V̄)²),
// the form of σ(V_d) with V₀ moved by kT/q against the forward direction in its place (− for a
// 1/C² that falls with V, + for one that rises; V₀ = −a/b on the file's axis, s the residuals'
// deviation, n the points).
// Depletion width and maximum field at zero bias of the one-sided abrupt junction (depletion
// approximation, Sze & Ng ch. 2):
//   W₀ = √(2 ε0 ε_r V_d / (q N))      (N 1e16, V_d 0.8, ε_r 11.9) -> 324.38… nm
//   E_max = q N W₀ / (ε0 ε_r)         (same)                      -> 4.9325…e4 V/cm
// Resistivity of the neutral material (Sze & Ng ch. 1, ρ = 1 / (q (n μ_n + p μ_p)), n = N):
//   ρ = 1 / (q μ N)                   (N 1e14, μ 1400) -> 44.58… Ω·cm
//
// Each function returns the number as computed; a caller shows it only when it is finite.

#include "analysis/fit/MottSchottkyFit.h"

#include <optional>

inline constexpr double kReferenceTemperatureK = 300.0;

double DensityOfStatesAt(double densityAt300K, double kelvin);

double BarrierHeightEv(double diffusionPotential, double density, double densityOfStates,
                       double kelvin);

// None when the fit has no residual deviation (two points).
std::optional<double> BarrierHeightErrorEv(const MottSchottkyFit& fit, double kelvin);

double ZeroBiasWidthNm(double diffusionPotential, double density, double relativePermittivity);

double MaximumFieldVPerCm(double density, double widthNm, double relativePermittivity);

double ResistivityOhmCm(double density, double mobility);
