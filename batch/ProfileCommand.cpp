#include "batch/ProfileCommand.h"

#include "batch/BatchProfile.h"
#include "batch/CommandOptions.h"

#include <istream>
#include <ostream>

namespace {

using Command = ParsedCommand<ProfileOptions>;

Command Parse(const std::vector<std::string>& arguments, std::istream& in) {
    Command command;
    FileArguments files;
    DeviceOptions device;
    CapacitanceOptions capacitance;
    int& window = command.options.window;
    command.help =
        ReadArguments(arguments, files, [&](const std::string& option, const OptionValue& value) {
            if (option == "--window") {
                window = IntegerOption(option, value());
                return true;
            }
            return device.Take(option, value) || capacitance.Take(option, value);
        });
    if (command.help) {
        return command;
    }
    device.Check();
    if (!IsProfileWindow(window)) {
        throw UsageError("--window takes an odd number of points from " +
                         std::to_string(kSmallestProfileWindow) + " to " +
                         std::to_string(kLargestProfileWindow) + ", not " + std::to_string(window));
    }
    command.files = files.Names(in);
    command.options.relativePermittivity = *device.permittivity;
    command.options.areaMm2 = device.areaMm2;
    command.options.unit = capacitance.unit;
    command.options.perSquareCentimetre = capacitance.perSquareCentimetre;
    return command;
}

} // namespace

std::string ProfileUsage() {
    return "Usage: junction-cv profile --permittivity E [--area-mm2 S] [--window K]\n"
           "                           [--unit F|uF|nF|pF] [--per-cm2] [FILE...]\n"
           "                           [--files-from LIST]\n"
           "\n"
           "Writes the apparent doping profile N_CV(W) of every curve of every measured C-V file\n"
           "as CSV to standard output, one row per point:\n"
           "  " +
           std::string(kProfileHeader) +
           "\n"
           "N_CV = -2 / (q eps0 eps_r S^2 d(1/C^2)/dV) at the depth W = eps0 eps_r S / C, the\n"
           "slope from a straight line through the K points centred on each point; the ends\n"
           "where the window does not fit are left out, and N_CV is empty where 1/C^2 does not\n"
           "fall.\n"
           "\n"
           "  --permittivity E   relative permittivity of the semiconductor (required)\n"
           "  --area-mm2 S       electrode area in mm^2; else the file's metadata\n"
           "  --window K         points of the local fit, odd, 3 to 21 (default 5)\n"
           "  --unit U           C is in U (F, uF, nF, pF) per device, whatever the header says\n"
           "  --per-cm2          C is per cm^2 of electrode\n"
           "  --files-from LIST  also every file named in LIST, one name a line, for more files\n"
           "                     than a command line takes; '-' reads the names from standard\n"
           "                     input\n"
           "\n"
           "Numbers are written in the shortest form that reads back exactly, with '.'. It uses\n" +
           FitConstantsText() +
           ".\n"
           "Exit status: 0 when every curve gave its profile, 1 when any did not or a W or N_CV\n"
           "was no finite positive number (left empty; the reason goes to standard error, with\n"
           "the warnings about the data), 2 for a usage error, 3 when standard output did not\n"
           "take the whole CSV (a full disk).\n";
}

int RunProfileCommand(const std::vector<std::string>& arguments, std::istream& in,
                      std::ostream& out, std::ostream& err) {
    Command command;
    if (const std::optional<int> status = ReadCommand([&] { return Parse(arguments, in); },
                                                      "profile", ProfileUsage, out, err, command)) {
        return *status;
    }
    bool allProfiled = true;
    out << kProfileHeader << "\n";
    for (const std::string& file : command.files) {
        if (!out) {
            break; // nothing more can reach standard output
        }
        const FileProfiles profiles = ProfileMeasuredFile(file, command.options, out);
        for (const std::string& failure : profiles.failures) {
            err << "junction-cv profile: " << failure << "\n";
        }
        for (const std::string& warning : profiles.warnings) {
            err << "junction-cv profile: " << warning << "\n";
        }
        allProfiled = allProfiled && profiles.failures.empty();
    }
    return StatusAfterOutput(out, err, "profile", allProfiled ? 0 : 1);
}
