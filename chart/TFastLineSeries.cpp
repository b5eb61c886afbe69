#include "TFastLineSeries.h"

#include "TChart.h"

#include <algorithm>

TFastLineSeries::TFastLineSeries(TChart* owner) : QObject(owner), chart(owner) {
    chart->AddSeries(this);
}

TFastLineSeries::~TFastLineSeries() { chart->RemoveSeries(this); }

int TFastLineSeries::AddPoint(double x, double y, const std::string&, std::uint32_t) {
    const auto place = std::upper_bound(xValues.begin(), xValues.end(), x);
    const auto index = place - xValues.begin();
    xValues.insert(place, x);
    yValues.insert(yValues.begin() + index, y);
    chart->update();
    return static_cast<int>(index);
}
