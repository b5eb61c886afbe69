#pragma once

// What the analysis window says of an electrode's flat band beside its fit: E_fb against the
// reference the potentials were measured against, with the thermal term and the temperature it
// rests on, and on the RHE scale when the reference's potential is known and the pH given; else
// what that needs. Its standard error is V₀'s (kT/q, E°_ref and the pH term add no error of the
// fit). Nothing for a row without a flat band (a device, or no fit).
//
//   E_fb −0.9 ± 0.0012, n, T none, "Ag/AgCl", pH 7 ->
//     "E_fb = -0.9000 ± 0.0012 V vs Ag/AgCl (sat. KCl) (V₀ − kT/q、T = 298.15 K)"
//     "E_fb = -0.2889 ± 0.0012 V vs RHE (pH 7)"
//   "RHE"            -> the first line only, "… V vs RHE (V₀ − kT/q、T = 298.15 K)"
//   "Ag/AgCl", no pH -> "RHE 基準の E_fb には pH を入力してください"
//   "Li/Li+"         -> "… V vs Li/Li+ …", "参照電極「Li/Li+」の電位が分からないため、RHE 基準の
//                       E_fb を求めません"
//   "", no pH        -> "E_fb = … V (参照電極は指定されていません) …",
//                       "RHE 基準の E_fb には参照電極と pH を指定してください"
//   "", pH 7         -> …, "RHE 基準の E_fb には参照電極を指定してください"

#include "analysis/results/CurveResult.h"
#include "platform/NumberSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> FlatBandLines(const CurveResult& row, std::string_view reference,
                                       std::optional<double> ph, const NumberSettings& settings);
