#include "analysis/VoltageAxisTitle.h"

#include "analysis/fit/FlatBand.h"

#include <algorithm>
#include <set>

std::string VoltageAxisTitle(const std::vector<AnalysedCurve>& curves) {
    const bool anyShown = std::any_of(curves.begin(), curves.end(),
                                      [](const AnalysedCurve& curve) { return curve.visible; });
    bool devices = false;
    bool electrodes = false;
    std::set<std::string> references;
    for (const AnalysedCurve& curve : curves) {
        if (anyShown && !curve.visible) {
            continue;
        }
        if (curve.convention == VoltageConvention::Device) {
            devices = true;
        } else {
            electrodes = true;
            references.insert(ReferenceText(curve.reference));
        }
    }
    if (!electrodes) {
        return "V (V)";
    }
    if (devices) {
        return "V、E (V)";
    }
    if (references.size() > 1) {
        return "E (V、参照電極は曲線ごとに違います)";
    }
    const std::string& reference = *references.begin();
    return reference.empty() ? "E (V、参照電極は指定されていません)" : "E (V vs " + reference + ")";
}
