#pragma once

// The two chart panels as the window holds them, behind the commands' view of the window:
// Chart1 (flat) with Series2 for the C-V curve, Chart2 (three-dimensional) with Series1 for
// 1/C², both 400 × 250. The real command handlers of the calculation run against it.

#include "calculation/Calculation.h"
#include "calculation/JunctionView.h"
#include "chart/TChart.h"
#include "chart/TFastLineSeries.h"
#include "platform/FloatingPoint.h"
#include "platform/NumberSettings.h"

#include <memory>
#include <string>
#include <vector>

class RecordingReporter : public MathErrorReporter {
public:
    void Report(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

class ChartPanels : public JunctionView {
public:
    ChartPanels() {
        Chart1->SetView3D(false);
        for (TChart* chart : {Chart1.get(), Chart2.get()}) {
            chart->resize(400, 250);
        }
    }

    // The first example: N 1, e 16, ε 11.9, V_d 0.8, S 1.
    static ParameterTexts Example() { return {"1", "11.9", "0.8", "16", "1"}; }

    void CvCommand(const ParameterTexts& texts) {
        inputs = texts;
        Button1Click(state, *this);
    }
    void InvC2Command(const ParameterTexts& texts) {
        inputs = texts;
        Button2Click(state, *this);
    }

    ParameterTexts InputTexts() const override { return inputs; }
    void SetInputTexts(const ParameterTexts& texts) override { inputs = texts; }
    void SetCvFormulaTexts(const FormulaTexts&) override {}
    void SetInvC2FormulaTexts(const FormulaTexts&) override {}
    PointSeries& CvSeries() override { return *Chart1->SeriesList().at(0); }
    PointSeries& InvC2Series() override { return *Chart2->SeriesList().at(0); }
    MathErrorReporter& MathErrors() override { return reporter; }
    const NumberSettings& Settings() const override { return settings; }

    std::unique_ptr<TChart> Chart1 = std::make_unique<TChart>();
    std::unique_ptr<TChart> Chart2 = std::make_unique<TChart>();
    TFastLineSeries* Series2 = new TFastLineSeries(Chart1.get());
    TFastLineSeries* Series1 = new TFastLineSeries(Chart2.get());
    CalculationState state;
    ParameterTexts inputs;
    NumberSettings settings;
    RecordingReporter reporter;
};
