#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <string>
#include <string_view>

class TChart;

// What a panel's export commands write: its picture and its points. Nothing here touches a file.

// The size of an exported picture: its pixels, and how many of them a pixel of the panel takes
// (2: lines and text twice as large as on the screen, the panel laid out at half the pixels).
struct ExportSize {
    QSize pixels;
    double scale = 1;
};

// The panel at its size on the screen, scale 1.
ExportSize ShownSize(const TChart& chart);

// The panel's picture at the size, with every legend entry (TChart::ExportLayout), without the
// zoom rectangle of a drag.
QImage ChartImage(const TChart& chart, const ExportSize& size);

// The same picture as PNG, and as an SVG drawing whose user units are its pixels (96 per inch).
QByteArray ChartPng(const TChart& chart, const ExportSize& size);
QByteArray ChartSvg(const TChart& chart, const ExportSize& size);

// The points a panel shows as CSV, each line ending in "\n". Every number is the shortest text
// that reads back to the same double (ShortestText), with "." whatever the locale; infinities and
// not-a-number read "inf", "-inf" and "nan".
// - A panel whose legend lists values (the main window's panels): the header line, then one
//   "x,y" line per point of the first series, in index order:
//     header "V,C", points (0, 0.10908712114635714), (0.05, 1e-20)
//       -> "V,C\n0,0.10908712114635714\n0.05,1e-20\n"
// - A panel whose legend lists series: "series," and the header, and ",error" when a shown series
//   has error bars; then for each shown series, in SeriesList order, one line per point led by
//   the series' title (CsvField). A point without an error leaves that field empty, and a
//   reference line its x:
//     header "T,N_D", series "A" with (300, 1e15 ± 2e13), reference line "fit" at 1e15
//       -> "series,T,N_D,error\nA,300,1e+15,2e+13\nfit,,1e+15,\n"
std::string ChartCsv(const TChart& chart, std::string_view header);
