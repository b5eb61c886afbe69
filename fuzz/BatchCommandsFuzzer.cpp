// "junction-cv fit", "junction-cv trend" (against f) and "junction-cv profile" on any bytes as a
// measured file, under options the first byte chooses (S given or from the file, a typed range or
// 自動, the unit, C per cm², the device's material, bias, full depletion, losses and series
// resistance, the profile's window).
// They must not crash, and what they write must hold:
//   - the output is CSV whose every record has as many fields as its header;
//   - no field holds "inf", "nan" or a number beyond double: a value is finite or empty;
//   - fit: a row without N_D or V_d says why in its warnings; the exit status is 0 exactly when
//     every row has both and no value of it was withheld, else 1;
//   - trend: a quantity without a line says why on standard error; the exit status is 0
//     exactly when every quantity has its line, else 1;
//   - profile: V is a finite number, W and N_CV finite positive numbers or empty; the exit status
//     is 1 when anything went to standard error as a failure, and 0 only when every curve has a
//     point with N_CV and no W or N_CV was left empty.

#include "analysis/results/CurveResult.h"
#include "batch/BatchProfile.h"
#include "batch/BatchTrend.h"
#include "batch/FitCommand.h"
#include "batch/ProfileCommand.h"
#include "batch/TrendCommand.h"
#include "fuzz/CsvRecords.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One file per process for the bytes, removed at exit.
struct ScratchFile {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("jcv-fuzz-batch-" + std::to_string(getpid()) + ".txt");
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

const std::string kWithheld = "有限の数でないため示しません";

std::vector<CsvRecord> Checked(std::string_view what, std::string_view input,
                               const std::string& out, std::string_view header) {
    const auto records = CsvRecords(out);
    if (!records || records->empty()) {
        Mismatch(std::string(what) + ": the output is no CSV", input, out, "CSV");
    }
    const std::size_t fields = records->front().size();
    if (out.substr(0, out.find('\n')) != header) {
        Mismatch(std::string(what) + ": another header", input, out, header);
    }
    for (const CsvRecord& record : *records) {
        if (record.size() != fields) {
            Mismatch(std::string(what) + ": a row without the header's fields", input, out,
                     std::to_string(fields) + " fields");
        }
    }
    return *records;
}

void CheckFit(std::string_view input, const std::vector<std::string>& arguments) {
    std::istringstream in; // a list of files from standard input is an empty one here
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunFitCommand(arguments, in, out, err, false);
    const std::vector<CsvRecord> records = Checked("fit", input, out.str(), kCurveResultHeader);
    const CsvRecord& header = records.front();
    const std::size_t density = *ColumnOf(header, "N_D_cm-3");
    const std::size_t potential = *ColumnOf(header, "V_d_V");
    const std::size_t warnings = *ColumnOf(header, "warnings");
    const std::set<std::size_t> texts{*ColumnOf(header, "file"), *ColumnOf(header, "curve"),
                                      warnings};
    bool allFitted = true;
    for (std::size_t row = 1; row < records.size(); ++row) {
        const CsvRecord& record = records[row];
        for (std::size_t field = 0; field < record.size(); ++field) {
            if (!texts.contains(field) && IsForbiddenNumber(record[field])) {
                Mismatch("fit: a value is no finite number", input, out.str(), header[field]);
            }
        }
        const bool fitted = !record[density].empty() && !record[potential].empty();
        if (!fitted && record[warnings].empty()) {
            Mismatch("fit: a row without N_D or V_d says nothing", input, out.str(), "a warning");
        }
        allFitted = allFitted && fitted && record[warnings].find(kWithheld) == std::string::npos;
    }
    if (status != (allFitted ? 0 : 1)) {
        Mismatch("fit: the exit status does not follow the rows", input, out.str(),
                 allFitted ? "0" : "1");
    }
}

void CheckProfile(std::string_view input, const std::vector<std::string>& arguments) {
    std::istringstream in; // a list of files from standard input is an empty one here
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunProfileCommand(arguments, in, out, err);
    const std::vector<CsvRecord> records = Checked("profile", input, out.str(), kProfileHeader);
    std::map<std::string, bool> curveHasDensity;
    bool anyEmpty = false;
    for (std::size_t row = 1; row < records.size(); ++row) {
        const CsvRecord& record = records[row];
        if (!IsFiniteNumber(record[2])) {
            Mismatch("profile: V is no finite number", input, out.str(), record[2]);
        }
        for (const std::size_t field : {3u, 4u}) {
            // Not std::stod: it throws on a subnormal value, which a very large C makes of W.
            const std::optional<double> value = FiniteNumber(record[field]);
            if (!record[field].empty() && !(value && *value > 0.0)) {
                Mismatch("profile: W or N_CV is no finite positive number", input, out.str(),
                         record[field]);
            }
        }
        anyEmpty = anyEmpty || record[3].empty();
        bool& hasDensity = curveHasDensity[record[0] + "," + record[1]];
        hasDensity = hasDensity || !record[4].empty();
    }
    bool allProfiled = !anyEmpty;
    for (const auto& [curve, hasDensity] : curveHasDensity) {
        allProfiled = allProfiled && hasDensity;
    }
    if (status != 0 && status != 1) {
        Mismatch("profile: an exit status other than 0 or 1", input, err.str(), "0 or 1");
    }
    if (status == 0 && !allProfiled) {
        Mismatch("profile: exit 0 with a curve without N_CV or an empty W", input, out.str(), "1");
    }
    if (status == 1 && err.str().empty()) {
        Mismatch("profile: exit 1 without a word", input, out.str(), "a message");
    }
}

// trend: every number finite or empty; a quantity without a line says why on standard error,
// and the status is 0 exactly when every quantity has its line.
void CheckTrend(std::string_view input, const std::vector<std::string>& arguments) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunTrendCommand(arguments, in, out, err);
    const std::vector<CsvRecord> records = Checked("trend", input, out.str(), kTrendHeader);
    bool allLines = true;
    for (std::size_t row = 1; row < records.size(); ++row) {
        const CsvRecord& record = records[row];
        for (std::size_t field = 3; field < record.size(); ++field) {
            if (!record[field].empty() && !IsFiniteNumber(record[field])) {
                Mismatch("trend: a value is no finite number", input, out.str(), record[field]);
            }
        }
        const bool line = !record[3].empty();
        if (!line &&
            err.str().find("junction-cv trend: " + record[0] + ": ") == std::string::npos) {
            Mismatch("trend: a quantity without a line says nothing", input, err.str(), record[0]);
        }
        allLines = allLines && line;
    }
    if (status != (allLines ? 0 : 1)) {
        Mismatch("trend: the exit status does not follow the rows", input, out.str(),
                 allLines ? "0" : "1");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static const ScratchFile scratch;
    const std::uint8_t choice = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::ofstream(scratch.path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::vector<std::string> common{"--permittivity", "11.9"};
    if (choice & 1) {
        common.insert(common.end(), {"--area-mm2", "0.785"});
    }
    std::vector<std::string> fit = common;
    if (choice & 2) {
        fit.insert(fit.end(), {"--range", "-2:0"});
    }
    static const char* const kUnits[] = {nullptr, "pF", "nF", "F"};
    if (const char* unit = kUnits[(choice >> 2) & 3]) {
        fit.insert(fit.end(), {"--unit", unit});
    }
    if (choice & 16) {
        fit.push_back("--per-cm2");
    }
    // The device's options: the profile's bits again (another command) and the last one.
    if (choice & 32) {
        fit.insert(fit.end(), {"--material", "Si", "--bias", "-1", "--full-depletion"});
    }
    if (choice & 64) {
        fit.insert(fit.end(),
                   {"--model", "cs", "--series-resistance-range", "0:1", "--leave-out-lossy"});
    } else if (choice & 128) {
        fit.insert(fit.end(), {"--series-resistance", "50", "--loss-threshold", "30"});
    }
    std::vector<std::string> trend = fit;
    trend.insert(trend.end(), {"--against", "f", scratch.path.string()});
    fit.push_back(scratch.path.string());
    CheckFit(bytes, fit);
    CheckTrend(bytes, trend);
    static const char* const kWindows[] = {"3", "5", "7", "21"};
    std::vector<std::string> profile = common;
    profile.insert(profile.end(), {"--window", kWindows[(choice >> 5) & 3], scratch.path.string()});
    CheckProfile(bytes, profile);
    return 0;
}
