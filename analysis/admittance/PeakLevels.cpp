#include "analysis/admittance/PeakLevels.h"

#include "analysis/fit/LeastSquares.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace {

// A level being followed, with its Arrhenius coordinates x = 1/T and y = ln(f₀/T²).
struct Chain {
    std::vector<LevelPeak> peaks;
    std::vector<double> x;
    std::vector<double> y;

    std::size_t Temperatures() const { return std::set<double>(x.begin(), x.end()).size(); }
};

// How far in ln f the peak lies from where the chain expects it; none when out of its reach.
std::optional<double> Distance(const Chain& chain, double temperatureK, double frequencyHz) {
    const double logF = std::log(frequencyHz);
    if (chain.Temperatures() >= 2) {
        const LineFit line = FitLine(chain.x, chain.y);
        const double expected =
            line.intercept + line.slope / temperatureK + 2.0 * std::log(temperatureK);
        const double distance = std::fabs(logF - expected);
        return distance <= std::log(kFollowFactor) ? std::optional(distance) : std::nullopt;
    }
    const double step = logF - (chain.y.back() + 2.0 * std::log(1.0 / chain.x.back()));
    if (step < -std::log(2.0) || step > std::log(kFirstStepFactor)) {
        return std::nullopt;
    }
    return std::fabs(step);
}

void Extend(Chain& chain, LevelPeak peak, double temperatureK, double frequencyHz) {
    chain.peaks.push_back(peak);
    chain.x.push_back(1.0 / temperatureK);
    chain.y.push_back(std::log(frequencyHz / (temperatureK * temperatureK)));
}

void FollowInto(std::vector<Chain>& chains, const CurvePeakFrequencies& curve, std::size_t index) {
    std::vector<std::tuple<double, std::size_t, std::size_t>> pairs; // distance, chain, peak
    for (std::size_t chain = 0; chain < chains.size(); ++chain) {
        for (std::size_t peak = 0; peak < curve.frequenciesHz.size(); ++peak) {
            if (const auto distance =
                    Distance(chains[chain], curve.temperatureK, curve.frequenciesHz[peak])) {
                pairs.emplace_back(*distance, chain, peak);
            }
        }
    }
    std::sort(pairs.begin(), pairs.end());
    std::vector<bool> chainTaken(chains.size(), false);
    std::vector<bool> peakTaken(curve.frequenciesHz.size(), false);
    for (const auto& [distance, chain, peak] : pairs) {
        if (!chainTaken[chain] && !peakTaken[peak]) {
            chainTaken[chain] = peakTaken[peak] = true;
            Extend(chains[chain], {index, peak}, curve.temperatureK, curve.frequenciesHz[peak]);
        }
    }
    for (std::size_t peak = 0; peak < curve.frequenciesHz.size(); ++peak) {
        if (!peakTaken[peak]) {
            Extend(chains.emplace_back(), {index, peak}, curve.temperatureK,
                   curve.frequenciesHz[peak]);
        }
    }
}

} // namespace

std::vector<PeakLevel> FollowPeaks(std::span<const CurvePeakFrequencies> curves) {
    // The curves without a usable T are left out before the sort: a NaN among the keys would
    // leave no order at all.
    std::vector<std::size_t> order;
    for (std::size_t index = 0; index < curves.size(); ++index) {
        if (curves[index].temperatureK > 0.0 && std::isfinite(curves[index].temperatureK)) {
            order.push_back(index);
        }
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return curves[a].temperatureK < curves[b].temperatureK;
    });
    std::vector<Chain> chains;
    for (const std::size_t index : order) {
        FollowInto(chains, curves[index], index);
    }
    std::erase_if(chains, [](const Chain& chain) {
        return chain.Temperatures() < static_cast<std::size_t>(kSmallestLevelTemperatures);
    });
    std::stable_sort(chains.begin(), chains.end(), [](const Chain& a, const Chain& b) {
        return std::pair(-a.x.front(), a.y.front()) < std::pair(-b.x.front(), b.y.front());
    });
    std::vector<PeakLevel> levels;
    for (Chain& chain : chains) {
        levels.push_back({std::move(chain.peaks)});
    }
    return levels;
}
