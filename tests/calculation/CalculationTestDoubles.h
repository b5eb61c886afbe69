#pragma once

// Small stand-ins for the window: a series that keeps its points in a vector, a reporter that
// collects the math-error texts, and a view built from both.

#include "calculation/JunctionView.h"
#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"
#include "platform/NumberSettings.h"
#include "platform/PointSeries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

struct SeriesPoint {
    double x;
    double y;
};

class VectorSeries : public PointSeries {
public:
    int AddPoint(double x, double y, const std::string& label, std::uint32_t colour) override {
        if (onAdd) {
            onAdd(x, y);
        }
        labels.push_back(label);
        colours.push_back(colour);
        points.push_back({x, y});
        return static_cast<int>(points.size()) - 1;
    }

    std::vector<SeriesPoint> points;
    std::vector<std::string> labels;
    std::vector<std::uint32_t> colours;
    std::function<void(double x, double y)> onAdd; // called before the point is kept
};

class RecordingReporter : public MathErrorReporter {
public:
    void Report(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

class FakeView : public JunctionView {
public:
    explicit FakeView(ParameterTexts texts) : inputs(std::move(texts)) {}

    ParameterTexts InputTexts() const override { return inputs; }
    void SetInputTexts(const ParameterTexts& texts) override { inputs = texts; }
    void SetCvFormulaTexts(const FormulaTexts& texts) override { cvFormula = texts; }
    void SetInvC2FormulaTexts(const FormulaTexts& texts) override { invC2Formula = texts; }
    PointSeries& CvSeries() override { return cvSeries; }
    PointSeries& InvC2Series() override { return invC2Series; }
    MathErrorReporter& MathErrors() override { return reporter; }
    const NumberSettings& Settings() const override { return settings; }

    ParameterTexts inputs;
    FormulaTexts cvFormula{"old", "old", "old"};
    FormulaTexts invC2Formula{"old", "old", "old"};
    VectorSeries cvSeries;
    VectorSeries invC2Series;
    RecordingReporter reporter;
    NumberSettings settings;
};

inline bool operator==(const FormulaTexts& left, const FormulaTexts& right) {
    return left.coefficient == right.coefficient && left.potential == right.potential &&
           left.exponent == right.exponent;
}

inline void PrintTo(const FormulaTexts& texts, std::ostream* out) {
    *out << "{" << texts.coefficient << ", " << texts.potential << ", " << texts.exponent << "}";
}

// The first example of the window: N 1, ε 11.9, V_d 0.8, e 16, S 1.
inline ParameterTexts SiliconExample() {
    return {"1", "11.9", "0.8", "16", "1"};
}

// The message of the Exception that the action raises, or "" when it raises none.
template <typename Action> std::string ThrownMessage(Action&& action) {
    try {
        action();
    } catch (const Exception& error) {
        return error.Message();
    }
    return {};
}

// Names a parameterised case after its name column.
template <typename Case> std::string CaseName(const testing::TestParamInfo<Case>& row) {
    return row.param.name;
}
