/*
 * Fits every curve of a measured file without a window, turning each curve into one BatchRow and
 * each row into a CSV line. FitMeasuredFile reads the bytes and then goes through
 * FitMeasuredBytes, which resolves the unit and S from the options and the file. FitCurve then
 * converts, splits and fits one curve in the same way AnalysisSession does. Read errors, files
 * without curves and failed fits all become rows carrying a warning rather than exceptions.
 */
#include "calculation/analysis/BatchFit.h"

#include "calculation/analysis/AnalysisErrors.h"
#include "calculation/analysis/AutomaticRange.h"
#include "calculation/analysis/MeasuredFileInput.h"
#include "calculation/analysis/MeasuredImport.h"
#include "calculation/analysis/MeasuredUnits.h"
#include "calculation/analysis/Plausibility.h"
#include "platform/CsvText.h"
#include "platform/DecimalTexts.h"

namespace {

// Stands in for S when the curve has none: V_d is the same for any S.
constexpr double kAreaForPotentialOnly = 1.0;

// An unknown value becomes an empty CSV field.
std::string Number(const std::optional<double>& value) {
    if (!value) {
        return {};
    }
    return ShortestText(*value);
}

void Add(std::vector<std::string>& warnings, std::vector<std::string> more) {
    for (std::string& warning : more) {
        warnings.push_back(std::move(warning));
    }
}

// The default NumberSettings fixes the separator used inside warning texts, whatever the user's
// settings are. Any Exception, whether from conversion, the data or the fit, ends in a row without
// fit values. That row keeps the warnings gathered before the throw, followed by the exception's
// message.
BatchRow FitCurve(const std::string& file, const MeasuredCurve& curve, CapacitanceScale scale,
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
        // The same split as AnalysisSession::Convert: rows with C <= 0 are recorded by line number
        // and kept out of the fit.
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
        // A range given in the options is used for every curve; without one, each curve gets its
        // own automatic range.
        const MottSchottkyFit fit = options.range
                                        ? FitMottSchottky(points, *options.range, constants)
                                        : FitAutomaticRange(points, constants);
        Add(warnings, FitWarnings(fit, area.has_value(), settings));
        return CurveRow(file, curve, &fit, area.has_value(), std::move(warnings));
    } catch (const Exception& failure) {
        warnings.push_back(failure.Message());
    }
    return CurveRow(file, curve, nullptr, false, std::move(warnings));
}

// Only the file name and the message are set; every numeric field stays empty, so the CSV line
// shows blanks.
BatchRow FailedFile(const std::string& file, const std::string& message) {
    BatchRow row;
    row.file = file;
    row.warnings.push_back(message);
    return row;
}

} // namespace

// With no fit, only the curve's identity and the warnings are filled in. With density false, N_D
// and its error stay empty, so Fitted() returns false even though V_d is present.
BatchRow CurveRow(const std::string& file, const MeasuredCurve& curve, const MottSchottkyFit* fit,
                  bool density, std::vector<std::string> warnings) {
    BatchRow row;
    row.file = file;
    row.curve = curve.name;
    row.temperatureK = curve.temperatureK;
    row.frequencyHz = curve.frequencyHz;
    row.warnings = std::move(warnings);
    if (!fit) {
        return row;
    }
    row.points = fit->pointCount;
    row.range = fit->range;
    row.diffusionPotential = fit->values.diffusionPotential;
    row.rSquared = fit->rSquared;
    if (fit->standardErrors) {
        row.diffusionPotentialError = fit->standardErrors->diffusionPotential;
    }
    if (density) {
        row.donorDensity = fit->values.donorDensity;
        if (fit->standardErrors) {
            row.donorDensityError = fit->standardErrors->donorDensity;
        }
    }
    return row;
}

// A read failure becomes a single row. A unit given in the options overrides the file's unit and
// resets the basis to per device. perSquareCentimetre is applied afterwards, so giving both
// options yields that unit per cm². An area in the options takes precedence over the file's
// metadata.
std::vector<BatchRow> FitMeasuredBytes(const std::string& file, std::string_view bytes,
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
    std::vector<BatchRow> rows;
    for (const MeasuredCurve& curve : split.curves) {
        rows.push_back(FitCurve(file, curve, scale, area, options));
        // The skipped-row note, with its count and the line of the first rejected row, is added to
        // every curve's row from this file.
        if (!import.table.rejected.empty()) {
            rows.back().warnings.push_back(
                "読めない行を " + std::to_string(import.table.rejected.size()) +
                " 行飛ばしました (" + std::to_string(import.table.rejected.front().line) +
                " 行目から)");
        }
    }
    return rows;
}

// Any Exception raised while reading becomes one failed row, named by the path.
std::vector<BatchRow> FitMeasuredFile(const std::filesystem::path& path,
                                      const BatchOptions& options) {
    std::string bytes;
    try {
        bytes = ReadMeasuredFileBytes(path);
    } catch (const Exception& failure) {
        return {FailedFile(path.string(), failure.Message())};
    }
    return FitMeasuredBytes(path.string(), bytes, options);
}

// All warnings are joined with "; " into one field, which CsvField quotes where needed. The
// thirteen fields follow the order of kBatchHeader, and a missing point count is an empty field.
std::string BatchCsvLine(const BatchRow& row) {
    std::string warnings;
    for (const std::string& warning : row.warnings) {
        warnings += (warnings.empty() ? "" : "; ") + warning;
    }
    std::optional<double> low;
    std::optional<double> high;
    if (row.range) {
        low = row.range->low;
        high = row.range->high;
    }
    return CsvField(row.file) + ',' + CsvField(row.curve) + ',' + Number(row.temperatureK) + ',' +
           Number(row.frequencyHz) + ',' + (row.points ? std::to_string(*row.points) : "") + ',' +
           Number(low) + ',' + Number(high) + ',' + Number(row.donorDensity) + ',' +
           Number(row.donorDensityError) + ',' + Number(row.diffusionPotential) + ',' +
           Number(row.diffusionPotentialError) + ',' + Number(row.rSquared) + ',' +
           CsvField(warnings);
}
