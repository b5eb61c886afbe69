#include "app/WindowLibrary.h"

#include "app/ProgramLibrary.h"
#include "app/WindowEntry.h"

#include <string>
#include <vector>

namespace {

WindowEntry EntryNamed(const char* name, const std::string& what) {
    try {
        return reinterpret_cast<WindowEntry>(ProgramLibraryFunction("junction-cv-window.so", name));
    } catch (const ProgramLibraryError& failure) {
        throw WindowLibraryError(failure.Message(), what);
    }
}

} // namespace

int RunWindowLibrary(int argc, char* argv[]) {
    return EntryNamed(kWindowEntryName, "open the window")(argc, argv);
}

int RunReportLibrary(const std::vector<std::string>& arguments) {
    const WindowEntry entry = EntryNamed(kReportEntryName, "write the report");
    std::vector<std::string> texts = arguments;
    std::vector<char*> argv;
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    return entry(static_cast<int>(texts.size()), argv.data());
}
