#include "batch/SessionCommands.h"

#include "analysis/AnalysisSession.h"
#include "analysis/measured/MeasuredFileInput.h"
#include "analysis/session/SessionError.h"
#include "analysis/session/SessionFile.h"
#include "analysis/session/SessionFileInput.h"
#include "batch/CommandOptions.h"
#include "batch/FitCommand.h"
#include "files/FileErrors.h"
#include "files/FileReplacement.h"

#include <algorithm>
#include <filesystem>
#include <istream>
#include <ostream>

namespace {

// The session file's name from "--session FILE"; UsageError for anything else but --help.
struct SessionFitLine {
    std::string file;
    bool help = false;
};

SessionFitLine ReadSessionFitLine(const std::vector<std::string>& arguments) {
    SessionFitLine line;
    if (std::find_if(arguments.begin(), arguments.end(), [](const std::string& argument) {
            return argument == "--help" || argument == "-h";
        }) != arguments.end()) {
        line.help = true;
        return line;
    }
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == "--session" && index + 1 < arguments.size() && line.file.empty()) {
            line.file = arguments[++index];
        } else if (argument == "--session") {
            throw UsageError(index + 1 < arguments.size() ? "--session is given twice"
                                                          : "--session needs a value");
        } else {
            throw UsageError("--session takes the curves and settings of the session: no '" +
                             argument + "' beside it");
        }
    }
    return line;
}

void WriteSessionFile(const std::string& name, const std::string& text) {
    try {
        ReplaceFileContent(name, text);
    } catch (const EFileError& failure) {
        throw ESessionError("cannot write '" + name + "': " + failure.Reason());
    }
}

} // namespace

bool IsSessionFit(const std::vector<std::string>& arguments) {
    const auto end = std::find(arguments.begin(), arguments.end(), "--");
    return std::find(arguments.begin(), end, "--session") != end;
}

int RunSessionFit(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    SessionFitLine line;
    if (const std::optional<int> status = ReadCommand([&] { return ReadSessionFitLine(arguments); },
                                                      "fit", FitUsage, out, err, line)) {
        return *status;
    }
    AnalysisSession session;
    try {
        session.Restore(ReadSessionFile(line.file));
    } catch (const Exception& failure) {
        // The CSV stays a CSV: its header, and no row.
        out << kCurveResultHeader << "\n";
        err << "junction-cv fit: " << failure.Message() << "\n";
        return StatusAfterOutput(out, err, "fit", 1);
    }
    session.AnalysePending();
    const std::vector<ResultRow> rows = session.ShownResults({});
    out << ResultsCsv(rows);
    const bool allFitted = std::all_of(rows.begin(), rows.end(),
                                       [](const ResultRow& row) { return row.values.Fitted(); });
    return StatusAfterOutput(out, err, "fit", allFitted ? 0 : 1);
}

namespace {

// `session`'s own option, -o FILE, taken out before fit's options are read.
struct SessionLine {
    std::vector<std::string> fitArguments;
    std::string output;
};

SessionLine SplitOutput(const std::vector<std::string>& arguments) {
    SessionLine line;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        if (arguments[index] == "--") {
            line.fitArguments.insert(line.fitArguments.end(), arguments.begin() + index,
                                     arguments.end());
            break;
        }
        if (arguments[index] == "-o" || arguments[index] == "--output") {
            if (index + 1 == arguments.size()) {
                throw UsageError(arguments[index] + " needs a value");
            }
            line.output = arguments[++index];
        } else {
            line.fitArguments.push_back(arguments[index]);
        }
    }
    return line;
}

struct SessionCommandLine {
    ParsedCommand<BatchOptions> fit;
    std::string output;
    bool help = false;
};

SessionCommandLine ReadSessionLine(const std::vector<std::string>& arguments, std::istream& in) {
    SessionLine split = SplitOutput(arguments);
    SessionCommandLine line{ReadFitArguments(split.fitArguments, in), split.output, false};
    line.help = line.fit.help;
    if (line.help) {
        return line;
    }
    if (line.output.empty()) {
        throw UsageError("-o SESSION.json is required");
    }
    if (line.fit.options.reference || line.fit.options.ph) {
        throw UsageError("--reference and --ph are for fit alone: a session keeps no reference "
                         "electrode");
    }
    return line;
}

// An import as the window would take it from the import dialog with the options' values.
void TakeOptions(MeasuredImport& import, const BatchOptions& options) {
    import.units.capacitance =
        ScaleWithOptions(import.units.capacitance, options.unit, options.perSquareCentimetre);
    if (options.areaMm2) {
        import.areaMm2 = options.areaMm2;
    }
    import.convention = options.convention;
    import.polarity = options.polarity;
}

} // namespace

int RunSessionCommand(const std::vector<std::string>& arguments, std::istream& in,
                      std::ostream& out, std::ostream& err) {
    SessionCommandLine line;
    if (const std::optional<int> status =
            ReadCommand([&] { return ReadSessionLine(arguments, in); }, "session", SessionUsage,
                        out, err, line)) {
        return *status;
    }
    const BatchOptions& options = line.fit.options;
    AnalysisSession session;
    session.SetConstants({options.relativePermittivity, options.areaMm2.value_or(0.0)});
    // As the window adds several files: each table (a text, a workbook's sheet) on its own, all
    // of them at once, so that their colours follow T or f together.
    std::vector<MeasuredImport> imports;
    std::vector<ImportOrigin> origins;
    std::vector<std::string> names; // the file (and sheet) of each import, for its failure
    bool allRead = true;
    for (const std::string& file : line.fit.files) {
        try {
            ReadMeasuredFile(file, [&](std::string_view bytes) {
                const ImportOrigin origin{
                    std::filesystem::absolute(file).lexically_normal().string(),
                    SourceFingerprintOf(bytes)};
                std::vector<MeasuredImport> read;
                try {
                    read = ReadImports(bytes, std::filesystem::path(file).filename().string());
                } catch (const Exception& failure) {
                    err << "junction-cv session: " << file << ": " << failure.Message() << "\n";
                    allRead = false;
                }
                for (MeasuredImport& import : read) {
                    TakeOptions(import, options);
                    names.push_back(file + (import.sheet.empty() ? "" : " " + import.sheet));
                    imports.push_back(std::move(import));
                    origins.push_back(origin);
                }
            });
        } catch (const Exception& failure) { // the file itself: the message names it
            err << "junction-cv session: " << failure.Message() << "\n";
            allRead = false;
        }
    }
    const std::vector<std::string> refused = session.AddEach(imports, origins);
    for (std::size_t index = 0; index < refused.size(); ++index) {
        if (!refused[index].empty()) {
            err << "junction-cv session: " << names[index] << ": " << refused[index] << "\n";
            allRead = false;
        }
    }
    session.SetCommonRule({options.range});
    try {
        WriteSessionFile(line.output, WriteSession(session.Saved()));
    } catch (const Exception& failure) {
        err << "junction-cv session: " << failure.Message() << "\n";
        return 1;
    }
    return allRead ? 0 : 1;
}

std::string SessionUsage() {
    return "Usage: junction-cv session --permittivity E [--area-mm2 S]\n"
           "                           [--range LOW:HIGH | --auto] [--unit F|uF|nF|pF] "
           "[--per-cm2]\n"
           "                           [FILE...] [--files-from LIST] -o SESSION.json\n"
           "\n"
           "Writes the analysis session that importing the files in the window with these\n"
           "settings and saving it would write; the window opens it with 解析を開く, and\n"
           "'junction-cv fit --session' and 'junction-cv report --session' read it. The options\n"
           "are those of 'junction-cv fit'; --area-mm2 stands for every file's area.\n"
           "\n"
           "Exit status: 0 when every file was read, 1 when any was not (named on standard\n"
           "error; the session holds the others) or the session could not be written, 2 for a\n"
           "usage error.\n";
}
