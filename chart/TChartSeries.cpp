#include "chart/TChartSeries.h"

#include "chart/TChart.h"
#include "platform/Exceptions.h"

#include <new>

TChartSeries::TChartSeries(TChart* chart, SeriesStyle drawStyle)
    : QObject(chart), owner(chart), style(drawStyle) {
    owner->AddSeries(this);
}

TChartSeries::~TChartSeries() {
    owner->RemoveSeries(this);
}

int TChartSeries::AddPoint(double x, double y, const std::string& label, std::uint32_t colour) {
    std::size_t index = 0;
    try {
        index = points.Insert(x, y, colour, label);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
    owner->update();
    return static_cast<int>(index);
}
