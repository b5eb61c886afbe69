#include "TChart.h"

#include "TFastLineSeries.h"

#include <QPainter>

TChart::TChart(QWidget* parent) : QWidget(parent) {}

TChart::~TChart() = default;

void TChart::SetView3D(bool enabled) {
    view3D = enabled;
    update();
}

void TChart::AddSeries(TFastLineSeries* series) { seriesList.append(series); }

void TChart::RemoveSeries(TFastLineSeries* series) { seriesList.removeAll(series); }

void TChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}
