#pragma once

// The losses of a measured point at the angular frequency ω = 2πf, in the two equivalent
// circuits an LCR meter reports: C_p in parallel with G (= 1/R_p), or C_s in series with R_s.
// Either is turned into the other exactly (Keysight Technologies, "Impedance Measurement
// Handbook", 6th ed., 2016, the series and parallel equivalent circuits):
//   D = G / (ω C_p) = ω C_s R_s            (dissipation factor, tan δ)
//   C_s = C_p (1 + D²),  C_p = C_s / (1 + D²),  G = ω C_p D
//   θ = arctan(1 / D)                      (phase of the admittance: 90° lossless, 0° a resistor)
//
//   C_p 100 pF, G 62.83 µS at 100 kHz -> D 1 (≈), θ 45°, C_s 200 pF
//   C_s 1 nF, R_s 100 Ω at 1 MHz      -> D 0.6283…, C_p 716.96… pF
//
// A point is lossy when θ is below the threshold (default 45°, where G equals ωC_p).

#include "analysis/measured/MeasuredData.h"

inline constexpr double kDefaultLossThresholdDegrees = 45.0;

// A point in the parallel circuit: C_p in F and G in S.
struct ParallelPoint {
    double capacitance;
    double conductance;
};

// Raises EDeviceError when the loss is negative or not finite, or the kind does not belong to
// the circuit (R_s with a C_p, G or R_p with a C_s).
ParallelPoint ParallelOf(double capacitance, CapacitanceCircuit circuit, LossKind kind, double loss,
                         double angularFrequency);

double AngularFrequency(double hertz);
double DissipationOf(const ParallelPoint& point, double angularFrequency);
double PhaseAngleDegrees(double dissipation);
double SeriesCapacitance(double parallelCapacitance, double dissipation);
double ParallelCapacitance(double seriesCapacitance, double dissipation);
