#include "batch/BatchFit.h"

#include "analysis/fit/CurveFit.h"
#include "analysis/measured/MeasuredFileInput.h"
#include "analysis/measured/MeasuredImport.h"
#include "analysis/measured/MeasuredUnits.h"
#include "analysis/results/DeviceResults.h"
#include "analysis/results/Warnings.h"
#include "batch/CommandOptions.h"
#include "platform/Exceptions.h"

namespace {

// Stands in for S when the curve has none: V_d is the same for any S.
constexpr double kAreaForPotentialOnly = 1.0;

// The unit as --unit takes it, in ASCII.
std::string UnitOptionText(CapacitanceUnit unit) {
    return unit == CapacitanceUnit::Microfarad ? "uF" : UnitSymbol(unit);
}

FitConditions Conditions(std::optional<double> area, const BatchOptions& options) {
    return {area, options.relativePermittivity, options.convention,
            options.reference ? options.reference->name : std::string(), options.ph};
}

// The curve's rows are converted in place.
CurveResult FitCurve(const std::string& file, MeasuredCurve& curve, CapacitanceScale scale,
                     const ImportUnits& units, std::optional<double> area,
                     const BatchOptions& options) {
    const NumberSettings settings;
    const DeviceConstants constants{options.relativePermittivity,
                                    area ? *area : kAreaForPotentialOnly};
    CurvePoints data;
    const std::vector<double> losses = curve.rows.Losses(); // before the rows are taken
    try {
        data = PointsOfRows(std::move(curve.rows), scale, constants.areaMm2);
    } catch (const Exception& failure) {
        return MakeCurveResult(file, curve, nullptr, Conditions(area, options),
                               {failure.Message()});
    }
    std::vector<std::string> warnings = DataWarnings(data.converted, data.leftOut, settings);
    if (const std::optional<CapacitanceUnit> likely = LikelyCapacitanceUnit(data.converted);
        likely && !options.unit) {
        warnings.push_back("--unit " + UnitOptionText(*likely) + " を付けると C を " +
                           UnitSymbol(*likely) + " として読みます");
    }
    if (!area) {
        warnings.push_back("S がないため N_D を求めません (--area-mm2 か、ファイルの"
                           "メタデータの電極面積が必要です)");
    }
    const PreparedCurve prepared = PrepareCurve(data.converted, losses, {units.loss, units.circuit},
                                                curve.frequencyHz, options.device.losses);
    warnings.insert(warnings.end(), prepared.notes.begin(), prepared.notes.end());
    const std::optional<SlopeSign> slope =
        options.polarity ? std::optional(SlopeOfPolarity(*options.polarity, options.convention))
                         : std::nullopt;
    const CurveFit fitted = FitByRule(prepared.points, {options.range}, constants, slope);
    for (std::string& warning :
         FitOutcomeWarnings(fitted.fit, fitted.failure, area.has_value(), settings)) {
        warnings.push_back(std::move(warning));
    }
    CurveResult row = MakeCurveResult(file, curve, fitted.fit ? &*fitted.fit : nullptr,
                                      Conditions(area, options), std::move(warnings));
    AddDeviceResults(row, curve, fitted.fit ? &*fitted.fit : nullptr, prepared.points,
                     prepared.withLosses ? std::optional(prepared.lossyPoints) : std::nullopt,
                     constants, area.has_value(), options.convention, options.device);
    return row;
}

CurveResult FailedFile(const std::string& file, const std::string& message) {
    CurveResult row;
    row.file = file;
    row.warnings.push_back(message);
    return row;
}

// The rows of one table: a text file's, or a sheet's of a workbook. The import is used up and
// the curves are converted in place, so that a long file is not held twice.
std::vector<CurveResult> FitImport(const std::string& file, MeasuredImport import,
                                   const BatchOptions& options) {
    const std::string sheet = import.sheet;
    ImportedCurves read;
    try {
        read = AnalysisCurves(std::move(import));
    } catch (const Exception& failure) {
        CurveResult row = FailedFile(file, failure.Message());
        row.curve = sheet;
        return {row};
    }
    const CapacitanceScale scale =
        ScaleWithOptions(read.units.capacitance, options.unit, options.perSquareCentimetre);
    const std::optional<double> area = options.areaMm2 ? options.areaMm2 : read.areaMm2;
    std::vector<CurveResult> rows;
    for (MeasuredCurve& curve : read.split.curves) {
        rows.push_back(FitCurve(file, curve, scale, read.units, area, options));
        rows.back().warnings.insert(rows.back().warnings.begin(), read.notes.begin(),
                                    read.notes.end());
    }
    return rows;
}

std::vector<CurveResult> FitImports(const std::string& file, std::vector<MeasuredImport> imports,
                                    const BatchOptions& options) {
    std::vector<CurveResult> rows;
    for (MeasuredImport& import : imports) {
        for (CurveResult& row : FitImport(file, std::move(import), options)) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

} // namespace

std::vector<CurveResult> FitMeasuredBytes(const std::string& file, std::string_view bytes,
                                          const BatchOptions& options) {
    std::vector<MeasuredImport> imports;
    try {
        imports = ReadImports(bytes, file);
    } catch (const Exception& failure) {
        return {FailedFile(file, failure.Message())};
    }
    return FitImports(file, std::move(imports), options);
}

// The file's bytes are let go once its tables are read.
std::vector<CurveResult> FitMeasuredFile(const std::filesystem::path& path,
                                         const BatchOptions& options) {
    std::vector<MeasuredImport> imports;
    try {
        ReadMeasuredFile(
            path, [&](std::string_view bytes) { imports = ReadImports(bytes, path.string()); });
    } catch (const Exception& failure) {
        return {FailedFile(path.string(), failure.Message())};
    }
    return FitImports(path.string(), std::move(imports), options);
}
