#pragma once

// The fifteen values of the junction calculation, in their fixed order. A new window starts with
// all of them at +0.0, and nothing resets them later.
struct CalculationState {
    double DonorDensity = 0.0;
    double Permittivity = 0.0;
    double DiffusionPotential = 0.0;
    double DensityExponent = 0.0;
    double CvCoefficient = 0.0;
    double InvC2Coefficient = 0.0;
    double CvPotential = 0.0;
    double InvC2Potential = 0.0;
    double CvExponent = 0.0;
    double InvC2Exponent = 0.0;
    double PotentialDrop = 0.0;
    double ElectrodeArea = 0.0;
    double Capacitance = 0.0;
    double InvCapacitanceSquared = 0.0;
    double BiasVoltage = 0.0;
};
