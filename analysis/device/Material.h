#pragma once

// The semiconductors the analysis knows, with the parameters that the device quantities need:
// the relative permittivity ε_r, the effective densities of states of the conduction and valence
// bands N_c, N_v at 300 K (cm⁻³) and the electron and hole mobilities μ_n, μ_p at 300 K
// (cm²/(V·s), the lattice-limited values of lightly doped material). A value the literature does
// not settle for the material is absent, never guessed; the user may give or change each one.
//
// Sources, each value as given there:
//   Si, Ge, GaAs, InP, GaN (wurtzite), 4H-SiC: M. Levinshtein, S. Rumyantsev, M. Shur (eds.),
//     Handbook Series on Semiconductor Parameters, vols. 1–2 (World Scientific, 1996, 1999), as
//     tabulated in the Ioffe Institute's NSM archive "Physical properties of semiconductors".
//   CdTe, Cu(In,Ga)Se₂, ZnO: M. Gloeckler, A. L. Fahrenbruch, J. R. Sites, "Numerical modeling
//     of CIGS and CdTe solar cells: setting the baseline", Proc. 3rd World Conference on
//     Photovoltaic Energy Conversion (2003), pp. 491–494, Table I.
//   TiO₂ (anatase): R. J. Gonzalez, R. Zallen, H. Berger, Phys. Rev. B 55, 7014 (1997): static
//     ε 45.1 ⊥ c and 22.7 ∥ c; their mean over the directions (2·45.1 + 22.7)/3.
//   α-Fe₂O₃ (hematite): R. A. Lunt, A. J. Jackson, A. Walsh, Chem. Phys. Lett. 586, 67 (2013):
//     static ε 26.41 ⊥ c and 17.84 ∥ c; their mean over the directions. They note that measured
//     values of films spread from 12 to 120 with the microstructure: give the one that fits yours.
//
//   MaterialNamed("si") -> Si: ε_r 11.7, N_c 3.2e19, N_v 1.8e19, μ_n 1400, μ_p 450
//   MaterialNamed("TiO2") -> TiO₂: ε_r 37.63…, no N_c, N_v, μ
//   MaterialNamed("other") -> no value at all      MaterialNamed("Sn") -> EDeviceError

#include <optional>
#include <span>
#include <string>
#include <string_view>

struct MaterialParameters {
    std::optional<double> relativePermittivity;
    std::optional<double> conductionDensity300K; // N_c in cm⁻³
    std::optional<double> valenceDensity300K;    // N_v in cm⁻³
    std::optional<double> electronMobility;      // μ_n in cm²/(V·s)
    std::optional<double> holeMobility;          // μ_p in cm²/(V·s)
};

struct Material {
    std::string_view name;      // as shown: "Si", "4H-SiC", "α-Fe₂O₃"
    std::string_view asciiName; // as typed on a command line: "Si", "4H-SiC", "Fe2O3"
    MaterialParameters parameters;
};

// Every material, in the order a list shows them, "other" (no values) last.
std::span<const Material> KnownMaterials();

// By its shown or ASCII name, whatever the case. Raises EDeviceError naming the known ones.
const Material& MaterialNamed(std::string_view name);

// "Si, Ge, GaAs, InP, GaN, 4H-SiC, CdTe, CIGS, ZnO, TiO2, Fe2O3, other"
std::string MaterialNamesText();

// The values of `preset` with each one the user gave in its place.
MaterialParameters WithOverrides(const MaterialParameters& preset, const MaterialParameters& given);
