#include "files/FileReplacement.h"

#include "files/FileDescriptor.h"
#include "files/FileErrors.h"
#include "files/FileKind.h"
#include "files/ScratchFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr int kMostLinksFollowed = 40; // the system's own limit
constexpr mode_t kNewFilePermissions = 0666;
constexpr mode_t kPrivatePermissions = 0600;

// The file the name leads to with every symbolic link followed, also when it is still missing
// (the target of a dangling link): a link stays a link and its target is written.
std::filesystem::path LinkTarget(const std::string& fileName) {
    std::filesystem::path path(fileName);
    for (int hop = 0; hop < kMostLinksFollowed; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            return path;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error) {
            throw EFileOpenError(error.message());
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    throw EFileOpenError(SystemReason(ELOOP));
}

std::string FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path().string() : std::string(".");
}

std::string TemporaryFolderForBackups() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : folder.string();
}

// Opening for writing without truncating is the check of the user's right to write the file.
// A name that became a pipe since it was looked at must not block the save.
FileDescriptor OpenForWriting(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.IsOpen()) {
        throw EFileOpenError(SystemReason(errno));
    }
    if (!S_ISREG(file.Status().st_mode)) {
        throw EFileOpenError("通常のファイルではありません");
    }
    return file;
}

// ACLs, security labels and the user's own attributes would not pass to a new file.
bool HasExtendedAttributes(const FileDescriptor& file) {
    return ::flistxattr(file.Get(), nullptr, 0) > 0;
}

// The new file takes the old one's owner, group and permission bits; false when the saver may
// not give them (an ordinary user cannot give a file away, nor a group of which they are no
// member, and the system drops a set-group-ID bit it may not set).
bool TakeOwnerAndPermissions(FileDescriptor& file, const struct stat& old) {
    const struct stat created = file.Status();
    if ((created.st_uid != old.st_uid || created.st_gid != old.st_gid) &&
        ::fchown(file.Get(), old.st_uid, old.st_gid) != 0) {
        return false;
    }
    if (::fchmod(file.Get(), old.st_mode & 07777) != 0) {
        return false;
    }
    const struct stat given = file.Status();
    return given.st_uid == old.st_uid && given.st_gid == old.st_gid &&
           (given.st_mode & 07777) == (old.st_mode & 07777);
}

void WriteAndRename(ScratchFile& replacement, std::string_view content,
                    const std::filesystem::path& target) {
    replacement.File().Write(content);
    replacement.File().Sync();
    replacement.File().Close();
    replacement.RenameTo(target.string());
}

// A copy of the old content, kept until the file holds the new one: beside the file, or in the
// temporary folder when the file's folder takes no new file. Only its owner may read it.
ScratchFile BackupCopy(const std::filesystem::path& target) {
    const FileDescriptor old(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!old.IsOpen()) {
        throw EFileOpenError(SystemReason(errno));
    }
    const std::string name = target.filename().string();
    std::optional<ScratchFile> backup =
        ScratchFile::TryCreate(FolderOf(target), name, "bak", kPrivatePermissions);
    if (!backup) {
        backup.emplace(
            ScratchFile::Create(TemporaryFolderForBackups(), name, "bak", kPrivatePermissions));
    }
    backup->File().CopyFrom(old);
    backup->File().Sync();
    return std::move(*backup);
}

// After a failed write in place the old content goes back; if even that fails, the backup stays
// and the reason names it.
[[noreturn]] void RestoreFromBackup(FileDescriptor& file, ScratchFile& backup,
                                    const EFileWriteError& failure) {
    try {
        file.CopyFrom(backup.File());
        file.Truncate(backup.File().Status().st_size);
        file.Sync();
    } catch (const EFileWriteError&) {
        const std::string kept = backup.Path();
        backup.Keep();
        throw EFileWriteError(failure.Reason() + " (元の内容は " + kept + " にあります)");
    }
    throw failure;
}

void WriteInPlace(FileDescriptor& file, std::string_view content,
                  const std::filesystem::path& target) {
    ScratchFile backup = BackupCopy(target);
    try {
        file.WriteAt(content, 0);
        file.Truncate(static_cast<off_t>(content.size()));
        file.Sync();
    } catch (const EFileWriteError& failure) {
        RestoreFromBackup(file, backup, failure);
    }
}

// Renaming a new file over the old one is atomic, but it keeps the file only when nothing else
// holds on to the old one: a single link, an owner and group the saver can give the new file,
// no extended attributes, and a folder that takes the new file.
void ReplaceRegularFile(const std::filesystem::path& target, std::string_view content) {
    FileDescriptor file = OpenForWriting(target.string());
    const struct stat old = file.Status();
    if (old.st_nlink == 1 && !HasExtendedAttributes(file)) {
        std::optional<ScratchFile> replacement = ScratchFile::TryCreate(
            FolderOf(target), target.filename().string(), "tmp", kPrivatePermissions);
        if (replacement && TakeOwnerAndPermissions(replacement->File(), old)) {
            WriteAndRename(*replacement, content, target);
            return;
        }
    }
    WriteInPlace(file, content, target);
}

void CreateFile(const std::filesystem::path& target, std::string_view content) {
    ScratchFile created = ScratchFile::Create(FolderOf(target), target.filename().string(), "tmp",
                                              kNewFilePermissions);
    WriteAndRename(created, content, target);
}

void WriteDevice(const std::string& fileName, std::string_view content) {
    FileDescriptor device(::open(fileName.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (!device.IsOpen()) {
        throw EFileOpenError(SystemReason(errno));
    }
    device.Write(content);
}

} // namespace

void ReplaceFileContent(const std::string& fileName, std::string_view content) {
    switch (KindOfFile(fileName)) {
    case FileKind::Missing:
        CreateFile(LinkTarget(fileName), content);
        return;
    case FileKind::Regular:
        ReplaceRegularFile(LinkTarget(fileName), content);
        return;
    case FileKind::CharacterDevice:
        WriteDevice(fileName, content);
        return;
    case FileKind::Unusable:
        throw EFileOpenError(WhyNotRegular(fileName));
    }
}
