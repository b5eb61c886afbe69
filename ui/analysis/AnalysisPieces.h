#pragma once

// The small pieces that the window 測定データの解析 and its tab アドミッタンス build alike: the
// scrolling column of controls, a label that wraps its text, a chart panel that says what it
// shows, a point in its series' colour.

#include "chart/TChart.h"
#include "platform/PointSeries.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

// The group boxes beside the plots, one under another: `layout` takes them, `controls` is their
// parent, and `area` scrolls them vertically when the window is too low for them all.
struct ControlsColumn {
    QScrollArea* area;
    QWidget* controls;
    QVBoxLayout* layout;
};

// A column `width` wide; the area leaves room beside it for its scroll bar.
inline ControlsColumn ScrollingControls(QWidget* parent, int width) {
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    auto* controls = new QWidget(area);
    controls->setMinimumWidth(width);
    auto* layout = new QVBoxLayout(controls);
    layout->setContentsMargins(0, 0, 4, 0);
    area->setWidget(controls);
    area->setMinimumWidth(width + 20);
    return {area, controls, layout};
}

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
