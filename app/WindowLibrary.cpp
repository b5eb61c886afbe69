#include "app/WindowLibrary.h"

#include "app/WindowEntry.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string WindowLibraryPath() {
    std::error_code failure;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure) {
        throw WindowLibraryError(
            "the program's own file is unknown (/proc/self/exe: " + failure.message() + ")");
    }
    // The link names the file itself, so ".." after its folder is that folder's parent.
    return (program.parent_path() / JCV_WINDOW_LIBRARY_FROM_PROGRAM).lexically_normal().string();
}

} // namespace

int RunWindowLibrary(int argc, char* argv[]) {
    // Every symbol is bound now, so that a library that does not fit fails here with its reason
    // rather than later in the window.
    void* library = dlopen(WindowLibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        throw WindowLibraryError(dlerror());
    }
    void* entry = dlsym(library, kWindowEntryName);
    if (entry == nullptr) {
        throw WindowLibraryError(dlerror());
    }
    return reinterpret_cast<WindowEntry>(entry)(argc, argv);
}
