#pragma once

// The report of an analysis on pages, and as one HTML file:
//   - a PDF through Qt's PDF writer, A4, or Letter where the locale measures in inches (the
//     United States), at 300 dpi; the plots are drawn as vectors, each the width of the text;
//   - the same on a printer chosen in the system's print dialog;
//   - HTML that needs no other file: its style inline, the plots as SVG inside it.
// The text (AnalysisReport) comes first: the date, the files, the constants, each curve's S and
// ε_r, the results table; then the plots with their titles.

#include "analysis/AnalysisReport.h"
#include "ui/analysis/report/ReportPlots.h"

#include <QPageSize>
#include <QString>

#include <string>

class QLocale;
class QPagedPaintDevice;

// A4, or Letter where the locale measures in the United States' units.
QPageSize::PageSizeId ReportPageSize(const QLocale& locale);

// Lays the report out on the device's pages (a QPdfWriter or a QPrinter), in its page size.
void PaintReport(const AnalysisReport& report, const ReportPlots& plots, QPagedPaintDevice& device);

// The report as a PDF document, in the locale's page size.
std::string ReportPdf(const AnalysisReport& report, const ReportPlots& plots,
                      const QLocale& locale);

std::string ReportHtml(const AnalysisReport& report, const ReportPlots& plots);
