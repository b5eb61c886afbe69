#pragma once

// What the fit was given in place of the measurement, drawn beside it in the C–V and 1/C² plots:
//   the selected curve's points as measured, small and grey, where the fitted ones are not
//   those (R_s corrected, C_s in place of C_p, lossy points left out), titled "… 測定値"
//   every shown curve's lossy points (phase below the threshold) ringed with a cross, under
//   one legend entry that says the threshold: "損失の大きい点 (θ < 45°)"
//   with an R_s and C_p fitted, the selected curve's fitted junction with its own G behind R_s
//   as the instrument would measure it, dotted over the measurement: "… 素子のモデル (R_s 150 Ω)"
// Neither is followed by the automatic view: the fitted points decide what is seen.

#include "analysis/AnalysisSession.h"

class TChart;

void ShowLossPlots(TChart* cv, TChart* invC2, const AnalysisSession& session, double perFarad);
