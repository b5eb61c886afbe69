#include "app/WindowLibrary.h"

#include "app/ProgramLibrary.h"
#include "app/WindowEntry.h"

int RunWindowLibrary(int argc, char* argv[]) {
    WindowEntry entry = nullptr;
    try {
        entry = reinterpret_cast<WindowEntry>(
            ProgramLibraryFunction("junction-cv-window.so", kWindowEntryName));
    } catch (const ProgramLibraryError& failure) {
        throw WindowLibraryError(failure.Message());
    }
    return entry(argc, argv);
}
