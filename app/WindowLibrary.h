#pragma once

// The window's library (junction-cv-window.so beside the program, app/ProgramLibrary.h), loaded
// only when a window is wanted, so that the answers and the commands without a window start
// without Qt.

#include "platform/Exceptions.h"

#include <string>
#include <vector>

// The library cannot be found, loaded or lacks its entry; the message names the file and why:
// "cannot open the window: /usr/lib/junction-cv/junction-cv-window.so: cannot open shared object
// file: No such file or directory".
class WindowLibraryError : public Exception {
public:
    explicit WindowLibraryError(const std::string& why, const std::string& what = "open the window")
        : Exception("cannot " + what + ": " + why) {}
};

// Loads the library and runs its entry with main's command line; returns its exit status. The
// library stays loaded until the program ends.
int RunWindowLibrary(int argc, char* argv[]);

// The same for the command "report" with its arguments (after the word), which draws with Qt
// but opens no window; the error says "cannot write the report: …".
int RunReportLibrary(const std::vector<std::string>& arguments);
