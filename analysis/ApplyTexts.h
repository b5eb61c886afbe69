#pragma once

// What "パラメータに反映" asks and then says, from its plan and the main window's texts before:
// the question names what differs (ε_r and S of the fit against the main window's) and that a
// p-type fit's N_A is written into the main window's N_D field; the message names what was
// written.
//
//   p-type, same ε_r and S -> "この曲線は p 型です: アクセプタ密度 N_A 2.5 × 10^16 cm⁻³ を
//       メインウィンドウの N_D の欄に書きます (メインウィンドウの片側階段接合の式は N_D でも
//       N_A でも同じです)。反映しますか?"
//   n-type, S 78.5 against 1 -> "当てはめに使った ε_r 11.9、S 78.5 mm² は、メインウィンドウの
//       値 (ε_r 11.9、S 1 mm²) と違います。N_D と V_d と一緒に、これらも反映しますか?"
//   done, n-type -> "ドナー密度 N_D 1 × 10^16 cm⁻³ と拡散電位 0.8 V をメインウィンドウに
//       反映しました"
//   done, p-type -> "アクセプタ密度 N_A 2.5 × 10^16 cm⁻³ を N_D の欄に、拡散電位 0.8 V を
//       メインウィンドウに反映しました"

#include "analysis/AnalysisSession.h"

#include <string>

// Only for a plan that NeedsConfirmation.
std::string ApplyQuestion(const ApplyPlan& plan, const ParameterTexts& mainWindow);

std::string AppliedMessage(const ApplyPlan& plan, const ParameterTexts& before);
