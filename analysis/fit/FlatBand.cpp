#include "analysis/fit/FlatBand.h"

#include "platform/DecimalTexts.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace {

constexpr std::string_view kOffsetName = " V vs SHE";

std::string Key(std::string_view name) {
    std::string key;
    for (const char character : name) {
        if (character == ' ' || character == '\t' || character == '.' || character == '(' ||
            character == ')') {
            continue;
        }
        key += character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a')
                                                    : character;
    }
    return key;
}

} // namespace

double FlatBandPotential(double interceptVoltage, Polarity polarity, double temperatureK) {
    const double thermal = ThermalVoltage(temperatureK);
    return polarity == Polarity::N ? interceptVoltage - thermal : interceptVoltage + thermal;
}

std::optional<ReferenceElectrode> ReferenceNamed(std::string_view nameOrOffset) {
    const std::string key = Key(nameOrOffset);
    struct Known {
        std::string_view key;
        ReferenceElectrode electrode;
    };
    static const std::array<Known, 8> kKnown{{
        {"ag/agcl", {"Ag/AgCl (sat. KCl)", 0.197, false}},
        {"ag/agclsatkcl", {"Ag/AgCl (sat. KCl)", 0.197, false}},
        {"sce", {"SCE", 0.241, false}},
        {"hg/hgo", {"Hg/HgO (1 M NaOH)", 0.098, false}},
        {"hg/hgo1mnaoh", {"Hg/HgO (1 M NaOH)", 0.098, false}},
        {"she", {"SHE", 0.0, false}},
        {"nhe", {"NHE", 0.0, false}},
        {"rhe", {"RHE", 0.0, true}},
    }};
    for (const Known& known : kKnown) {
        if (key == known.key) {
            return known.electrode;
        }
    }
    if (nameOrOffset.ends_with(kOffsetName)) {
        nameOrOffset.remove_suffix(kOffsetName.size());
    }
    double offset = 0.0;
    const std::string text(nameOrOffset);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), offset);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(offset)) {
        return std::nullopt;
    }
    return ReferenceElectrode{ShortestText(offset) + std::string(kOffsetName), offset, false};
}

std::string ReferenceText(std::string_view nameOrOffset) {
    const std::optional<ReferenceElectrode> known = ReferenceNamed(nameOrOffset);
    if (!known) {
        return std::string(nameOrOffset);
    }
    return IsTypedOffset(*known) ? "参照電極 (" + known->name + ")" : known->name;
}

bool IsTypedOffset(const ReferenceElectrode& reference) {
    return reference.name.ends_with(kOffsetName);
}

double OnReversibleHydrogenScale(double potential, const ReferenceElectrode& reference, double ph,
                                 double temperatureK) {
    if (reference.reversible) {
        return potential;
    }
    return potential + reference.potentialVsShe +
           std::numbers::ln10 * ThermalVoltage(temperatureK) * ph;
}
