#pragma once

// The program's own libraries, loaded only when what they hold is wanted (the window, the
// workbook readers), so that the answers and the commands start without them. They lie in one
// folder at one place relative to the program file, the same in the build tree, under
// `cmake --install` and in the package, found from the program's own file (/proc/self/exe, links
// followed), never from the current folder or the environment:
//   /usr/bin/junction-cv, "junction-cv-window.so"  -> /usr/lib/junction-cv/junction-cv-window.so
//   /home/a/build/bin/junction-cv, same            ->
//   /home/a/build/lib/junction-cv/junction-cv-window.so

#include "platform/Exceptions.h"

#include <string>

// A library that cannot be found or loaded, or lacks the function asked for; the message is the
// loader's, with the file: "/usr/lib/junction-cv/junction-cv-window.so: cannot open shared
// object file: No such file or directory", "…: undefined symbol: RunWindowProgram".
class ProgramLibraryError : public Exception {
public:
    explicit ProgramLibraryError(const std::string& why) : Exception(why) {}
};

// The function of that name in the program's library of that file name. The library's functions,
// and those of the libraries it brings (Qt's), are bound as they are first called, as they were
// when the window was part of the program; the build links each library with --no-undefined
// against the libraries that the package depends on. The library stays loaded until the program
// ends.
void* ProgramLibraryFunction(const std::string& file, const char* name);
