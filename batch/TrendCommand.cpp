#include "batch/TrendCommand.h"

#include "batch/BatchTrend.h"
#include "batch/CommandOptions.h"
#include "batch/FitOptions.h"

#include <istream>
#include <ostream>

namespace {

struct TrendOptions {
    BatchOptions fit;
    TrendAxis axis = TrendAxis::Temperature;
};

using Command = ParsedCommand<TrendOptions>;

Command Parse(const std::vector<std::string>& arguments, std::istream& in) {
    Command command;
    FileArguments files;
    FitOptionReader reader;
    command.help =
        ReadArguments(arguments, files, [&](const std::string& option, const OptionValue& value) {
            if (option != "--against") {
                return reader.Take(option, value);
            }
            const std::string& axis = value();
            if (axis != "T" && axis != "f") {
                throw UsageError("--against takes T or f, not '" + axis + "'");
            }
            command.options.axis = axis == "T" ? TrendAxis::Temperature : TrendAxis::Frequency;
            return true;
        });
    if (command.help) {
        return command;
    }
    command.options.fit = reader.Finish();
    command.files = files.Names(in);
    return command;
}

// The warnings of a curve that gave no fit, on one line of err.
void SayUnfitted(const CurveResult& row, std::ostream& err) {
    if (row.Fitted()) {
        return;
    }
    err << "junction-cv trend: " << row.file << (row.curve.empty() ? "" : " " + row.curve)
        << ": no fit";
    for (const std::string& warning : row.warnings) {
        err << "; " << warning;
    }
    err << "\n";
}

} // namespace

std::string TrendUsage() {
    return "Usage: junction-cv trend [--against T|f] " + FitOptionReader::Synopsis() +
           "        [FILE...] [--files-from LIST]\n"
           "\n"
           "Fits every curve of every measured C-V file as 'junction-cv fit' does and writes the\n"
           "straight lines of N_D, V_d, the barrier height and W0 against the curves'\n"
           "temperature (or frequency), weighted by their standard errors, one CSV row a\n"
           "quantity:\n"
           "  " +
           std::string(kTrendHeader) +
           "\n"
           "value_at_zero is the line's value at T = 0 K (f = 0), as used for the barrier at\n"
           "absolute zero. A curve's temperature is its file's, else --temperature; a curve\n"
           "with neither is left out of the trends against T.\n"
           "\n"
           "  --against T|f      against the temperature (default) or the frequency\n" +
           FitOptionReader::Usage() +
           "  --files-from LIST  also every file named in LIST, one name a line; '-' reads the\n"
           "                     names from standard input\n"
           "\n"
           "Exit status: 0 when every quantity has its line, 1 when any has none (the reason on\n"
           "standard error), 2 for a usage error, 3 when standard output did not take the whole\n"
           "CSV.\n";
}

int RunTrendCommand(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                    std::ostream& err) {
    Command command;
    if (const std::optional<int> status = ReadCommand([&] { return Parse(arguments, in); }, "trend",
                                                      TrendUsage, out, err, command)) {
        return *status;
    }
    std::vector<CurveResult> rows;
    for (const std::string& file : command.files) {
        for (CurveResult& row : FitMeasuredFile(file, command.options.fit)) {
            SayUnfitted(row, err);
            rows.push_back(std::move(row));
        }
    }
    out << kTrendHeader << "\n";
    bool allLines = true;
    for (const QuantityTrend& trend :
         TrendsOf(rows, command.options.axis, command.options.fit.device.temperatureK)) {
        out << TrendCsvLine(trend, command.options.axis) << "\n";
        if (!trend.line) {
            allLines = false;
            err << "junction-cv trend: " << trend.quantity << ": " << trend.failure << "\n";
        }
    }
    return StatusAfterOutput(out, err, "trend", allLines ? 0 : 1);
}
