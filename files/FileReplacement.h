#pragma once

#include <string>
#include <string_view>

// Gives the named file exactly this content and keeps the rest of what the file was.
// - A new file is written under a scratch name beside it, which then takes its name, with the
//   ordinary permissions (0666 less the umask).
// - An existing ordinary file is replaced the same way, atomically, when the new file can be
//   given everything of the old: its owner, group and permission bits, and it has one link and
//   no extended attributes (ACLs, labels). Otherwise (other hard links, a file of another owner
//   that the saver may write, a writable file in a folder that takes no new file) it is written
//   in place: a backup copy of the old content is made first, beside it or else in the system's
//   temporary folder, the old content goes back from it when a write fails, and it is removed
//   at the end. Either way a failure leaves the old content; only when even the copy back fails
//   is the backup kept, and the reason names it.
// - A symbolic link stays a link: the file it points to is written (created when missing).
// - A character device (/dev/null, /dev/full) cannot be replaced and is written in place.
// Scratch names are hidden and cut to the folder's limit of a name, so a file whose name already
// has 255 bytes is saved as any other.
// Raises EFileOpenError when the file cannot be created or opened (an empty name, a folder, a
// missing folder, no right to write, a name too long, a symbolic link loop, a pipe, no right to
// read a file that has to be backed up) and EFileWriteError when a write or the final rename
// fails (files/FileErrors.h); the error's reason says why. The name is the bytes the system
// takes (UTF-8, as the window gives it). Every save and export of the program writes its file
// through here.
void ReplaceFileContent(const std::string& fileName, std::string_view content);
