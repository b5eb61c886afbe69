#include "batch/CommandOptions.h"

#include "analysis/fit/MottSchottky.h"
#include "platform/DecimalTexts.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>

double NumberOption(const std::string& option, const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range && end == text.data() + text.size()) {
        const std::size_t mark = text.find_first_of("eE");
        const bool small =
            mark != std::string::npos && mark + 1 < text.size() && text[mark + 1] == '-';
        throw UsageError(option + " '" + text + "' is " +
                         (small ? "too close to zero" : "too large") +
                         " for a double-precision number (" +
                         (small ? "about 4.9e-324" : "about 1.8e308") + " is the limit)");
    }
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        throw UsageError(option + " needs a number written with '.', not '" + text + "'");
    }
    return value;
}

int IntegerOption(const std::string& option, const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        throw UsageError(option + " needs a whole number, not '" + text + "'");
    }
    return value;
}

namespace {

void AddListedNames(std::istream& list, const std::string& listName,
                    std::vector<std::string>& names) {
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            names.push_back(std::move(line));
        }
    }
    if (list.bad()) {
        throw UsageError("--files-from cannot read '" + listName + "'");
    }
}

} // namespace

bool FileArguments::Take(const std::vector<std::string>& arguments, std::size_t& index) {
    const std::string& argument = arguments[index];
    if (namesOnly || argument.empty() || argument[0] != '-' || argument == "-") {
        given.emplace_back(argument);
    } else if (argument == "--") {
        namesOnly = true;
    } else if (argument == "--files-from") {
        if (index + 1 >= arguments.size()) {
            throw UsageError(argument + " needs a value");
        }
        given.emplace_back(List{arguments[++index]});
    } else {
        return false;
    }
    return true;
}

std::vector<std::string> FileArguments::Names(std::istream& standardInput) const {
    std::vector<std::string> names;
    for (const auto& entry : given) {
        if (const std::string* name = std::get_if<std::string>(&entry)) {
            names.push_back(*name);
            continue;
        }
        const std::string& listName = std::get<List>(entry).name;
        if (listName == "-") {
            AddListedNames(standardInput, "-", names);
            continue;
        }
        errno = 0;
        std::ifstream list(listName, std::ios::binary);
        if (!list.is_open()) {
            const int error = errno;
            throw UsageError("--files-from cannot open '" + listName +
                             "': " + (error != 0 ? std::strerror(error) : "unknown reason"));
        }
        AddListedNames(list, listName, names);
    }
    if (names.empty()) {
        throw UsageError("no FILE given");
    }
    return names;
}

bool ReadArguments(const std::vector<std::string>& arguments, FileArguments& files,
                   const CommandOption& own) {
    bool help = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        if (files.Take(arguments, index)) {
            continue;
        }
        const std::string& argument = arguments[index];
        const OptionValue value = [&]() -> const std::string& {
            if (index + 1 >= arguments.size()) {
                throw UsageError(argument + " needs a value");
            }
            return arguments[++index];
        };
        if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (!own(argument, value)) {
            throw UsageError("unknown option '" + argument + "'");
        }
    }
    return help;
}

bool DeviceOptions::Take(const std::string& option, const OptionValue& value) {
    if (option == "--permittivity") {
        permittivity = NumberOption(option, value());
    } else if (option == "--area-mm2") {
        areaMm2 = NumberOption(option, value());
    } else {
        return false;
    }
    return true;
}

void DeviceOptions::Check() const {
    if (!permittivity) {
        throw UsageError("--permittivity is required");
    }
    if (!(*permittivity > 0.0)) {
        throw UsageError("--permittivity must be positive");
    }
    if (areaMm2 && !(*areaMm2 > 0.0)) {
        throw UsageError("--area-mm2 must be positive");
    }
}

std::string FitConstantsText() {
    return "q = " + ShortestText(kElementaryCharge) +
           " C and eps0 = " + ShortestText(kVacuumPermittivity) + " F/m";
}

int StatusAfterOutput(std::ostream& out, std::ostream& err, const std::string& command,
                      int status) {
    out.flush();
    if (!out) {
        err << "junction-cv " << command
            << ": the CSV could not be written to standard output; it is incomplete\n";
        return kOutputError;
    }
    return status;
}

bool CapacitanceOptions::Take(const std::string& option, const OptionValue& value) {
    if (option == "--per-cm2") {
        perSquareCentimetre = true;
        return true;
    }
    if (option != "--unit") {
        return false;
    }
    const std::string& text = value();
    if (text == "F") {
        unit = CapacitanceUnit::Farad;
    } else if (text == "uF" || text == "µF") {
        unit = CapacitanceUnit::Microfarad;
    } else if (text == "nF") {
        unit = CapacitanceUnit::Nanofarad;
    } else if (text == "pF") {
        unit = CapacitanceUnit::Picofarad;
    } else {
        throw UsageError("--unit takes F, uF, nF or pF, not '" + text + "'");
    }
    return true;
}

CapacitanceScale ScaleWithOptions(CapacitanceScale header, std::optional<CapacitanceUnit> unit,
                                  bool perSquareCentimetre) {
    if (unit) {
        header.unit = *unit;
        header.basis = CapacitanceBasis::PerDevice;
    }
    if (perSquareCentimetre) {
        header.basis = CapacitanceBasis::PerSquareCentimetre;
    }
    return header;
}
