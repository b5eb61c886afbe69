#pragma once

// The small pieces that the window 測定データの解析 and its tab アドミッタンス build alike: a label
// that wraps its text, a chart panel that says what it shows, a point in its series' colour.

#include "chart/TChart.h"
#include "platform/PointSeries.h"

#include <QLabel>
#include <QString>

inline QLabel* WrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// The panel's title and axis titles; its legend lists the series by name.
inline void Describe(TChart* chart, const QString& title, const QString& bottomTitle,
                     const QString& leftTitle) {
    chart->SetTitle(title);
    chart->SetAxisTitle(ChartAxis::Bottom, bottomTitle);
    chart->SetAxisTitle(ChartAxis::Left, leftTitle);
    chart->SetLegendStyle(LegendStyle::Series);
}

inline void Add(PointSeries& series, double x, double y) {
    series.AddPoint(x, y, "", kUseSeriesColour);
}
