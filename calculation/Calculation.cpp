#include "calculation/Calculation.h"

#include "platform/FloatingPoint.h"
#include "platform/NumberToText.h"
#include "platform/TextToNumber.h"

// Arithmetic follows the program's floating-point environment: every intermediate is an
// Extended, and a value is rounded to double (StoreDouble) only where a member is stored or a
// step rounds it; the decimal constants (0.8, 0.05) are doubles. The library routines are the
// standard double functions: the power of ten is std::pow's double, and the root is std::sqrt
// of the radicand already rounded to double. powl or an extended root rounded on storing give
// the same values for every reference point in the tests, but change the last bit of some
// other points; the double routines are what the math library of the program provides.

namespace {

constexpr double kBiasStep = 0.05;
constexpr double kBiasLimit = 10.0;

// C at the current point: sqrt((10^CvExponent × CvCoefficient) / PotentialDrop), the radicand
// rounded to double before the root.
double CapacitanceAt(const CalculationState& state, MathErrorReporter& mathErrors) {
    const Extended power = Power(10.0, state.CvExponent, mathErrors);
    const Extended scaled = Multiply(power, state.CvCoefficient);
    const double radicand = StoreDouble(Divide(scaled, state.PotentialDrop));
    return SquareRoot(radicand, mathErrors);
}

// 1/C² at the current point: 10^InvC2Exponent × (InvC2Coefficient × PotentialDrop).
double InvCapacitanceSquaredAt(const CalculationState& state, MathErrorReporter& mathErrors) {
    const Extended slope = Multiply(state.InvC2Coefficient, state.PotentialDrop);
    const Extended power = Power(10.0, state.InvC2Exponent, mathErrors);
    return StoreDouble(Multiply(power, slope));
}

} // namespace

void ReadParameters(CalculationState& state, const ParameterTexts& texts,
                    const NumberSettings& settings) {
    state.DonorDensity = TextToNumber(texts.donorDensity, settings);
    state.Permittivity = TextToNumber(texts.permittivity, settings);
    state.DiffusionPotential = TextToNumber(texts.diffusionPotential, settings);
    state.DensityExponent = TextToNumber(texts.densityExponent, settings);
    state.ElectrodeArea = TextToNumber(texts.electrodeArea, settings);
}

FormulaTexts ShowCvFormula(CalculationState& state, const NumberSettings& settings) {
    const Extended coefficient =
        Multiply(Multiply(Multiply(Multiply(kPointEight, state.Permittivity), state.DonorDensity),
                          state.ElectrodeArea),
                 state.ElectrodeArea);
    state.CvCoefficient = StoreDouble(coefficient);
    state.CvPotential = state.DiffusionPotential;
    state.CvExponent = StoreDouble(Subtract(state.DensityExponent, 19));
    return {NumberToText(state.CvCoefficient, settings), NumberToText(state.CvPotential, settings),
            NumberToText(state.CvExponent, settings)};
}

FormulaTexts ShowInvC2Formula(CalculationState& state, const NumberSettings& settings) {
    const Extended divisor =
        Multiply(Multiply(Multiply(state.DonorDensity, state.Permittivity), state.ElectrodeArea),
                 state.ElectrodeArea);
    state.InvC2Coefficient = StoreDouble(Divide(1.25, divisor));
    state.InvC2Potential = state.DiffusionPotential;
    state.InvC2Exponent = StoreDouble(Subtract(19, state.DensityExponent));
    return {NumberToText(state.InvC2Coefficient, settings),
            NumberToText(state.InvC2Potential, settings),
            NumberToText(state.InvC2Exponent, settings)};
}

void SweepBias(CalculationState& state, SweepMode mode, PointSeries& cvSeries,
               PointSeries& invC2Series, MathErrorReporter& mathErrors) {
    const bool withCv = mode != SweepMode::InvC2Curve;
    const bool withInvC2 = mode != SweepMode::CvCurve;
    // The bias is accumulated by repeated addition, never computed as k × 0.05: the rounding
    // of each sum decides which biases lie below the bounds.
    for (state.BiasVoltage = 0.0; state.BiasVoltage <= kBiasLimit;
         state.BiasVoltage = StoreDouble(Add(state.BiasVoltage, kBiasStep))) {
        state.PotentialDrop = StoreDouble(Subtract(state.DiffusionPotential, state.BiasVoltage));
        if (!(state.PotentialDrop > 0)) {
            return;
        }
        if (withCv) {
            state.Capacitance = CapacitanceAt(state, mathErrors);
        }
        if (withInvC2) {
            state.InvCapacitanceSquared = InvCapacitanceSquaredAt(state, mathErrors);
        }
        if (withCv) {
            cvSeries.AddPoint(state.BiasVoltage, state.Capacitance, {}, kUseSeriesColour);
        }
        if (withInvC2) {
            invC2Series.AddPoint(state.BiasVoltage, state.InvCapacitanceSquared, {},
                                 kUseSeriesColour);
        }
    }
}

void Button1Click(CalculationState& state, JunctionView& view) {
    ReadParameters(state, view.InputTexts(), view.Settings());
    view.SetCvFormulaTexts(ShowCvFormula(state, view.Settings()));
    SweepBias(state, SweepMode::CvCurve, view.CvSeries(), view.InvC2Series(), view.MathErrors());
}

void Button2Click(CalculationState& state, JunctionView& view) {
    ReadParameters(state, view.InputTexts(), view.Settings());
    view.SetInvC2FormulaTexts(ShowInvC2Formula(state, view.Settings()));
    SweepBias(state, SweepMode::InvC2Curve, view.CvSeries(), view.InvC2Series(), view.MathErrors());
}
