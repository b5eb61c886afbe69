#pragma once

// The junction calculation: reading the parameters, the two formulas and the bias sweep.
// Every operation works on a CalculationState and raises the Exception family on failure;
// what an operation stored before the failing step stays stored.

#include "calculation/CalculationState.h"
#include "calculation/JunctionView.h"
#include "platform/PointSeries.h"

class MathErrorReporter;
struct NumberSettings;

// Converts the five texts in field order (Edit1, Edit2, Edit3, Edit4, Edit5) into DonorDensity,
// Permittivity, DiffusionPotential, DensityExponent and ElectrodeArea, storing each at once.
// The first text that fails ends it with EConvertError or EOverflow.
void ReadParameters(CalculationState& state, const ParameterTexts& texts,
                    const NumberSettings& settings);

// CvCoefficient = 0.8·ε·N·S·S, CvPotential = V_d, CvExponent = e − 19; returns their texts.
FormulaTexts ShowCvFormula(CalculationState& state, const NumberSettings& settings);

// InvC2Coefficient = 1.25 / (N·ε·S·S), InvC2Potential = V_d, InvC2Exponent = 19 − e.
FormulaTexts ShowInvC2Formula(CalculationState& state, const NumberSettings& settings);

enum class SweepMode { CvCurve, InvC2Curve, BothCurves };

// Bias from 0 in steps of 0.05 while V <= 10 and V_d − V > 0, appending (V, C) to cvSeries
// and/or (V, 1/C²) to invC2Series.
void SweepBias(CalculationState& state, SweepMode mode, PointSeries& cvSeries,
               PointSeries& invC2Series, MathErrorReporter& mathErrors);

// The two button commands as sequences of the operations above.
void Button1Click(CalculationState& state, JunctionView& view); // the C–V command
void Button2Click(CalculationState& state, JunctionView& view); // the 1/C² command
