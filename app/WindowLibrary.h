#pragma once

// The window's library (junction-cv-window.so beside the program, app/ProgramLibrary.h), loaded
// only when a window is wanted, so that the answers and the commands without a window start
// without Qt.

#include "platform/Exceptions.h"

// The library cannot be found, loaded or lacks its entry; the message names the file and why:
// "cannot open the window: /usr/lib/junction-cv/junction-cv-window.so: cannot open shared object
// file: No such file or directory".
class WindowLibraryError : public Exception {
public:
    explicit WindowLibraryError(const std::string& why)
        : Exception("cannot open the window: " + why) {}
};

// Loads the library and runs its entry with main's command line; returns its exit status. The
// library stays loaded until the program ends.
int RunWindowLibrary(int argc, char* argv[]);
