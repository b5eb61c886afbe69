#pragma once

// The title of the analysis plots' voltage axis: what the shown curves' V is (all curves when
// none is shown). A device's bias is V; an electrode's potential is E against its reference.
//
//   no curves, or devices only                   -> "V (V)"
//   electrodes vs "Ag/AgCl"                      -> "E (V vs Ag/AgCl (sat. KCl))"
//   electrodes vs "Li/Li+"                       -> "E (V vs Li/Li+)"
//   electrodes without a reference               -> "E (V、参照電極は指定されていません)"
//   electrodes vs SCE and vs RHE                 -> "E (V、参照電極は曲線ごとに違います)"
//   devices and electrodes                       -> "V、E (V)"

#include "analysis/AnalysisSession.h"

#include <string>
#include <vector>

std::string VoltageAxisTitle(const std::vector<AnalysedCurve>& curves);
