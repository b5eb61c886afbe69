#include "batch/FitCommand.h"

#include "analysis/fit/MottSchottky.h"
#include "batch/BatchFit.h"
#include "batch/CommandOptions.h"
#include "batch/FitOptions.h"
#include "batch/SessionCommands.h"
#include "platform/DecimalTexts.h"

#include <istream>
#include <ostream>

namespace {

constexpr std::size_t kFilesBeforeProgress = 100;

using Command = ParsedCommand<BatchOptions>;

} // namespace

Command ReadFitArguments(const std::vector<std::string>& arguments, std::istream& in) {
    Command command;
    FileArguments files;
    FitOptionReader reader;
    command.help =
        ReadArguments(arguments, files, [&](const std::string& option, const OptionValue& value) {
            return reader.Take(option, value);
        });
    if (command.help) {
        return command;
    }
    command.options = reader.Finish();
    command.files = files.Names(in);
    return command;
}

std::string FitUsage() {
    return "Usage: junction-cv fit " + FitOptionReader::Synopsis() +
           "        [FILE...] [--files-from LIST]\n"
           "\n"
           "Fits 1/C^2 against V (Mott-Schottky) for every curve of every measured C-V file and\n"
           "writes one CSV row per curve to standard output:\n"
           "  " +
           std::string(kCurveResultHeader) +
           "\n"
           "\n" +
           FitOptionReader::Usage() +
           "  --files-from LIST  also every file named in LIST, one name a line, for more files\n"
           "                     than a command line takes; '-' reads the names from standard\n"
           "                     input\n"
           "\n"
           "junction-cv fit --session FILE.json fits the curves of a saved analysis with its\n"
           "own settings instead, and writes the rows of its results table in the table's order\n"
           "(no other argument beside it).\n"
           "\n"
           "Numbers are written in the shortest form that reads back exactly, with '.'. The fit\n"
           "uses " +
           FitConstantsText() + ", and k = " + ShortestText(kBoltzmannConstant) +
           " J/K for the barrier height.\n"
           "Exit status: 0 when every curve gave N_D and V_d, 1 when any did not, 2 for a usage\n"
           "error, 3 when standard output did not take the whole CSV (a full disk).\n";
}

int RunFitCommand(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                  std::ostream& err, bool errIsTerminal) {
    if (IsSessionFit(arguments)) {
        return RunSessionFit(arguments, out, err);
    }
    Command command;
    if (const std::optional<int> status = ReadCommand(
            [&] { return ReadFitArguments(arguments, in); }, "fit", FitUsage, out, err, command)) {
        return *status;
    }
    const bool progress = errIsTerminal && command.files.size() > kFilesBeforeProgress;
    bool allFitted = true;
    out << kCurveResultHeader << "\n";
    // Once standard output fails, nothing more can reach it.
    for (std::size_t index = 0; index < command.files.size() && out; ++index) {
        for (const CurveResult& row : FitMeasuredFile(command.files[index], command.options)) {
            out << CurveResultCsvLine(row) << "\n";
            allFitted = allFitted && row.Fitted();
        }
        if (progress) {
            err << "\r" << index + 1 << " / " << command.files.size() << std::flush;
        }
    }
    if (progress) {
        err << "\n";
    }
    return StatusAfterOutput(out, err, "fit", allFitted ? 0 : 1);
}
