#include "batch/BatchFit.h"

#include "analysis/fit/AutomaticFitRange.h"
#include "analysis/measured/MeasuredFileInput.h"
#include "analysis/measured/MeasuredImport.h"
#include "analysis/measured/MeasuredUnits.h"
#include "analysis/results/Warnings.h"
#include "platform/Exceptions.h"

namespace {

// Stands in for S when the curve has none: V_d is the same for any S.
constexpr double kAreaForPotentialOnly = 1.0;

void Add(std::vector<std::string>& warnings, std::vector<std::string> more) {
    for (std::string& warning : more) {
        warnings.push_back(std::move(warning));
    }
}

CurveResult FitCurve(const std::string& file, const MeasuredCurve& curve, CapacitanceScale scale,
                     std::optional<double> area, const BatchOptions& options) {
    const NumberSettings settings;
    std::vector<std::string> warnings;
    try {
        const DeviceConstants constants{options.relativePermittivity,
                                        area ? *area : kAreaForPotentialOnly};
        const std::vector<MeasuredPoint> converted =
            ToMeasuredPoints(curve.rows, scale.unit, scale.basis, constants.areaMm2);
        std::vector<MeasuredPoint> points;
        std::vector<int> leftOut;
        for (std::size_t index = 0; index < converted.size(); ++index) {
            if (converted[index].capacitance > 0.0) {
                points.push_back(converted[index]);
            } else {
                leftOut.push_back(curve.rows[index].line);
            }
        }
        Add(warnings, DataWarnings(converted, leftOut, settings));
        if (!area) {
            warnings.push_back("S がないため N_D を求めません (--area-mm2 か、ファイルの"
                               "メタデータの電極面積が必要です)");
        }
        const MottSchottkyFit fit = options.range
                                        ? FitMottSchottky(points, *options.range, constants)
                                        : FitAutomaticRange(points, constants);
        Add(warnings, FitWarnings(fit, area.has_value(), settings));
        return MakeCurveResult(file, curve, &fit, area.has_value(), std::move(warnings));
    } catch (const Exception& failure) {
        warnings.push_back(failure.Message());
    }
    return MakeCurveResult(file, curve, nullptr, false, std::move(warnings));
}

CurveResult FailedFile(const std::string& file, const std::string& message) {
    CurveResult row;
    row.file = file;
    row.warnings.push_back(message);
    return row;
}

} // namespace

std::vector<CurveResult> FitMeasuredBytes(const std::string& file, std::string_view bytes,
                                          const BatchOptions& options) {
    MeasuredImport import;
    try {
        import = ReadImport(bytes, file);
    } catch (const Exception& failure) {
        return {FailedFile(file, failure.Message())};
    }
    CapacitanceScale scale = import.units.capacitance;
    if (options.unit) {
        scale.unit = *options.unit;
        scale.basis = CapacitanceBasis::PerDevice;
    }
    if (options.perSquareCentimetre) {
        scale.basis = CapacitanceBasis::PerSquareCentimetre;
    }
    const std::optional<double> area = options.areaMm2 ? options.areaMm2 : import.areaMm2;
    const SweepSplit split = CurvesOf(import);
    if (split.curves.empty()) {
        return {FailedFile(file, "選んだ V と C の列をもつ行がありません")};
    }
    std::vector<CurveResult> rows;
    for (const MeasuredCurve& curve : split.curves) {
        rows.push_back(FitCurve(file, curve, scale, area, options));
        if (!import.table.rejected.empty()) {
            rows.back().warnings.push_back(
                "読めない行を " + std::to_string(import.table.rejected.size()) +
                " 行飛ばしました (" + std::to_string(import.table.rejected.front().line) +
                " 行目から)");
        }
    }
    return rows;
}

std::vector<CurveResult> FitMeasuredFile(const std::filesystem::path& path,
                                         const BatchOptions& options) {
    std::string bytes;
    try {
        bytes = ReadMeasuredFileBytes(path);
    } catch (const Exception& failure) {
        return {FailedFile(path.string(), failure.Message())};
    }
    return FitMeasuredBytes(path.string(), bytes, options);
}
