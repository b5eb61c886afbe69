#include "analysis/admittance/AdmittanceSession.h"

#include "analysis/admittance/AdmittanceError.h"
#include "analysis/measured/MeasuredCurves.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr double kSquareMillimetresPerSquareCentimetre = 100.0;

bool IsNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char character) {
        return std::isdigit(character) != 0;
    });
}

void SortPeaks(std::vector<AdmittancePeak>& peaks) {
    std::sort(peaks.begin(), peaks.end(), [](const AdmittancePeak& a, const AdmittancePeak& b) {
        return a.frequencyHz < b.frequencyHz;
    });
}

} // namespace

std::string AdmittanceLegendName(const AdmittanceCurve& curve) {
    return !curve.severalInFile && IsNumber(curve.measured.name)
               ? curve.source
               : curve.source + " " + curve.measured.name;
}

void AdmittanceSession::Add(const std::string& source, std::string_view bytes) {
    std::vector<FrequencyCurves> sheets = FrequencyCurvesOfFile(bytes, source);
    std::size_t count = 0;
    for (const FrequencyCurves& read : sheets) {
        count += read.curves.size();
    }
    if (count == 0) {
        throw EAdmittanceError("周波数と C の列をもつ行がありません");
    }
    const int file = nextFile++;
    for (const FrequencyCurves& read : sheets) {
        for (const FrequencyCurve& measured : read.curves) {
            AdmittanceCurve& curve = curves.emplace_back();
            curve.id = nextId++;
            curve.file = file;
            curve.source = source;
            curve.measured = measured;
            curve.scale = read.scale;
            curve.points = PointsOf(measured, read.scale);
            curve.severalInFile = count > 1;
            Analyse(curve);
        }
    }
    FollowLevels();
}

void AdmittanceSession::Remove(std::size_t index) {
    curves.erase(curves.begin() + static_cast<std::ptrdiff_t>(index));
    FollowLevels();
}

void AdmittanceSession::Clear() {
    curves.clear();
    FollowLevels();
}

void AdmittanceSession::SetVisible(std::size_t index, bool visible) {
    curves.at(index).visible = visible;
}

std::vector<std::optional<double>> AdmittanceSession::Temperatures() const {
    std::vector<std::optional<double>> temperatures;
    for (const AdmittanceCurve& curve : curves) {
        temperatures.push_back(curve.measured.temperatureK);
    }
    return temperatures;
}

void AdmittanceSession::SetWindow(int newWindow) {
    CheckDerivativeWindow(newWindow);
    window = newWindow;
    for (AdmittanceCurve& curve : curves) {
        Analyse(curve);
    }
    FollowLevels();
}

void AdmittanceSession::Analyse(AdmittanceCurve& curve) const {
    const std::vector<AdmittancePeak> edited = curve.analysis.peaks;
    curve.analysis = AnalyseCurve(curve.points, window);
    if (!curve.peaksEdited || curve.analysis.failure) {
        curve.peaksEdited = curve.peaksEdited && !curve.analysis.failure;
        return;
    }
    // The user's peaks again at their frequencies, those now beyond the derivative left out.
    curve.analysis.peaks.clear();
    const auto& points = curve.analysis.derivative.points;
    for (const AdmittancePeak& old : edited) {
        if (old.frequencyHz >= points.front().frequencyHz &&
            old.frequencyHz <= points.back().frequencyHz) {
            AdmittancePeak peak = PeakNear(curve.analysis.derivative, old.frequencyHz);
            peak.placedByUser = old.placedByUser;
            curve.analysis.peaks.push_back(peak);
        }
    }
    SortPeaks(curve.analysis.peaks);
}

void AdmittanceSession::AddPeak(std::size_t index, double frequencyHz) {
    AdmittanceCurve& curve = curves.at(index);
    const AdmittancePeak peak = PeakNear(curve.analysis.derivative, frequencyHz);
    for (const AdmittancePeak& existing : curve.analysis.peaks) {
        if (existing.frequencyHz == peak.frequencyHz) {
            throw EAdmittanceError("その山のピークはもうあります (" +
                                   FrequencyText(peak.frequencyHz) + ")");
        }
    }
    curve.analysis.peaks.push_back(peak);
    SortPeaks(curve.analysis.peaks);
    curve.peaksEdited = true;
    FollowLevels();
}

void AdmittanceSession::MovePeak(std::size_t index, std::size_t peak, double frequencyHz) {
    AdmittanceCurve& curve = curves.at(index);
    const AdmittancePeak moved = PeakNear(curve.analysis.derivative, frequencyHz);
    curve.analysis.peaks.at(peak) = moved;
    SortPeaks(curve.analysis.peaks);
    curve.peaksEdited = true;
    FollowLevels();
}

void AdmittanceSession::RemovePeak(std::size_t index, std::size_t peak) {
    AdmittanceCurve& curve = curves.at(index);
    curve.analysis.peaks.erase(curve.analysis.peaks.begin() + static_cast<std::ptrdiff_t>(peak));
    curve.peaksEdited = true;
    FollowLevels();
}

void AdmittanceSession::FindPeaksAgain(std::size_t index) {
    AdmittanceCurve& curve = curves.at(index);
    curve.peaksEdited = false;
    Analyse(curve);
    FollowLevels();
}

void AdmittanceSession::FollowLevels() {
    std::vector<CurveAdmittance> analyses;
    for (const AdmittanceCurve& curve : curves) {
        analyses.push_back(curve.analysis);
    }
    levels = FitLevels(Temperatures(), analyses);
}

CurveDensity AdmittanceSession::DensityOf(std::size_t index) const {
    const AdmittanceCurve& curve = curves.at(index);
    if (curve.analysis.failure) {
        return {{}, *curve.analysis.failure};
    }
    if (!densityJunction) {
        return {{}, "N_t には同じ素子の C–V の当てはめ (V_d と N_D) が必要です"};
    }
    if (!curve.measured.temperatureK) {
        return {{}, "N_t には曲線の温度が必要です"};
    }
    if (densityLevel >= levels.size() || !levels[densityLevel].fit) {
        return {{}, "N_t には準位の ξ₀ (アレニウスの当てはめ) が必要です"};
    }
    const std::optional<double> bias = curve.measured.biasV ? curve.measured.biasV : typedBias;
    if (!bias) {
        return {{}, "N_t には C–f を測ったときのバイアスが必要です"};
    }
    try {
        const DeviceConstants& constants = densityJunction->constants;
        const double area = curve.scale.basis == CapacitanceBasis::PerSquareCentimetre
                                ? kSquareMillimetresPerSquareCentimetre
                                : constants.areaMm2;
        const DensityDevice device{
            densityJunction->values.diffusionPotential,
            DepletionWidthNm(densityJunction->values, constants.relativePermittivity, *bias), area};
        return {DefectDensityOf(curve.analysis.derivative, *curve.measured.temperatureK,
                                levels[densityLevel].fit->prefactor, device),
                {}};
    } catch (const EAdmittanceError& error) {
        return {{}, error.Message()};
    }
}
