#pragma once

#include "calculation/CalculationState.h"
#include "platform/PointSeries.h"

#include <string>

class MathErrorReporter;
struct NumberSettings;

// The texts of the five input fields, Edit1 to Edit5, in field order.
struct ParameterTexts {
    std::string donorDensity;       // Edit1: mantissa N
    std::string permittivity;       // Edit2: ε
    std::string diffusionPotential; // Edit3: V_d
    std::string densityExponent;    // Edit4: exponent e
    std::string electrodeArea;      // Edit5: S
};

// The three texts of one formula panel: coefficient, potential, exponent
// (Edit11, Edit6, Edit7 for the C formula; Edit8, Edit9, Edit10 for 1/C²).
struct FormulaTexts {
    std::string coefficient;
    std::string potential;
    std::string exponent;
};

// What the commands need of the window. The main window implements it; tests use a small fake.
class JunctionView {
public:
    virtual ~JunctionView() = default;
    virtual ParameterTexts InputTexts() const = 0;
    virtual void SetInputTexts(const ParameterTexts& texts) = 0;
    virtual void SetCvFormulaTexts(const FormulaTexts& texts) = 0;
    virtual void SetInvC2FormulaTexts(const FormulaTexts& texts) = 0;
    // The first series of Chart1 (C against V) and of Chart2 (1/C² against V).
    virtual PointSeries& CvSeries() = 0;
    virtual PointSeries& InvC2Series() = 0;
    virtual MathErrorReporter& MathErrors() = 0;
    virtual const NumberSettings& Settings() const = 0;
};
