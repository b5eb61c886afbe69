#pragma once

#include <QByteArray>
#include <QImage>

#include <string>
#include <string_view>

class TChart;
class TChartSeries;

// What a panel's export commands write: its picture and its points. Nothing here touches a file.

// The panel as it is shown now, at its size in pixels.
QImage ChartImage(TChart& chart);

// The same picture as PNG and as an SVG drawing whose user units are the panel's pixels.
QByteArray ChartPng(TChart& chart);
QByteArray ChartSvg(TChart& chart);

// The series' points as CSV: the header line, then one "x,y" line per point in index order, each
// line ending in "\n". Every number is the shortest text that reads back to the same double
// (ShortestText), with "." whatever the locale:
//   header "V,C", points (0, 0.10908712114635714), (0.05, 1e-20)
//     -> "V,C\n0,0.10908712114635714\n0.05,1e-20\n"
//   infinities and not-a-number -> "inf", "-inf", "nan"
std::string SeriesCsv(const TChartSeries& series, std::string_view header);
