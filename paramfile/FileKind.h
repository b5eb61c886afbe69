#pragma once

#include <string>

// What a file name names, its symbolic links followed.
enum class FileKind {
    Missing,         // nothing there yet: Save may create it
    Regular,         // an ordinary file
    CharacterDevice, // such as /dev/null or /dev/full: written in place, never read
    Unusable,        // a folder, a pipe, a socket, a block device, a symbolic link loop, a
                     // name that cannot be looked up
};

// The name is UTF-8, as the window gives it.
FileKind KindOfFile(const std::string& fileName);
