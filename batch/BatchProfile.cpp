#include "batch/BatchProfile.h"

#include "analysis/fit/FitError.h"
#include "analysis/measured/MeasuredFileInput.h"
#include "analysis/measured/MeasuredImport.h"
#include "analysis/measured/MeasuredUnits.h"
#include "platform/CsvText.h"
#include "platform/DecimalTexts.h"
#include "platform/Exceptions.h"

namespace {

void ProfileCurve(const std::string& file, const MeasuredCurve& curve, CapacitanceScale scale,
                  double area, const ProfileOptions& options, FileProfiles& result) {
    std::vector<MeasuredPoint> points;
    for (const MeasuredPoint& point : ToMeasuredPoints(curve.rows, scale.unit, scale.basis, area)) {
        if (point.capacitance > 0.0) {
            points.push_back(point);
        }
    }
    const DopingProfile profile =
        ProfileOf(points, {options.relativePermittivity, area}, options.window);
    if (profile.points.empty()) {
        throw EFitError("プロファイルには窓の " + std::to_string(options.window) +
                        " 点以上の測定点が必要です (" + std::to_string(points.size()) + " 点)");
    }
    const std::string prefix = CsvField(file) + ',' + CsvField(curve.name) + ',';
    for (const ProfilePoint& point : profile.points) {
        std::string line = prefix;
        AppendShortestText(line, point.voltage);
        line += ',';
        AppendShortestText(line, point.depthNm);
        line += ',';
        if (point.density) {
            AppendShortestText(line, *point.density);
        }
        result.lines.push_back(std::move(line));
    }
}

} // namespace

FileProfiles ProfileMeasuredBytes(const std::string& file, std::string_view bytes,
                                  const ProfileOptions& options) {
    FileProfiles result;
    SweepSplit split;
    std::optional<double> area;
    CapacitanceScale scale;
    try {
        const MeasuredImport import = ReadImport(bytes, file);
        split = CurvesOf(import);
        area = options.areaMm2 ? options.areaMm2 : import.areaMm2;
        scale = import.units.capacitance;
    } catch (const Exception& failure) {
        result.failures.push_back(file + ": " + failure.Message());
        return result;
    }
    if (split.curves.empty()) {
        result.failures.push_back(file + ": 選んだ V と C の列をもつ行がありません");
    }
    for (const MeasuredCurve& curve : split.curves) {
        const std::string where = file + ", 曲線 " + curve.name + ": ";
        if (!area) {
            result.failures.push_back(where + "S がないため W と N_CV を求められません "
                                              "(--area-mm2 か、ファイルのメタデータの電極面積が"
                                              "必要です)");
            continue;
        }
        try {
            ProfileCurve(file, curve, scale, *area, options, result);
        } catch (const Exception& failure) {
            result.failures.push_back(where + failure.Message());
        }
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
