#pragma once

// The flat-band potential of a semiconductor electrode from its Mott–Schottky line, with the
// thermal term: 1/C² = ±2 / (q ε0 ε_r N S²) · (E − E_fb ∓ kT/q) (Gelderman, Lee and Donne,
// J. Chem. Educ. 84 (2007) 685; Bard and Faulkner, Electrochemical Methods, §18.2), so that with
// V₀ the potential where the line meets 1/C² = 0
//   n-type: E_fb = V₀ − kT/q          p-type: E_fb = V₀ + kT/q
// and on the scale of the reversible hydrogen electrode at the pH,
//   E_RHE = E_ref + E°_ref + (ln 10) kT/q · pH.
//
//   V₀ 0.3 V, n, 298.15 K -> 0.274307… V      ReferenceNamed("SCE") -> 0.241 V vs SHE
//   ReferenceNamed("0.205") -> a typed reference of 0.205 V vs SHE, named "0.205 V vs SHE"
//   ReferenceNamed("0.205 V vs SHE") -> the same: a reference's name reads back as itself
//   ReferenceText("ag/agcl") -> "Ag/AgCl (sat. KCl)"      ReferenceText("Li/Li+") -> "Li/Li+"
//   ReferenceText("0.205") -> "参照電極 (0.205 V vs SHE)"

#include "analysis/fit/PhysicalConstants.h"
#include "analysis/fit/Polarity.h"

#include <optional>
#include <string>
#include <string_view>

inline constexpr double kRoomTemperature = 298.15; // K, 25 °C

double FlatBandPotential(double interceptVoltage, Polarity polarity, double temperatureK);

struct ReferenceElectrode {
    std::string name;      // as the results name it: "Ag/AgCl (sat. KCl)", "0.205 V vs SHE"
    double potentialVsShe; // E°_ref at 25 °C, V
    bool reversible;       // RHE: its potentials are on the RHE scale at any pH
};

// By name, whatever the case and spaces: "Ag/AgCl" (sat. KCl, 0.197 V), "SCE" (0.241 V),
// "Hg/HgO" (1 M NaOH, 0.098 V), "SHE" and "NHE" (0 V), "RHE"; or a typed offset in volts vs SHE
// ("0.205", or as its name writes it, "0.205 V vs SHE"). None for anything else.
std::optional<ReferenceElectrode> ReferenceNamed(std::string_view nameOrOffset);

// How results name the reference the potentials were measured against: a known one by its name,
// a typed one by its potential, anything else as written (a flat band against it is still a flat
// band against it; only its place on the RHE scale is unknown). Empty when none is named.
std::string ReferenceText(std::string_view nameOrOffset);

// Whether the reference is one typed as its potential vs SHE rather than named.
bool IsTypedOffset(const ReferenceElectrode& reference);

// A potential against the reference on the RHE scale at the pH.
double OnReversibleHydrogenScale(double potential, const ReferenceElectrode& reference, double ph,
                                 double temperatureK);
