#include "analysis/admittance/ArrheniusFit.h"

#include "analysis/admittance/AdmittanceData.h"
#include "analysis/admittance/AdmittanceError.h"
#include "analysis/fit/LeastSquares.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

double ArrheniusX(const ArrheniusPoint& point) {
    return 1.0 / point.temperatureK;
}

double ArrheniusY(const ArrheniusPoint& point) {
    const double angular = 2.0 * std::numbers::pi * point.frequencyHz;
    return std::log(angular / (point.temperatureK * point.temperatureK));
}

double EmissionRate(double activationEnergyEv, double prefactor, double temperatureK) {
    return 2.0 * prefactor * temperatureK * temperatureK *
           std::exp(-activationEnergyEv / (kBoltzmannElectronvolts * temperatureK));
}

ArrheniusFit FitArrhenius(std::span<const ArrheniusPoint> points) {
    if (points.size() < 2) {
        throw EAdmittanceError("アレニウスの当てはめには2つ以上の温度のピークが必要です (" +
                               std::to_string(points.size()) + " 点)");
    }
    std::vector<double> x;
    std::vector<double> y;
    for (const ArrheniusPoint& point : points) {
        if (!(point.temperatureK > 0.0) || !std::isfinite(point.temperatureK) ||
            !(point.frequencyHz > 0.0) || !std::isfinite(point.frequencyHz)) {
            throw EAdmittanceError("アレニウスの点には正の温度と周波数が必要です");
        }
        x.push_back(ArrheniusX(point));
        y.push_back(ArrheniusY(point));
    }
    const auto [coldest, hottest] =
        std::minmax_element(points.begin(), points.end(), [](const auto& a, const auto& b) {
            return a.temperatureK < b.temperatureK;
        });
    if (coldest->temperatureK == hottest->temperatureK) {
        throw EAdmittanceError("アレニウスの当てはめには異なる温度のピークが必要です");
    }
    const LineFit line = FitLine(x, y);
    if (!(line.slope < 0.0)) {
        throw EAdmittanceError("ω₀/T² が温度とともに大きくならないため、熱で活性化される準位"
                               "ではありません (E_a ≤ 0)");
    }
    ArrheniusFit fit;
    fit.pointCount = line.count;
    fit.lowK = coldest->temperatureK;
    fit.highK = hottest->temperatureK;
    fit.intercept = line.intercept;
    fit.slope = line.slope;
    fit.rSquared = line.rSquared;
    fit.activationEnergyEv = -kBoltzmannElectronvolts * line.slope;
    fit.prefactor = std::exp(line.intercept) / 2.0;
    if (line.residualDeviation) {
        const double slopeError = *line.residualDeviation / std::sqrt(line.sumSquaresX);
        const double interceptError =
            *line.residualDeviation *
            std::sqrt(1.0 / line.count + line.meanX * line.meanX / line.sumSquaresX);
        fit.activationEnergyStderrEv = kBoltzmannElectronvolts * slopeError;
        fit.prefactorStderr = fit.prefactor * interceptError;
    }
    if (!std::isfinite(fit.prefactor) || !std::isfinite(fit.prefactorStderr.value_or(0.0))) {
        throw EAdmittanceError("ξ₀ が有限の数になりません (1/T = 0 への外挿が double の範囲を"
                               "超えます)");
    }
    return fit;
}
