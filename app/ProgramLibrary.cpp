#include "app/ProgramLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace {

std::string ProgramLibraryPath(const std::string& file) {
    std::error_code failure;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure) {
        throw ProgramLibraryError(
            "the program's own file is unknown (/proc/self/exe: " + failure.message() + ")");
    }
    // The link names the file itself, so ".." after its folder is that folder's parent.
    return (program.parent_path() / JCV_LIBRARY_DIR_FROM_PROGRAM / file)
        .lexically_normal()
        .string();
}

} // namespace

void* ProgramLibraryFunction(const std::string& file, const char* name) {
    // RTLD_NOW would bind every function of Qt's libraries too before the window starts (3.2 M
    // instructions, about 1 % of a start, by callgrind).
    void* library = dlopen(ProgramLibraryPath(file).c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
        throw ProgramLibraryError(dlerror());
    }
    void* function = dlsym(library, name);
    if (function == nullptr) {
        throw ProgramLibraryError(dlerror());
    }
    return function;
}
