#pragma once

// A JunctionView for the command tests: fields to type into, and one log of everything the
// command shows, in the order it shows it.

#include "calculation/JunctionView.h"
#include "platform/FloatingPoint.h"
#include "platform/NumberSettings.h"

#include <string>
#include <vector>

class LoggedSeries : public PointSeries {
public:
    LoggedSeries(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log) {}

    int AddPoint(double x, double y, const std::string&, std::uint32_t) override {
        points.push_back({x, y});
        log_.push_back(name_);
        return static_cast<int>(points.size()) - 1;
    }

    struct Point {
        double x;
        double y;
    };
    std::vector<Point> points;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class FakeJunctionView : public JunctionView, public MathErrorReporter {
public:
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
    PointSeries& CvSeries() override { return chart1; }
    PointSeries& InvC2Series() override { return chart2; }
    MathErrorReporter& MathErrors() override { return *this; }
    const NumberSettings& Settings() const override { return settings; }
    void Report(const std::string& message) override { log.push_back("math error " + message); }

    ParameterTexts inputs;
    FormulaTexts cvFormula;
    FormulaTexts invC2Formula;
    NumberSettings settings;
    std::vector<std::string> log;
    LoggedSeries chart1{"Chart1", log};
    LoggedSeries chart2{"Chart2", log};
};
