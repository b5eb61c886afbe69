#pragma once

// The choice between two columns that the header names for the same quantity, as the import
// shows it: which one is V (a measured voltage before a set one) and which is C (Cp, the usual
// model of a reverse-biased junction, before Cs), and the others the user may take instead.
//
//   "Nominal Voltage [V]\tMeasured Voltage [V]\tCs [F]\tCp [F]", V 1, C 3 ->
//     "V は「Measured Voltage [V]」(測定値)、ほかに「Nominal Voltage [V]」(設定値)",
//     "C は「Cp [F]」(並列モデル)、ほかに「Cs [F]」(直列モデル)"
//   the same with V 0 ->
//     "V は「Nominal Voltage [V]」(設定値)、ほかに「Measured Voltage [V]」(測定値)"
//   "V\tC\tG" -> none: the header names one column of each

#include "analysis/measured/MeasuredCurves.h"
#include "analysis/measured/MeasuredTable.h"

#include <string>
#include <vector>

// The columns other than `chosen` that the header names with the role, in the table's order.
std::vector<std::size_t> OtherColumnsNamed(const MeasuredTable& table, ColumnRole role,
                                           std::size_t chosen);

// One note for V and one for C when the header names another column of its kind beside the
// chosen one, each naming the chosen column and the others with what tells them apart.
std::vector<std::string> ColumnAlternativeNotes(const MeasuredTable& table,
                                                const ColumnChoice& choice);
