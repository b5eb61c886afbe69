#pragma once

// The window as the commands see it, without Qt: input texts to set, formula panels, two series
// that keep their points, a reporter that keeps the math-error texts, and one log of everything
// shown, in the order it was shown.

#include "calculation/JunctionView.h"
#include "platform/FloatingPoint.h"
#include "platform/NumberSettings.h"
#include "platform/PointSeries.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The first example of the window: N 1, ε 11.9, V_d 0.8, e 16, S 1 (in field order).
inline const ParameterTexts kFirstExampleTexts{.donorDensity = "1",
                                               .permittivity = "11.9",
                                               .diffusionPotential = "0.8",
                                               .densityExponent = "16",
                                               .electrodeArea = "1"};

// Keeps every point with its label and colour; when given a log, writes its name into it for each.
class VectorSeries : public PointSeries {
public:
    VectorSeries() = default;
    VectorSeries(std::string logName, std::vector<std::string>& log)
        : name(std::move(logName)), sharedLog(&log) {}

    struct Point {
        double x;
        double y;
    };

    int AddPoint(double x, double y, const std::string& label, std::uint32_t colour) override {
        if (onAdd) {
            onAdd(x, y);
        }
        labels.push_back(label);
        colours.push_back(colour);
        points.push_back({x, y});
        if (sharedLog != nullptr) {
            sharedLog->push_back(name);
        }
        return static_cast<int>(points.size()) - 1;
    }

    std::vector<Point> points;
    std::vector<std::string> labels;
    std::vector<std::uint32_t> colours;
    std::function<void(double x, double y)> onAdd; // called before the point is kept

private:
    std::string name;
    std::vector<std::string>* sharedLog = nullptr;
};

// Keeps the math-error texts; when given a log, writes "math error <text>" into it too.
class RecordingReporter : public MathErrorReporter {
public:
    RecordingReporter() = default;
    explicit RecordingReporter(std::vector<std::string>& log) : sharedLog(&log) {}

    void Report(const std::string& message) override {
        messages.push_back(message);
        if (sharedLog != nullptr) {
            sharedLog->push_back("math error " + message);
        }
    }

    std::vector<std::string> messages;

private:
    std::vector<std::string>* sharedLog = nullptr;
};

// The log names the steps "inputs", "cv formula", "1/C2 formula", "Chart1" and "Chart2" (one a
// point) and "math error <text>". The formula panels start as "old", so a test sees which of them
// a command wrote.
class FakeJunctionView : public JunctionView {
public:
    FakeJunctionView() = default;
    explicit FakeJunctionView(ParameterTexts texts) : inputs(std::move(texts)) {}
    FakeJunctionView(const FakeJunctionView&) = delete; // the series and reporter hold its log
    FakeJunctionView& operator=(const FakeJunctionView&) = delete;

    ParameterTexts InputTexts() const override { return inputs; }
    void SetInputTexts(const ParameterTexts& texts) override {
        inputs = texts;
        log.push_back("inputs");
    }
    void SetCvFormulaTexts(const FormulaTexts& texts) override {
        cvFormula = texts;
        log.push_back("cv formula");
    }
    void SetInvC2FormulaTexts(const FormulaTexts& texts) override {
        invC2Formula = texts;
        log.push_back("1/C2 formula");
    }
    PointSeries& CvSeries() override { return cvSeries; }
    PointSeries& InvC2Series() override { return invC2Series; }
    MathErrorReporter& MathErrors() override { return reporter; }
    const NumberSettings& Settings() const override { return settings; }

    ParameterTexts inputs;
    FormulaTexts cvFormula{"old", "old", "old"};
    FormulaTexts invC2Formula{"old", "old", "old"};
    NumberSettings settings;
    std::vector<std::string> log;
    VectorSeries cvSeries{"Chart1", log};
    VectorSeries invC2Series{"Chart2", log};
    RecordingReporter reporter{log};
};

inline bool operator==(const FormulaTexts& left, const FormulaTexts& right) {
    return left.coefficient == right.coefficient && left.potential == right.potential &&
           left.exponent == right.exponent;
}

inline void PrintTo(const FormulaTexts& texts, std::ostream* out) {
    *out << "{" << texts.coefficient << ", " << texts.potential << ", " << texts.exponent << "}";
}
