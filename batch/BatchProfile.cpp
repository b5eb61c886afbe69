#include "batch/BatchProfile.h"

#include "analysis/fit/CurveFit.h"
#include "analysis/fit/FitError.h"
#include "analysis/measured/MeasuredFileInput.h"
#include "analysis/measured/MeasuredImport.h"
#include "analysis/results/Warnings.h"
#include "platform/CsvText.h"
#include "platform/DecimalTexts.h"
#include "platform/Exceptions.h"

#include <cmath>

namespace {

std::string CountOf(std::size_t points) {
    return std::to_string(points) + " 点";
}

// A profile point's number, or an empty field when it is none (counted).
void AppendNumber(std::string& line, double value, std::size_t& withheld) {
    if (std::isfinite(value) && value > 0.0) {
        AppendShortestText(line, value);
    } else {
        ++withheld;
    }
}

void ProfileCurve(const std::string& file, const MeasuredCurve& curve, CapacitanceScale scale,
                  double area, const ProfileOptions& options, FileProfiles& result) {
    const CurvePoints data = PointsOfRows(curve.rows, scale, area);
    const std::vector<MeasuredPoint>& points = data.points;
    const std::string where = file + ", 曲線 " + curve.name + ": ";
    for (const std::string& warning :
         DataWarnings(data.converted, data.leftOut, NumberSettings{})) {
        result.warnings.push_back(where + warning);
    }
    const DopingProfile profile =
        ProfileOf(points, {options.relativePermittivity, area}, options.window);
    if (profile.points.empty()) {
        throw EFitError("プロファイルには窓の " + std::to_string(options.window) +
                        " 点以上の測定点が必要です (" + std::to_string(points.size()) + " 点)");
    }
    const std::string prefix = CsvField(file) + ',' + CsvField(curve.name) + ',';
    std::size_t withheld = 0;
    std::size_t densities = 0;
    std::size_t implausible = 0;
    for (const ProfilePoint& point : profile.points) {
        std::string line = prefix;
        AppendShortestText(line, point.voltage);
        line += ',';
        AppendNumber(line, point.depthNm, withheld);
        line += ',';
        if (point.density) {
            AppendNumber(line, *point.density, withheld);
            densities += std::isfinite(*point.density) && *point.density > 0.0 ? 1 : 0;
            implausible +=
                std::isfinite(*point.density) && !(*point.density >= kLowestPlausibleDensity &&
                                                   *point.density <= kHighestPlausibleDensity)
                    ? 1
                    : 0;
        }
        result.lines.push_back(std::move(line));
    }
    if (implausible > 0) {
        result.warnings.push_back(where + "N_CV が 10¹⁰〜10²² cm⁻³ の外の点が " +
                                  CountOf(implausible) +
                                  " あります: C の単位、S、ε_r を確かめてください");
    }
    if (withheld > 0) {
        result.failures.push_back(where + "W か N_CV が有限の正の数にならない値が " +
                                  std::to_string(withheld) +
                                  " 個あり、空欄にしました: C の単位、S、ε_r を確かめてください");
    }
    if (densities == 0) {
        result.failures.push_back(where + "どの点にも N_CV がありません (1/C² が V とともに"
                                          "下がる窓がありません)");
    }
}

// The profiles of one table: a text file's, or a sheet's of a workbook; what its import says of
// the file (the lines left out and why) are warnings.
void ProfileImport(const std::string& file, const MeasuredImport& import,
                   const ProfileOptions& options, FileProfiles& result) {
    const std::string where = import.sheet.empty() ? file : file + ", " + import.sheet;
    SweepSplit split;
    try {
        split = CurvesToAnalyse(import);
    } catch (const Exception& failure) {
        result.failures.push_back(where + ": " + failure.Message());
        return;
    }
    for (const std::string& note : ImportNotes(import, split)) {
        result.warnings.push_back(where + ": " + note);
    }
    const std::optional<double> area = options.areaMm2 ? options.areaMm2 : import.areaMm2;
    CapacitanceScale scale = import.units.capacitance;
    if (options.unit) {
        scale.unit = *options.unit;
        scale.basis = CapacitanceBasis::PerDevice;
    }
    if (options.perSquareCentimetre) {
        scale.basis = CapacitanceBasis::PerSquareCentimetre;
    }
    for (const MeasuredCurve& curve : split.curves) {
        const std::string curveWhere = file + ", 曲線 " + curve.name + ": ";
        if (!area) {
            result.failures.push_back(curveWhere + "S がないため W と N_CV を求められません "
                                                   "(--area-mm2 か、ファイルのメタデータの電極"
                                                   "面積が必要です)");
            continue;
        }
        try {
            ProfileCurve(file, curve, scale, *area, options, result);
        } catch (const Exception& failure) {
            result.failures.push_back(curveWhere + failure.Message());
        }
    }
}

} // namespace

FileProfiles ProfileMeasuredBytes(const std::string& file, std::string_view bytes,
                                  const ProfileOptions& options) {
    FileProfiles result;
    std::vector<MeasuredImport> imports;
    try {
        imports = ReadImports(bytes, file);
    } catch (const Exception& failure) {
        result.failures.push_back(file + ": " + failure.Message());
        return result;
    }
    for (const MeasuredImport& import : imports) {
        ProfileImport(file, import, options, result);
    }
    return result;
}

FileProfiles ProfileMeasuredFile(const std::filesystem::path& path, const ProfileOptions& options) {
    std::string bytes;
    try {
        bytes = ReadMeasuredFileBytes(path);
    } catch (const Exception& failure) {
        FileProfiles result;
        result.failures.push_back(failure.Message());
        return result;
    }
    return ProfileMeasuredBytes(path.string(), bytes, options);
}
