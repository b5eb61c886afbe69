#pragma once

// The two chart panels as the window holds them, behind the commands' view of the window:
// Chart1 (flat) with Series2 for the C-V curve, Chart2 (three-dimensional) with Series1 for
// 1/C², both 400 × 250. The real command handlers of the calculation run against it.

#include "calculation/Calculation.h"
#include "chart/TChart.h"
#include "chart/TFastLineSeries.h"
#include "tests/support/FakeJunctionView.h"

#include <memory>

class ChartPanels : public FakeJunctionView {
public:
    ChartPanels() {
        Chart1->SetView3D(false);
        for (TChart* chart : {Chart1.get(), Chart2.get()}) {
            chart->resize(400, 250);
        }
    }

    void CvCommand(const ParameterTexts& texts) {
        inputs = texts;
        Button1Click(state, *this);
    }
    void InvC2Command(const ParameterTexts& texts) {
        inputs = texts;
        Button2Click(state, *this);
    }

    PointSeries& CvSeries() override { return *Chart1->SeriesList().at(0); }
    PointSeries& InvC2Series() override { return *Chart2->SeriesList().at(0); }

    std::unique_ptr<TChart> Chart1 = std::make_unique<TChart>();
    std::unique_ptr<TChart> Chart2 = std::make_unique<TChart>();
    TFastLineSeries* Series2 = new TFastLineSeries(Chart1.get());
    TFastLineSeries* Series1 = new TFastLineSeries(Chart2.get());
    CalculationState state;
};
