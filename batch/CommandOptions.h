#pragma once

// What the batch commands share in reading their arguments: the usage error, the numbers of
// the options, written with "." whatever the locale, the files they are given, and their exit
// statuses.

#include "analysis/measured/ColumnHeadings.h"
#include "analysis/measured/MeasuredData.h"
#include "platform/Exceptions.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

// A mistake in the command line: the message names the option and what it needs.
class UsageError : public Exception {
public:
    explicit UsageError(const std::string& message) : Exception(message) {}
};

// The exit statuses the commands share, apart from their own 1 (a curve gave no result): a
// command-line mistake, and standard output that did not take the whole CSV (a full disk).
inline constexpr int kUsageError = 2;
inline constexpr int kOutputError = 3;

// A finite number in the whole text; raises UsageError naming the option.
double NumberOption(const std::string& option, const std::string& text);

// A whole number in the whole text; raises UsageError naming the option.
int IntegerOption(const std::string& option, const std::string& text);

// The files a command is given, in the order given: names on the command line (every argument
// after "--" too, and "-") and the names listed in the file of each --files-from LIST, for more
// names than a command line takes. A list holds one name a line, as `find` writes them: a CR
// before the line end is dropped, empty lines are passed over, spaces belong to the name.
//   fit --permittivity 11.9 a.csv --files-from list.txt z.csv, list.txt "b.csv\r\n\nc d.csv"
//     -> a.csv, b.csv, c d.csv, z.csv
//   --files-from - -> the names on standard input
class FileArguments {
public:
    // Takes the argument at `index` (and the list name after --files-from) when it names files,
    // moving `index` to the last argument taken; false for any other option, which is then the
    // caller's. Raises UsageError for --files-from without a value.
    bool Take(const std::vector<std::string>& arguments, std::size_t& index);

    // Every name, the lists read as they come (standard input for "-"). Raises UsageError when a
    // list cannot be read and when there is no name at all ("no FILE given").
    std::vector<std::string> Names(std::istream& standardInput) const;

private:
    struct List {
        std::string name;
    };
    std::vector<std::variant<std::string, List>> given;
    bool namesOnly = false; // after "--"
};

// Reads an option's value, the argument after it; raises UsageError "--area-mm2 needs a value"
// when there is none.
using OptionValue = std::function<const std::string&()>;

// A command's own options: takes the option (reading its value when it has one) and returns
// true, or returns false for an option the command does not know.
using CommandOption = std::function<bool(const std::string& option, const OptionValue& value)>;

// The arguments of a command read in one pass: the files go to `files`, --help or -h is
// noted, every other option goes to `own`; one that `own` does not know raises UsageError
// "unknown option '--verbose'". Returns whether --help was given.
bool ReadArguments(const std::vector<std::string>& arguments, FileArguments& files,
                   const CommandOption& own);

// What a command read from its arguments: its own options, its files, whether --help was given.
template <typename Options> struct ParsedCommand {
    Options options;
    std::vector<std::string> files;
    bool help = false;
};

// Reads a command's arguments with `parse` (which raises UsageError) before the command runs. A
// usage error is said on `err` as "junction-cv fit: --permittivity is required" with the usage
// after it, and gives kUsageError; --help (the command's `help`) writes the usage to `out` and
// gives 0. Either way the command has nothing more to do; otherwise `command` holds what was read
// and there is no status.
template <typename Command, typename Parse>
std::optional<int> ReadCommand(const Parse& parse, const std::string& name, std::string (*usage)(),
                               std::ostream& out, std::ostream& err, Command& command) {
    try {
        command = parse();
    } catch (const UsageError& error) {
        err << "junction-cv " << name << ": " << error.Message() << "\n" << usage();
        return kUsageError;
    }
    if (command.help) {
        out << usage();
        return 0;
    }
    return std::nullopt;
}

// The device of fit and profile: --permittivity E (required) and --area-mm2 S.
struct DeviceOptions {
    std::optional<double> permittivity;
    std::optional<double> areaMm2;

    // Takes --permittivity and --area-mm2.
    bool Take(const std::string& option, const OptionValue& value);
    // Raises UsageError when E is missing or either is not positive.
    void Check() const;
};

// The unit of C of fit and profile: --unit F|uF|nF|pF (per device, whatever the header says)
// and --per-cm2.
struct CapacitanceOptions {
    std::optional<CapacitanceUnit> unit;
    bool perSquareCentimetre = false;

    // Takes --unit and --per-cm2; raises UsageError for a unit it does not know.
    bool Take(const std::string& option, const OptionValue& value);
};

// A file's scale of C (its header's) with the options over it: --unit U makes C U per device,
// --per-cm2 makes it per cm² of electrode.
//   header pF per device, --unit nF -> nF per device;  header F, --per-cm2 -> F per cm²
CapacitanceScale ScaleWithOptions(CapacitanceScale header, std::optional<CapacitanceUnit> unit,
                                  bool perSquareCentimetre);

// "q = 1.602176634e-19 C and eps0 = 8.8541878188e-12 F/m": the constants of the analysis, as
// the usage states them.
std::string FitConstantsText();

// The status of a command that wrote its CSV to `out`: `status` when everything written reached
// it, else kOutputError with a line on `err` (named after the command) that says so.
int StatusAfterOutput(std::ostream& out, std::ostream& err, const std::string& command, int status);
