#include "ui/analysis/admittance/TemperatureColours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// At 0, 1/4, 1/2, 3/4 and 1 of the temperature range, as 8-bit sRGB.
constexpr std::array<std::array<int, 3>, 5> kStops{
    {{44, 123, 182}, {116, 90, 171}, {171, 67, 141}, {215, 48, 39}, {165, 0, 38}}};

} // namespace

QColor TemperatureColour(std::optional<double> temperatureK, double lowestK, double highestK) {
    if (!temperatureK || !std::isfinite(*temperatureK)) {
        return {128, 128, 128};
    }
    const double share =
        highestK > lowestK ? std::clamp((*temperatureK - lowestK) / (highestK - lowestK), 0.0, 1.0)
                           : 0.5;
    const double position = share * (kStops.size() - 1);
    const std::size_t below = std::min<std::size_t>(static_cast<std::size_t>(position), 3);
    const double within = position - static_cast<double>(below);
    std::array<int, 3> channels{};
    for (std::size_t channel = 0; channel < 3; ++channel) {
        channels[channel] = static_cast<int>(
            std::lround(kStops[below][channel] +
                        within * (kStops[below + 1][channel] - kStops[below][channel])));
    }
    return {channels[0], channels[1], channels[2]};
}
