#pragma once

#include "PointSeries.h"

#include <QObject>

#include <cstdint>
#include <string>
#include <vector>

class TChart;

// A line series: points kept in ascending X (ties in the order added), drawn as one polyline.
// Created with the chart that owns it and shows it.
class TFastLineSeries : public QObject, public PointSeries {
    Q_OBJECT

public:
    explicit TFastLineSeries(TChart* chart);
    ~TFastLineSeries() override;

    int AddPoint(double x, double y, const std::string& label, std::uint32_t colour) override;

    int Count() const { return static_cast<int>(xValues.size()); }
    double XValue(int index) const { return xValues[static_cast<std::size_t>(index)]; }
    double YValue(int index) const { return yValues[static_cast<std::size_t>(index)]; }

private:
    TChart* chart;
    std::vector<double> xValues;
    std::vector<double> yValues;
};
