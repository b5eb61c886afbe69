#pragma once

#include <string>
#include <string_view>

// Gives the named file exactly this content. An ordinary file is replaced atomically: the content
// goes to a temporary file beside it, which then takes its name, so a failure at any step leaves
// the old file as it was. A symbolic link stays a link: the file it points to is replaced. A new
// file gets the ordinary permissions (0666 less the umask), an existing one keeps its own. A
// character device (/dev/null, /dev/full) cannot be replaced and is written in place.
// Raises EFileOpenError when the file cannot be created or opened (an empty name, a folder, a
// missing folder, no right to write, a symbolic link loop, a pipe) and EFileWriteError when a
// write or the final rename fails (files/FileErrors.h); the error's reason says why. The name is
// UTF-8, as the window gives it. Every save and export of the program writes its file through here.
void ReplaceFileContent(const std::string& fileName, std::string_view content);
