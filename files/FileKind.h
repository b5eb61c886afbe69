#pragma once

#include <string>

// What a file name names, its symbolic links followed.
enum class FileKind {
    Missing,         // nothing there yet: a writer may create it
    Regular,         // an ordinary file
    CharacterDevice, // such as /dev/null or /dev/full: written in place, never read
    Unusable,        // a folder, a pipe, a socket, a block device, a symbolic link loop, a
                     // name that cannot be looked up
};

// The name is UTF-8, as the window gives it.
FileKind KindOfFile(const std::string& fileName);

// Why a name is not an ordinary file, in words for the user:
//   "" -> "ファイル名がありません"          a folder -> "フォルダです"
//   a missing name -> "ファイルがありません"  a pipe, a socket, a device ->
//   "通常のファイルではありません" a symbolic link loop, a folder that may not be searched -> what
//   the system says
//     ("Too many levels of symbolic links", "Permission denied")
std::string WhyNotRegular(const std::string& fileName);
