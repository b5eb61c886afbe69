#pragma once

// What the report of an analysis says, as texts: the date, each file with where it lies and how
// it was read, the constants of the analysis, each curve's S and ε_r, and the results table as
// the window shows it. The window's side lays it out on pages, in HTML, and adds the plots.
//
//   a session of lot7.csv (two curves at 1 kHz and 1 MHz, ε_r 11.9, S 0.785 mm²) ->
//     sources {"lot7.csv", "/data/lot7.csv", {"区切り: ",", 小数点: ".", …}}
//     constants {"q = 1.602176634 × 10⁻¹⁹ C", "ε0 = 8.8541878188 × 10⁻¹² F/m"}
//     curves {"lot7.csv 1 kHz", "0.785", "11.9"}, {"lot7.csv 1 MHz", "0.785", "11.9"}

#include "analysis/AnalysisSession.h"
#include "platform/NumberSettings.h"

#include <string>
#include <vector>

struct ReportSource {
    std::string name;
    std::string path;                 // empty for the clipboard
    std::vector<std::string> details; // the sheet, how the file was read, its size
    std::vector<std::string> notes;   // what the import said of it
};

struct ReportCurve {
    std::string legend;
    std::string areaMm2;
    std::string permittivity;
    std::string rule; // 自動, the range, or この曲線だけ …
};

struct AnalysisReport {
    std::string date;
    std::vector<ReportSource> sources;
    std::vector<std::string> constants;
    std::vector<ReportCurve> curves;
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows; // in the table's order
};

// The session must have nothing left to compute (the table would say 計算中).
AnalysisReport ReportOf(const AnalysisSession& session, const NumberSettings& settings,
                        std::string date);
