#include "batch/AdmittanceCommand.h"

#include "analysis/admittance/AdmittanceData.h"
#include "batch/BatchAdmittance.h"
#include "batch/CommandOptions.h"
#include "platform/DecimalTexts.h"

#include <istream>
#include <ostream>

namespace {

struct Command {
    int window = kDefaultDerivativeWindow;
    bool arrhenius = false;
    std::vector<std::string> files;
    bool help = false;
};

Command Parse(const std::vector<std::string>& arguments, std::istream& in) {
    Command command;
    FileArguments files;
    command.help =
        ReadArguments(arguments, files, [&](const std::string& option, const OptionValue& value) {
            if (option == "--arrhenius") {
                command.arrhenius = true;
            } else if (option == "--window") {
                command.window = IntegerOption(option, value());
            } else {
                return false;
            }
            return true;
        });
    if (command.help) {
        return command;
    }
    if (!IsDerivativeWindow(command.window)) {
        throw UsageError("--window takes an odd number of points from " +
                         std::to_string(kSmallestDerivativeWindow) + " to " +
                         std::to_string(kLargestDerivativeWindow) + ", not " +
                         std::to_string(command.window));
    }
    command.files = files.Names(in);
    return command;
}

} // namespace

std::string AdmittanceUsage() {
    return "Usage: junction-cv admittance [--window K] [--arrhenius]\n"
           "                              [FILE...] [--files-from LIST]\n"
           "\n"
           "Reads measured C-f files (capacitance against frequency, at one temperature or many)\n"
           "and writes CSV to standard output: the peaks of -f dC/df, one row per peak,\n"
           "  " +
           std::string(kPeaksHeader) +
           "\n"
           "(a curve without a step has one row with the peak fields empty), or with\n"
           "--arrhenius the defect levels that the peaks follow across the temperatures of all\n"
           "the files, one row per level,\n"
           "  " +
           std::string(kLevelsHeader) +
           "\n"
           "\n"
           "-f dC/df is the slope of C against ln f by a straight line through the K points\n"
           "centred on each point; a peak stands more than 6 times the noise of -f dC/df above\n"
           "its surroundings, and f0 is the top of a parabola in ln f through it. A level follows\n"
           "omega0 = 2 pi f0 = 2 xi0 T^2 exp(-E_a / kT) over 3 or more temperatures; E_a and xi0\n"
           "come from a straight line through ln(omega0 / T^2) against 1/T, with their standard\n"
           "errors (xi0 in s^-1 K^-2). T is the mean of the file's temperature column over each\n"
           "curve, else the temperature of its metadata.\n"
           "\n"
           "  --window K     points of the local fit, odd, 3 to 21 (default 5)\n"
           "  --arrhenius    write the levels instead of the peaks\n"
           "  --files-from LIST  also every file named in LIST, one name a line, for more files\n"
           "                 than a command line takes; '-' reads the names from standard input\n"
           "\n"
           "Numbers are written in the shortest form that reads back exactly, with '.'. It uses\n"
           "k = " +
           ShortestText(kBoltzmannConstant) + " J/K and q = " + ShortestText(kElementaryCharge) +
           " C.\n"
           "Exit status: 0 when every curve (and level) gave its numbers, 1 when any did not\n"
           "(the reason goes to standard error), 2 for a usage error, 3 when standard output did\n"
           "not take the whole CSV (a full disk).\n";
}

int RunAdmittanceCommand(const std::vector<std::string>& arguments, std::istream& in,
                         std::ostream& out, std::ostream& err) {
    Command command;
    if (const std::optional<int> status =
            ReadCommand([&] { return Parse(arguments, in); }, "admittance", AdmittanceUsage, out,
                        err, command)) {
        return *status;
    }
    bool complete = true;
    std::vector<FileAdmittance> files;
    out << (command.arrhenius ? kLevelsHeader : kPeaksHeader) << "\n";
    for (const std::string& name : command.files) {
        if (!out) {
            break; // nothing more can reach standard output
        }
        FileAdmittance file = AdmittanceOfFile(name, command.window);
        for (const std::string& failure : file.failures) {
            err << "junction-cv admittance: " << failure << "\n";
        }
        complete = complete && file.failures.empty();
        if (command.arrhenius) {
            files.push_back(std::move(file));
            continue;
        }
        for (const std::string& line : PeakLines(file)) {
            out << line << "\n";
        }
    }
    if (command.arrhenius) {
        const LevelLines levels = ArrheniusLines(files);
        for (const std::string& line : levels.lines) {
            out << line << "\n";
        }
        for (const std::string& failure : levels.failures) {
            err << "junction-cv admittance: " << failure << "\n";
        }
        complete = complete && levels.failures.empty();
    }
    return StatusAfterOutput(out, err, "admittance", complete ? 0 : 1);
}
