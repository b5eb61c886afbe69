#pragma once

// The window's library, loaded only when a window is wanted, so that the answers and the
// commands without a window start without Qt. It lies at one place relative to the program file,
// the same in the build tree, under `cmake --install` and in the package, and is found from the
// program's own file (/proc/self/exe, links followed), never from the current folder or the
// environment:
//   /usr/bin/junction-cv          -> /usr/lib/junction-cv/junction-cv-window.so
//   /home/a/build/bin/junction-cv -> /home/a/build/lib/junction-cv/junction-cv-window.so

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
