#pragma once

// The results of several curves: one row each with the columns of the batch command, the texts
// the window shows in its table, sorting, a copy as tab-separated text and the CSV export, and
// N_D and V_d against temperature or frequency.
//
//   column    shown as                          sorted by
//   file      "a.csv"                           text
//   curve     "300 K"                           text
//   T         "300" (K)                         number
//   f         "1 MHz"                           number
//   points    "56"                              number
//   range     "-3 〜 0.3" (V)                   its low end
//   N_D       "(1.0002 ± 0.0013) × 10¹⁶" (cm⁻³)  number
//   V_d       "0.7992 ± 0.0048" (V)             number
//   R²        "0.999988"                        number
//   S         "57" (mm²), empty without S       number
//   ε_r       "11.9"                            number
//   warnings  joined by "; "                    text
// then the device's quantities (DeviceQuantities.h), each as the panel writes it, with what it
// rests on beside it where that is not a constant of the window:
//   φ_B       "0.7615 ± 0.0009 (295 K)" (eV)    number
//   W₀, E_max, V_fd, d, ρ   value (± error)     number
//   N_CV, W   "2 × 10¹⁶ (-1 V)": at the bias     number
//   損失の大きい点  "7"                          number
// A row without the value sorts after the rows with it, whichever the direction; equal rows
// keep their order.

#include "analysis/fit/MottSchottky.h"
#include "analysis/results/CurveResult.h"
#include "platform/NumberSettings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct ResultRow {
    std::size_t curve = 0; // index in the session
    CurveResult values;
    bool pending = false; // the fit is still being computed
};

enum class ResultColumn {
    File,
    Curve,
    Temperature,
    Frequency,
    Points,
    Range,
    Density,
    Potential,
    RSquared,
    Area,
    Permittivity,
    Warnings,
    Barrier,
    ZeroBiasWidth,
    MaximumField,
    DensityAtBias,
    WidthAtBias,
    FullDepletion,
    Thickness,
    Resistivity,
    LossyPoints
};
inline constexpr int kResultColumnCount = 21;

// "ファイル", "曲線", "T (K)", "f", "点数", "範囲 (V)", "N_D (cm⁻³)", "V_d (V)", "R²", "S (mm²)",
// "ε_r", "注意": each row says which S and ε_r it was computed with; then "φ_B (eV)", "W₀ (nm)",
// "E_max (V/cm)", "N_CV (cm⁻³)", "W (nm)", "V_fd (V)", "d (µm)", "ρ (Ω·cm)", "損失の大きい点"
std::vector<std::string> ResultHeadings();

// The row's texts in the order of the headings; a pending row says "計算中" in its warnings.
std::vector<std::string> ResultTexts(const ResultRow& row, const NumberSettings& settings);

// Whether row a comes before row b in the column's order (the table above): a stable sort by it
// is SortResults.
bool ResultBefore(const CurveResult& a, const CurveResult& b, ResultColumn column, bool ascending);

void SortResults(std::vector<ResultRow>& rows, ResultColumn column, bool ascending);

// The order a table of results is shown in: as loaded until a heading is chosen, then by that
// column, ascending, and the other way each time the same heading is chosen again.
//   as loaded, By(T) -> T ascending;  By(T) -> T descending;  By(T) -> T ascending
//   T descending, By(f) -> f ascending
struct ResultsOrder {
    std::optional<ResultColumn> column; // none: as loaded
    bool ascending = true;

    ResultsOrder By(ResultColumn heading) const;
};

void SortResults(std::vector<ResultRow>& rows, const ResultsOrder& order);

// The batch command's header and rows with tabs between the fields and the user's decimal
// separator in the numbers, LF line ends: pastes into a spreadsheet as one value a cell.
std::string ResultsTabSeparated(const std::vector<ResultRow>& rows, const NumberSettings& settings);

// Exactly what "junction-cv fit" writes for the same rows: kCurveResultHeader, then
// CurveResultCsvLine each.
std::string ResultsCsv(const std::vector<ResultRow>& rows);

enum class TrendQuantity { Temperature, Frequency };

struct TrendPoint {
    std::size_t curve = 0;
    double x = 0.0; // K or Hz
    JunctionValues values;
    std::optional<JunctionValues> errors;
};

struct FitTrend {
    TrendQuantity quantity = TrendQuantity::Temperature;
    std::vector<TrendPoint> points; // ascending x
};

// Of the rows with N_D and V_d: against temperature when it differs between them, else against
// frequency when that does, else whichever they carry (temperature first); none when no fitted
// row carries either.
std::optional<FitTrend> TrendOf(const std::vector<ResultRow>& rows);
