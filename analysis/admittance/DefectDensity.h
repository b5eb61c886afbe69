#pragma once

// The defect density of states from one C–f curve, after Walter et al., J. Appl. Phys. 80, 4411
// (1996):
//   N_t(E_ω) = −(V_d / (q W)) · (dC/dω) · (ω / kT),   E_ω = kT ln(2 ξ₀ T² / ω),
// C per unit area, V_d the diffusion potential and W the depletion width of the junction at the
// bias of the measurement, ξ₀ the prefactor of the level's Arrhenius fit, E_ω the depth of the
// states below the band edge that answer at ω. With D = −ω dC/dω = −f dC/df of
// CapacitanceDerivative and C per device (S the area):
//   N_t = V_d D / (q W S kT),
// in cm⁻³ eV⁻¹ with kT in eV; E_ω in eV. W comes from the Mott–Schottky fit of a C–V curve of the
// same device: W = √(2 ε0 ε_r (V_d − V) / (q N_D)) at the bias V (Sze, Physics of Semiconductor
// Devices, §2.3).
//
//   D = 1 pF, V_d 0.5 V, W 100 nm, S 1 mm², T 300 K -> N_t = 1.20716… × 10¹⁵ cm⁻³ eV⁻¹
//   ω = 2 ξ₀ T²                                      -> E_ω = 0

#include "analysis/admittance/CapacitanceDerivative.h"
#include "analysis/fit/MottSchottky.h"

#include <vector>

struct DensityDevice {
    double diffusionPotential = 0.0; // V_d in V
    double depletionWidthNm = 0.0;   // W at the bias of the C–f curve
    double areaMm2 = 0.0;            // S
};

struct DensityPoint {
    double frequencyHz;
    double energyEv; // E_ω
    double density;  // N_t in cm⁻³ eV⁻¹; negative where C rises with f (noise)
};

// One point per point of D, ascending f (so descending E_ω). Raises EAdmittanceError when V_d, W,
// S, T or ξ₀ is no positive finite number.
std::vector<DensityPoint> DefectDensityOf(const CapacitanceDerivative& derivative,
                                          double temperatureK, double prefactor,
                                          const DensityDevice& device);

// W = √(2 ε0 ε_r (V_d − V) / (q N_D)) in nm. Raises EAdmittanceError unless ε_r and N_D are
// positive and V < V_d.
double DepletionWidthNm(const JunctionValues& junction, double relativePermittivity, double biasV);
