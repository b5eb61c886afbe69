#include "batch/BatchProfile.h"

#include "analysis/fit/CurveFit.h"
#include "analysis/fit/FitError.h"
#include "analysis/measured/MeasuredFileInput.h"
#include "analysis/measured/MeasuredImport.h"
#include "analysis/results/Warnings.h"
#include "batch/CommandOptions.h"
#include "platform/CsvText.h"
#include "platform/DecimalTexts.h"
#include "platform/Exceptions.h"

#include <cmath>
#include <optional>
#include <span>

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

// Lines gathered into chunks for the stream, so that 10⁷ points cost few writes.
class CsvOutput {
public:
    explicit CsvOutput(std::ostream& stream) : out(stream) {}
    CsvOutput(const CsvOutput&) = delete;
    CsvOutput& operator=(const CsvOutput&) = delete;
    ~CsvOutput() { Flush(); }

    std::string& Line() { return text; }
    void EndLine() {
        text += '\n';
        if (text.size() >= kChunk) {
            Flush();
        }
    }
    void Flush() {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        text.clear();
    }

private:
    static constexpr std::size_t kChunk = 1 << 16;
    std::ostream& out;
    std::string text;
};

// The curve's rows are converted in place; its profile goes to `output` point by point.
void ProfileCurve(const std::string& file, MeasuredCurve& curve, CapacitanceScale scale,
                  double area, const ProfileOptions& options, FileProfiles& result,
                  CsvOutput& output) {
    const CurvePoints data = PointsOfRows(std::move(curve.rows), scale, area);
    const std::span<const MeasuredPoint> points = data.Points();
    const std::string where = file + ", 曲線 " + curve.name + ": ";
    for (const std::string& warning :
         DataWarnings(data.converted, data.leftOut, NumberSettings{})) {
        result.warnings.push_back(where + warning);
    }
    const DeviceConstants constants{options.relativePermittivity, area};
    CheckFitConstants(constants);
    CheckProfileWindow(options.window);
    if (points.size() < static_cast<std::size_t>(options.window)) {
        throw EFitError("プロファイルには窓の " + std::to_string(options.window) +
                        " 点以上の測定点が必要です (" + std::to_string(points.size()) + " 点)");
    }
    const std::string prefix = CsvField(file) + ',' + CsvField(curve.name) + ',';
    std::size_t withheld = 0;
    std::size_t densities = 0;
    std::size_t implausible = 0;
    VisitProfile(points, constants, options.window, [&](const ProfilePoint& point) {
        std::string& line = output.Line();
        line += prefix;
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
        output.EndLine();
    });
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
// the file (the lines left out and why) are warnings. The import is used up, so that a long file
// is not held twice.
void ProfileImport(const std::string& file, MeasuredImport import, const ProfileOptions& options,
                   FileProfiles& result, CsvOutput& output) {
    const std::string where = import.sheet.empty() ? file : file + ", " + import.sheet;
    ImportedCurves read;
    try {
        read = AnalysisCurves(std::move(import));
    } catch (const Exception& failure) {
        result.failures.push_back(where + ": " + failure.Message());
        return;
    }
    for (const std::string& note : read.notes) {
        result.warnings.push_back(where + ": " + note);
    }
    const std::optional<double> area = options.areaMm2 ? options.areaMm2 : read.areaMm2;
    const CapacitanceScale scale =
        ScaleWithOptions(read.units.capacitance, options.unit, options.perSquareCentimetre);
    for (MeasuredCurve& curve : read.split.curves) {
        const std::string curveWhere = file + ", 曲線 " + curve.name + ": ";
        if (!area) {
            result.failures.push_back(curveWhere + "S がないため W と N_CV を求められません "
                                                   "(--area-mm2 か、ファイルのメタデータの電極"
                                                   "面積が必要です)");
            continue;
        }
        try {
            ProfileCurve(file, curve, scale, *area, options, result, output);
        } catch (const Exception& failure) {
            result.failures.push_back(curveWhere + failure.Message());
        }
    }
}

FileProfiles ProfileImports(const std::string& file, std::vector<MeasuredImport> imports,
                            const ProfileOptions& options, std::ostream& out) {
    FileProfiles result;
    CsvOutput output(out);
    for (MeasuredImport& import : imports) {
        ProfileImport(file, std::move(import), options, result, output);
    }
    return result;
}

} // namespace

FileProfiles ProfileMeasuredBytes(const std::string& file, std::string_view bytes,
                                  const ProfileOptions& options, std::ostream& out) {
    std::vector<MeasuredImport> imports;
    try {
        imports = ReadImports(bytes, file);
    } catch (const Exception& failure) {
        FileProfiles result;
        result.failures.push_back(file + ": " + failure.Message());
        return result;
    }
    return ProfileImports(file, std::move(imports), options, out);
}

// The file's bytes are let go once its tables are read.
FileProfiles ProfileMeasuredFile(const std::filesystem::path& path, const ProfileOptions& options,
                                 std::ostream& out) {
    const std::string file = path.string();
    std::vector<MeasuredImport> imports;
    std::optional<std::string> importFailure;
    try {
        ReadMeasuredFile(path, [&](std::string_view bytes) {
            try {
                imports = ReadImports(bytes, file);
            } catch (const Exception& failure) {
                importFailure = failure.Message();
            }
        });
    } catch (const Exception& failure) {
        FileProfiles result;
        result.failures.push_back(failure.Message()); // the message names the file
        return result;
    }
    if (importFailure) {
        FileProfiles result;
        result.failures.push_back(file + ": " + *importFailure);
        return result;
    }
    return ProfileImports(file, std::move(imports), options, out);
}
