#pragma once

// Warnings for data that cannot be what the Mott–Schottky fit assumes. They never stop the fit;
// the window shows them in words next to the result, the batch command in its warnings column.
//
//   rows with C <= 0                  -> "C ≤ 0 の行を 3 行除きました (12, 13, 14 行目)"
//   every |V| below 1 µV              -> V looks like a capacitance: columns swapped?
//   most C negative, or C above 1 mF  -> C looks like a voltage, or its unit is wrong, naming the
//                                        likely unit: 326.8 and 66 "F" -> "pF ではありませんか"
//   N_D outside 10¹⁰–10²² cm⁻³, |V_d| above 10 V, fewer than 5 points in the range
//   R² below 0.9, σ(N_D)/N_D above 10 % (a typed range the automatic one would refuse)
//   outliers left out by 自動       -> "外れ値 1 点を自動の範囲から除きました (V = -9999 V)"
//   residuals in long runs of one sign (the runs test, ResidualRuns.h: z below −3), a line laid
//   through a bend                  -> "残差が直線の上下に偏っています (符号の連 4、…)"
//   V₀ more than 5 range widths outside the range
//                                   -> "V_d は範囲 (幅 0.1 V) から 1.7 V 先への外挿です (…)"
//   a value that is no finite number -> "N_D = inf、σ(N_D) = inf は有限の数でないため示しません: …"
//                                       (N_D must be a finite positive number; the row is empty)

#include "analysis/fit/MottSchottkyFit.h"
#include "analysis/measured/MeasuredData.h"
#include "platform/NumberSettings.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr double kLowestPlausibleDensity = 1e10;    // cm⁻³
inline constexpr double kHighestPlausibleDensity = 1e22;   // cm⁻³
inline constexpr double kLargestPlausiblePotential = 10.0; // V
inline constexpr int kFewestPlausiblePoints = 5;
inline constexpr double kLargestExtrapolation = 5.0; // range widths from the range to V₀

// rows as converted: V in volts, C in F per device; leftOut the lines of C <= 0.
std::vector<std::string> DataWarnings(std::span<const MeasuredPoint> converted,
                                      const std::vector<int>& leftOut,
                                      const NumberSettings& settings);

// The unit that C read as farads was likely written in, when its values are plainly not farads
// (above 1 mF): the first of pF, nF (a median of 1 pF–10 nF) and µF (0.1 µF–1 mF) that fits.
//   {326.8, 66} -> pF      {0.5, 2} -> nF      {1e-10} -> none
std::optional<CapacitanceUnit> LikelyCapacitanceUnit(std::span<const MeasuredPoint> converted);

// density: whether N_D is known (an S was given).
std::vector<std::string> FitWarnings(const MottSchottkyFit& fit, bool density,
                                     const NumberSettings& settings);

// The fit's values that are no number to show, each as "N_D = inf": N_D (with density) not a
// finite positive number, V_d, a standard error or R² not finite.
std::vector<std::string> WithheldValues(const MottSchottkyFit& fit, bool density);

// Why the fit gives no result when N_D (with density) or V_d is withheld, else empty:
// "N_D = 0 は有限の正の数でないため当てはめの結果を示しません: C の単位、S、ε_r を確かめてください"
std::string UnusableFitMessage(const MottSchottkyFit& fit, bool density);

// What a curve's fit adds to its warnings: FitWarnings, or without a fit why there is none.
std::vector<std::string> FitOutcomeWarnings(const std::optional<MottSchottkyFit>& fit,
                                            const std::string& failure, bool density,
                                            const NumberSettings& settings);
