#include "batch/BatchAdmittance.h"

#include "analysis/admittance/FrequencyCurves.h"
#include "analysis/measured/MeasuredFileInput.h"
#include "platform/CsvText.h"
#include "platform/DecimalTexts.h"
#include "platform/Exceptions.h"

namespace {

void AppendOptional(std::string& line, const std::optional<double>& value) {
    if (value) {
        AppendShortestText(line, *value);
    }
}

} // namespace

FileAdmittance AdmittanceOfBytes(const std::string& file, std::string_view bytes, int window) {
    FileAdmittance result;
    result.file = file;
    std::vector<FrequencyCurves> sheets;
    try {
        sheets = FrequencyCurvesOfFile(bytes, file);
    } catch (const Exception& failure) {
        result.failures.push_back(file + ": " + failure.Message());
        return result;
    }
    for (const FrequencyCurves& read : sheets) {
        if (read.curves.empty()) {
            result.failures.push_back(file + ": 選んだ周波数と C の列をもつ行がありません");
        }
        for (const FrequencyCurve& curve : read.curves) {
            CurveAdmittance admittance = AnalyseCurve(PointsOf(curve, read.scale), window);
            if (admittance.failure) {
                result.failures.push_back(file + ", 曲線 " + curve.name + ": " +
                                          *admittance.failure);
                continue;
            }
            result.curves.push_back({curve.name, curve.temperatureK, std::move(admittance)});
        }
    }
    return result;
}

FileAdmittance AdmittanceOfFile(const std::filesystem::path& path, int window) {
    FileAdmittance result;
    try {
        ReadMeasuredFile(path, [&](std::string_view bytes) {
            result = AdmittanceOfBytes(path.string(), bytes, window);
        });
    } catch (const Exception& failure) {
        result = FileAdmittance{};
        result.file = path.string();
        result.failures.push_back(failure.Message());
    }
    return result;
}

std::vector<std::string> PeakLines(const FileAdmittance& file) {
    std::vector<std::string> lines;
    for (const AdmittanceCurveResult& curve : file.curves) {
        std::string prefix = CsvField(file.file) + ',' + CsvField(curve.name) + ',';
        AppendOptional(prefix, curve.temperatureK);
        prefix += ',';
        if (curve.admittance.peaks.empty()) {
            lines.push_back(prefix + ",,");
        }
        for (std::size_t index = 0; index < curve.admittance.peaks.size(); ++index) {
            const AdmittancePeak& peak = curve.admittance.peaks[index];
            std::string line = prefix + std::to_string(index + 1) + ',';
            AppendShortestText(line, peak.frequencyHz);
            line += ',';
            AppendOptional(line, peak.standardErrorHz);
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

LevelLines ArrheniusLines(std::span<const FileAdmittance> files) {
    LevelLines result;
    std::vector<std::optional<double>> temperatures;
    std::vector<CurveAdmittance> curves;
    for (const FileAdmittance& file : files) {
        for (const AdmittanceCurveResult& curve : file.curves) {
            if (!curve.temperatureK && !curve.admittance.peaks.empty()) {
                result.failures.push_back(file.file + ", 曲線 " + curve.name +
                                          ": 温度がないためアレニウスの当てはめに使えません "
                                          "(温度の列か、メタデータの温度が必要です)");
            }
            temperatures.push_back(curve.temperatureK);
            curves.push_back(curve.admittance);
        }
    }
    const std::vector<LevelFit> levels = FitLevels(temperatures, curves);
    if (levels.empty()) {
        result.failures.push_back("ピークを " + std::to_string(kSmallestLevelTemperatures) +
                                  " つ以上の温度で追える準位がありません");
    }
    for (std::size_t index = 0; index < levels.size(); ++index) {
        const LevelFit& level = levels[index];
        const std::string number = std::to_string(index + 1);
        if (!level.fit) {
            result.failures.push_back("準位 " + number + ": " + *level.failure);
            continue;
        }
        const ArrheniusFit& fit = *level.fit;
        std::string line = number + ',' + std::to_string(fit.pointCount) + ',';
        AppendShortestText(line, fit.activationEnergyEv);
        line += ',';
        AppendOptional(line, fit.activationEnergyStderrEv);
        line += ',';
        AppendShortestText(line, fit.prefactor);
        line += ',';
        AppendOptional(line, fit.prefactorStderr);
        line += ',';
        AppendShortestText(line, fit.lowK);
        line += ',';
        AppendShortestText(line, fit.highK);
        result.lines.push_back(std::move(line));
    }
    return result;
}
