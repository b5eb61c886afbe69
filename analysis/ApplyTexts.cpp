#include "analysis/ApplyTexts.h"

namespace {

std::string DensityText(const ParameterTexts& texts) {
    return texts.donorDensity + " × 10^" + texts.densityExponent + " cm⁻³";
}

} // namespace

std::string ApplyQuestion(const ApplyPlan& plan, const ParameterTexts& mainWindow) {
    const bool acceptor = plan.polarity == Polarity::P;
    std::string question;
    if (acceptor) {
        question = "この曲線は p 型です: アクセプタ密度 N_A " + DensityText(plan.texts) +
                   " をメインウィンドウの N_D の欄に書きます (メインウィンドウの片側階段接合の式は "
                   "N_D でも N_A でも同じです)。";
    }
    if (!plan.constantsDiffer) {
        return question + "反映しますか?";
    }
    return question + "当てはめに使った ε_r " + plan.texts.permittivity + "、S " +
           plan.texts.electrodeArea + " mm² は、メインウィンドウの値 (ε_r " +
           mainWindow.permittivity + "、S " + mainWindow.electrodeArea + " mm²) と違います。" +
           (acceptor ? "N_A" : "N_D") + " と V_d と一緒に、これらも反映しますか?";
}

std::string AppliedMessage(const ApplyPlan& plan, const ParameterTexts& before) {
    const ParameterTexts& texts = plan.texts;
    std::string message = plan.polarity == Polarity::P
                              ? "アクセプタ密度 N_A " + DensityText(texts) +
                                    " を N_D の欄に、拡散電位 " + texts.diffusionPotential + " V"
                              : "ドナー密度 N_D " + DensityText(texts) + " と拡散電位 " +
                                    texts.diffusionPotential + " V";
    if (texts.permittivity != before.permittivity || texts.electrodeArea != before.electrodeArea) {
        message +=
            "、比誘電率 " + texts.permittivity + "、電極面積 " + texts.electrodeArea + " mm²";
    }
    return message + " をメインウィンドウに反映しました";
}
