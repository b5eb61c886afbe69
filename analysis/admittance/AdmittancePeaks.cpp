#include "analysis/admittance/AdmittancePeaks.h"

#include "analysis/admittance/AdmittanceError.h"
#include "analysis/admittance/PeakVertex.h"
#include "analysis/measured/ColumnHeadings.h"
#include "platform/DecimalTexts.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Points = std::vector<DerivativePoint>;

bool IsTop(const Points& points, std::size_t index) {
    return index > 0 && index + 1 < points.size() &&
           points[index].value > points[index - 1].value &&
           points[index].value >= points[index + 1].value;
}

// The lowest D between the top and the first higher point (or the end) in one direction.
double LowestBeside(const Points& points, std::size_t top, int step) {
    double lowest = points[top].value;
    for (std::ptrdiff_t index = static_cast<std::ptrdiff_t>(top) + step;
         index >= 0 && index < static_cast<std::ptrdiff_t>(points.size()); index += step) {
        const double value = points[static_cast<std::size_t>(index)].value;
        if (value > points[top].value) {
            break;
        }
        lowest = std::min(lowest, value);
    }
    return lowest;
}

double Prominence(const Points& points, std::size_t top) {
    return points[top].value -
           std::max(LowestBeside(points, top, -1), LowestBeside(points, top, +1));
}

struct Span {
    std::size_t first;
    std::size_t last; // inclusive
};

// The top's neighbours and every point next to them above half the prominence.
Span HalfProminenceSpan(const Points& points, std::size_t top) {
    const double level = points[top].value - Prominence(points, top) / 2;
    Span span{top - 1, top + 1};
    while (span.first > 0 && points[span.first - 1].value >= level) {
        --span.first;
    }
    while (span.last + 1 < points.size() && points[span.last + 1].value >= level) {
        ++span.last;
    }
    return span;
}

std::optional<PeakVertex> VertexOver(const CapacitanceDerivative& derivative, Span span,
                                     std::size_t top) {
    std::vector<double> x;
    std::vector<double> y;
    for (std::size_t index = span.first; index <= span.last; ++index) {
        x.push_back(std::log(derivative.points[index].frequencyHz));
        y.push_back(derivative.points[index].value);
    }
    return VertexOf(x, y, std::log(derivative.points[top].frequencyHz));
}

// σ(ln f₀) = σ_C √Σᵢ (Σⱼ ∂u*/∂Dⱼ ∂Dⱼ/∂Cᵢ)² over the measured points under the span's windows.
double LogFrequencyError(const CapacitanceDerivative& derivative, Span span,
                         const PeakVertex& vertex) {
    const std::size_t window = static_cast<std::size_t>(derivative.window);
    std::vector<double> byCapacitance(span.last - span.first + window, 0.0);
    for (std::size_t index = span.first; index <= span.last; ++index) {
        for (std::size_t member = 0; member < window; ++member) {
            byCapacitance[index - span.first + member] +=
                vertex.byValue[index - span.first] * DerivativeWeight(derivative, index, member);
        }
    }
    double sumSquares = 0.0;
    for (const double value : byCapacitance) {
        sumSquares += value * value;
    }
    return derivative.capacitanceNoise * std::sqrt(sumSquares);
}

AdmittancePeak RefinedTop(const CapacitanceDerivative& derivative, std::size_t top) {
    Span span = HalfProminenceSpan(derivative.points, top);
    std::optional<PeakVertex> vertex = VertexOver(derivative, span, top);
    if (!vertex) {
        span = {top - 1, top + 1}; // the parabola through three points with the top between
        vertex = VertexOver(derivative, span, top);
    }
    const double frequency = std::exp(vertex->position);
    return {frequency, frequency * LogFrequencyError(derivative, span, *vertex), vertex->height,
            false};
}

// A top whose height and prominence stand out of the noise.
bool IsSignificantTop(const CapacitanceDerivative& derivative, std::size_t index) {
    const Points& points = derivative.points;
    const double threshold = std::max(kPeakSignificance * DerivativeNoise(derivative),
                                      kSmallestStep * derivative.largestCapacitance);
    return IsTop(points, index) && points[index].value > threshold &&
           Prominence(points, index) > threshold;
}

} // namespace

std::vector<AdmittancePeak> FindPeaks(const CapacitanceDerivative& derivative) {
    std::vector<AdmittancePeak> peaks;
    for (std::size_t index = 1; index + 1 < derivative.points.size(); ++index) {
        if (IsSignificantTop(derivative, index)) {
            peaks.push_back(RefinedTop(derivative, index));
        }
    }
    return peaks;
}

namespace {

// The point of D nearest f in ln f; f lies within the points' frequencies.
std::size_t NearestPoint(const Points& points, double frequencyHz) {
    const auto above = std::lower_bound(
        points.begin(), points.end(), frequencyHz,
        [](const DerivativePoint& point, double f) { return point.frequencyHz < f; });
    const std::size_t index = static_cast<std::size_t>(above - points.begin());
    if (index > 0 && std::log(frequencyHz / points[index - 1].frequencyHz) <
                         std::log(points[index].frequencyHz / frequencyHz)) {
        return index - 1;
    }
    return index;
}

// D at f, linear in ln f between the points either side.
double InterpolatedValue(const Points& points, double frequencyHz) {
    const auto above = std::lower_bound(
        points.begin(), points.end(), frequencyHz,
        [](const DerivativePoint& point, double f) { return point.frequencyHz < f; });
    if (above->frequencyHz == frequencyHz) {
        return above->value;
    }
    const DerivativePoint& below = *(above - 1);
    const double share = std::log(frequencyHz / below.frequencyHz) /
                         std::log(above->frequencyHz / below.frequencyHz);
    return below.value + share * (above->value - below.value);
}

} // namespace

AdmittancePeak PeakNear(const CapacitanceDerivative& derivative, double frequencyHz) {
    const Points& points = derivative.points;
    if (points.empty()) {
        throw EAdmittanceError("−f dC/df の点がないためピークを置けません");
    }
    if (!(frequencyHz >= points.front().frequencyHz) ||
        !(frequencyHz <= points.back().frequencyHz)) {
        throw EAdmittanceError("ピークは −f dC/df のある " +
                               RoundedFrequencyText(points.front().frequencyHz) + "〜" +
                               RoundedFrequencyText(points.back().frequencyHz) + " に置けます");
    }
    const std::size_t nearest = NearestPoint(points, frequencyHz);
    const std::size_t reach = static_cast<std::size_t>(derivative.window / 2);
    for (std::size_t distance = 0; distance <= reach; ++distance) {
        for (const std::size_t index : {nearest - distance, nearest + distance}) {
            // nearest − distance wraps past the front to a huge index, which is no point
            if (index < points.size() && IsSignificantTop(derivative, index)) {
                AdmittancePeak peak = RefinedTop(derivative, index);
                peak.placedByUser = true;
                return peak;
            }
        }
    }
    return {frequencyHz, std::nullopt, InterpolatedValue(points, frequencyHz), true};
}

std::string RoundedFrequencyText(double hertz) {
    static constexpr const char* kUnits[] = {" Hz", " kHz", " MHz", " GHz"};
    const int exponent = ScientificParts(hertz, 3).exponent; // after rounding, with its carry
    const int step = std::clamp(exponent / 3, 0, 3);
    return GeneralText(TimesPowerOfTen(hertz, -3 * step), 3) + kUnits[step];
}
