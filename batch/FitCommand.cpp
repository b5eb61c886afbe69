#include "batch/FitCommand.h"

#include "analysis/fit/MottSchottky.h"
#include "batch/BatchFit.h"
#include "batch/CommandOptions.h"

#include <istream>
#include <ostream>

namespace {

constexpr std::size_t kFilesBeforeProgress = 100;

// "n" or "p"; "auto" is none (from the slope).
std::optional<Polarity> PolarityOption(const std::string& text) {
    if (text == "n") {
        return Polarity::N;
    }
    if (text == "p") {
        return Polarity::P;
    }
    if (text == "auto") {
        return std::nullopt;
    }
    throw UsageError("--polarity takes n, p or auto, not '" + text + "'");
}

VoltageRange RangeOption(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        throw UsageError("--range takes LOW:HIGH in volts, not '" + text + "'");
    }
    return {NumberOption("--range", text.substr(0, colon)),
            NumberOption("--range", text.substr(colon + 1))};
}

using Command = ParsedCommand<BatchOptions>;

Command Parse(const std::vector<std::string>& arguments, std::istream& in) {
    Command command;
    FileArguments files;
    DeviceOptions device;
    CapacitanceOptions capacitance;
    bool automatic = false;
    bool electrochemical = false;
    BatchOptions& options = command.options;
    command.help =
        ReadArguments(arguments, files, [&](const std::string& option, const OptionValue& value) {
            if (device.Take(option, value) || capacitance.Take(option, value)) {
                return true;
            }
            if (option == "--polarity") {
                options.polarity = PolarityOption(value());
            } else if (option == "--electrochemical") {
                electrochemical = true;
            } else if (option == "--reference") {
                const std::string& text = value();
                options.reference = ReferenceNamed(text);
                if (!options.reference) {
                    throw UsageError("--reference takes Ag/AgCl, SCE, Hg/HgO, SHE, NHE, RHE or an "
                                     "offset in volts vs SHE, not '" +
                                     text + "'");
                }
            } else if (option == "--ph") {
                options.ph = NumberOption(option, value());
            } else if (option == "--range") {
                options.range = RangeOption(value());
            } else if (option == "--auto") {
                automatic = true;
            } else {
                return false;
            }
            return true;
        });
    if (command.help) {
        return command;
    }
    if (automatic && options.range) {
        throw UsageError("--range and --auto exclude each other");
    }
    if ((options.reference || options.ph) && !electrochemical) {
        throw UsageError("--reference and --ph need --electrochemical");
    }
    if (options.ph && !options.reference) {
        throw UsageError("--ph needs --reference (the scale the potentials are on)");
    }
    if (electrochemical) {
        options.convention = VoltageConvention::Electrode;
    }
    device.Check();
    command.files = files.Names(in);
    options.relativePermittivity = *device.permittivity;
    options.areaMm2 = device.areaMm2;
    options.unit = capacitance.unit;
    options.perSquareCentimetre = capacitance.perSquareCentimetre;
    return command;
}

} // namespace

std::string FitUsage() {
    return "Usage: junction-cv fit --permittivity E [--area-mm2 S] [--range LOW:HIGH | --auto]\n"
           "                       [--unit F|uF|nF|pF] [--per-cm2] [--polarity n|p|auto]\n"
           "                       [--electrochemical [--reference REF [--ph PH]]]\n"
           "                       [FILE...] [--files-from LIST]\n"
           "\n"
           "Fits 1/C^2 against V (Mott-Schottky) for every curve of every measured C-V file and\n"
           "writes one CSV row per curve to standard output:\n"
           "  " +
           std::string(kCurveResultHeader) +
           "\n"
           "\n"
           "  --permittivity E   relative permittivity of the semiconductor (required)\n"
           "  --area-mm2 S       electrode area in mm^2; else the file's metadata; without\n"
           "                     either a curve gets V_d, a warning and no N_D\n"
           "  --range LOW:HIGH   fit the points from LOW to HIGH volts\n"
           "  --auto             choose the range automatically (the default)\n"
           "  --unit U           C is in U (F, uF, nF, pF) per device, whatever the header says\n"
           "  --per-cm2          C is per cm^2 of electrode\n"
           "  --polarity P       n or p: the sign of slope the fit takes (falling 1/C^2 for an "
           "n-type\n"
           "                     device, rising for an n-type electrode); auto (the default) "
           "takes\n"
           "                     the curve's own and names it in the polarity column. N_D_cm-3\n"
           "                     holds N_A for p\n"
           "  --electrochemical  V is an electrode's potential: polarity by the electrode's\n"
           "                     convention and flatband_V = V0 - kT/q (n) or V0 + kT/q (p), T "
           "from\n"
           "                     the file or 25 C\n"
           "  --reference REF    the reference electrode: Ag/AgCl, SCE, Hg/HgO, SHE, NHE, RHE or\n"
           "                     its potential in volts vs SHE\n"
           "  --ph PH            the electrolyte's pH: flatband_RHE_V is E_fb on the RHE scale\n"
           "                     (with --reference RHE it needs none)\n"
           "  --files-from LIST  also every file named in LIST, one name a line, for more files\n"
           "                     than a command line takes; '-' reads the names from standard\n"
           "                     input\n"
           "\n"
           "Numbers are written in the shortest form that reads back exactly, with '.'. The fit\n"
           "uses " +
           FitConstantsText() +
           ".\n"
           "Exit status: 0 when every curve gave N_D and V_d, 1 when any did not, 2 for a usage\n"
           "error, 3 when standard output did not take the whole CSV (a full disk).\n";
}

int RunFitCommand(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                  std::ostream& err, bool errIsTerminal) {
    Command command;
    if (const std::optional<int> status =
            ReadCommand([&] { return Parse(arguments, in); }, "fit", FitUsage, out, err, command)) {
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
