#pragma once

#include "chart/SeriesPoints.h"

#include <string>
#include <utility>

// The order a value list keeps: X values stay ascending, Y values follow their points.
enum TChartListOrder { loNone, loAscending };

// One of a series' value sequences ("X" or "Y"), read by index; its values are plain numbers.
class TChartValueList {
public:
    TChartValueList(const SeriesPoints& source, std::string listName, TChartListOrder listOrder,
                    double SeriesPoint::*field)
        : points(&source), name(std::move(listName)), order(listOrder), member(field) {}

    const std::string& Name() const { return name; }
    TChartListOrder Order() const { return order; }
    int Count() const { return static_cast<int>(points->Count()); }
    double Value(int index) const { return points->At(static_cast<std::size_t>(index)).*member; }

private:
    const SeriesPoints* points;
    std::string name;
    TChartListOrder order;
    double SeriesPoint::*member;
};
