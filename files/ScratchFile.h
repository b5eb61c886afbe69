#pragma once

// The files a save makes for a moment: the new content beside the file before it takes the
// file's name, and the copy of the old content while a file is written in place.

#include "files/FileDescriptor.h"

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <variant>

// A hidden name made of the file's name, a random part and a tag, no longer than nameMax bytes
// (the folder's limit): the file's name is cut to fit, never inside a UTF-8 character.
//   ScratchName("params.txt", "Ab12Cd", "tmp", 255) -> ".params.txt.Ab12Cd.tmp"
//   ScratchName(255 × "a", "Ab12Cd", "tmp", 255) -> "." + 243 × "a" + ".Ab12Cd.tmp" (255 bytes)
//   ScratchName("a" + 84 × "あ", "Ab12Cd", "bak", 255) -> ".a" + 80 × "あ" + ".Ab12Cd.bak"
//       (253 bytes: a whole 81st "あ" would make 256)
//   ScratchName("", "Ab12Cd", "tmp", 255) -> "..Ab12Cd.tmp"
std::string ScratchName(std::string_view fileName, std::string_view randomPart,
                        std::string_view tag, long nameMax);

// A new file of a free scratch name in the folder, created for reading and writing with the
// permissions given (less the umask), and removed with the object unless it was renamed.
class ScratchFile {
public:
    // Nothing when the folder takes no new file (no right to write it, a read-only medium);
    // raises EFileOpenError when the name cannot be made for another reason.
    static std::optional<ScratchFile> TryCreate(const std::string& folder,
                                                std::string_view fileName, std::string_view tag,
                                                mode_t permissions);
    // The same, but a folder that takes no new file raises EFileOpenError too.
    static ScratchFile Create(const std::string& folder, std::string_view fileName,
                              std::string_view tag, mode_t permissions);

    ScratchFile(ScratchFile&& other) noexcept;
    ScratchFile& operator=(ScratchFile&&) = delete;
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile();

    FileDescriptor& File() { return file; }
    const std::string& Path() const { return path; }
    // Gives it the target's name, which it replaces; raises EFileWriteError when it cannot.
    void RenameTo(const std::string& target);
    // The file stays where it is when the object goes.
    void Keep() { path.clear(); }

private:
    ScratchFile(std::string name, FileDescriptor descriptor);
    // The file, or the errno value of a folder that takes no new file.
    static std::variant<ScratchFile, int> Make(const std::string& folder, std::string_view fileName,
                                               std::string_view tag, mode_t permissions);

    std::string path; // empty once it was renamed or is to be kept
    FileDescriptor file;
};
