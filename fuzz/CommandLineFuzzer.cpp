// The command lines of "junction-cv fit" and "junction-cv profile": the bytes split at NUL into
// arguments, the first naming the command ("profile", else fit). Names are kept inside a folder
// of this process's own that holds a measured file "a" and an unreadable "b" ('/' becomes '_';
// a list of names from standard input is an empty one). The commands must not crash, and:
//   - the exit status is 0, 1 or 2; with 2 nothing went to standard output and standard error
//     holds the command's name, the reason and the usage;
//   - --help writes the usage and exits with 0;
//   - otherwise the output is CSV under the command's header, every record with its fields.

#include "analysis/results/CurveResult.h"
#include "batch/BatchProfile.h"
#include "batch/FitCommand.h"
#include "batch/ProfileCommand.h"
#include "fuzz/CsvRecords.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The folder, made once and entered, removed at exit.
struct ScratchFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("jcv-fuzz-arguments-" + std::to_string(getpid()));
    ScratchFolder() {
        std::filesystem::create_directories(path);
        std::ofstream(path / "a") << "Area (mm2): 1\nV,C (pF)\n-3,91.8\n-2.5,97.4\n-2,104.1\n"
                                     "-1.5,112.3\n-1,122.6\n-0.5,136.2\n0,155.1\n";
        std::ofstream(path / "b") << "\x89PNG\r\n\x1a\n";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// Inside the folder while a command runs; libFuzzer reads its corpus by relative names between.
struct InFolder {
    std::filesystem::path before = std::filesystem::current_path();
    explicit InFolder(const std::filesystem::path& folder) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(before); }
};

std::vector<std::string> Arguments(std::string_view bytes) {
    std::vector<std::string> arguments;
    std::string argument;
    for (const char character : bytes) {
        if (character == '\0') {
            arguments.push_back(argument);
            argument.clear();
        } else {
            argument += character == '/' ? '_' : character;
        }
    }
    arguments.push_back(argument);
    return arguments;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder folder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments = Arguments(bytes);
    const bool profile = arguments.front() == "profile";
    arguments.erase(arguments.begin());
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    int status = 0;
    {
        const InFolder inside(folder.path);
        status = profile ? RunProfileCommand(arguments, in, out, err)
                         : RunFitCommand(arguments, in, out, err, false);
    }
    const std::string name = profile ? "junction-cv profile: " : "junction-cv fit: ";
    const std::string usage = profile ? ProfileUsage() : FitUsage();
    if (status < 0 || status > 2) {
        Mismatch("an exit status other than 0, 1 or 2", bytes, std::to_string(status), "0–2");
    }
    if (status == 2) {
        if (!out.str().empty() || !err.str().starts_with(name) || !err.str().ends_with(usage)) {
            Mismatch("a usage error not said as one", bytes, err.str(), name + "… usage");
        }
        return 0;
    }
    if (out.str() == usage) {
        if (status != 0) {
            Mismatch("--help with an exit status", bytes, std::to_string(status), "0");
        }
        return 0;
    }
    const std::string header(profile ? kProfileHeader : kCurveResultHeader);
    const auto records = CsvRecords(out.str());
    if (!records || records->empty() || out.str().substr(0, out.str().find('\n')) != header) {
        Mismatch("the output is no CSV under the header", bytes, out.str(), header);
    }
    for (const CsvRecord& record : *records) {
        if (record.size() != records->front().size()) {
            Mismatch("a row without the header's fields", bytes, out.str(), header);
        }
    }
    return 0;
}
