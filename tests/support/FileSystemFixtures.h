#pragma once

// Places and conditions for the tests that touch real files: a fresh folder, a process without
// the right to ignore file permissions (the tests run as root in CI), a child process that acts
// as an ordinary user, and a limit on the size of written files.

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstddef>
#include <functional>
#include <string>

// A new empty folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Root() const { return root; }
    std::string Path(const std::string& name) const { return root + "/" + name; }

private:
    std::string root;
};

// While it lives, file permissions hold for this thread even when it runs as root: it drops the
// capabilities that override them and gives them back at the end.
class FilePermissionsEnforced {
public:
    FilePermissionsEnforced();
    ~FilePermissionsEnforced();
    FilePermissionsEnforced(const FilePermissionsEnforced&) = delete;
    FilePermissionsEnforced& operator=(const FilePermissionsEnforced&) = delete;

private:
    unsigned savedEffective = 0;
};

// Whether RunAsNobody can work: only root may become another user.
bool CanActAsNobody();
// Runs the work in a child process as the user and group nobody, without supplementary groups
// or capabilities, as an ordinary user runs the program. Gives the child's exit status: 0 when
// the work returned, 1 when it raised (its message then goes to standard error).
int RunAsNobody(const std::function<void()>& work);
uid_t NobodyUser();
gid_t NobodyGroup();

// While it lives, no file of the process may grow beyond `bytes`: a write past it fails with
// EFBIG, as on a medium that is full, and the signal the kernel sends with it is ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previousLimit{};
    struct sigaction previousAction {};
};

// The whole content of the file, "" when it cannot be read.
std::string FileContent(const std::string& path);
// Replaces the file's content; raises an Exception when it cannot.
void WriteFileContent(const std::string& path, const std::string& content);
unsigned PermissionBits(const std::string& path);
// stat of the name, its links followed; raises an Exception when there is nothing.
struct stat StatusOf(const std::string& path);
// The names in the folder, sorted and joined by spaces: shows a temporary file left behind.
std::string FolderListing(const std::string& folder);
