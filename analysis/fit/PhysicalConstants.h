#pragma once

// The physical constants of the analysis, in SI units. The main window's formulas keep their own
// q = 1.6e-19 and ε0 = 8.85e-12; everything measured data is turned into uses these.
//
//   q  = 1.602176634e-19 C     exact since the 2019 redefinition of the SI
//   k  = 1.380649e-23 J/K      exact since the 2019 redefinition of the SI
//   ε0 = 8.8541878188e-12 F/m  CODATA 2022 (Mohr et al., Rev. Mod. Phys. 97, 025002 (2025));
//                              relative standard uncertainty 1.6e-10

inline constexpr double kElementaryCharge = 1.602176634e-19;    // C
inline constexpr double kBoltzmannConstant = 1.380649e-23;      // J/K
inline constexpr double kVacuumPermittivity = 8.8541878188e-12; // F/m

// kT/q in volts: the thermal voltage at T kelvin.
inline constexpr double ThermalVoltage(double kelvin) {
    return kBoltzmannConstant * kelvin / kElementaryCharge;
}
