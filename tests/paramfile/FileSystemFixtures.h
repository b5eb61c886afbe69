#pragma once

// Places and conditions for the file tests: a fresh folder, a process without the right to
// ignore file permissions (the tests run as root in CI), and a limit on the size of written files.

#include <string>

// A new empty folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Root() const { return path_; }
    std::string Path(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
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
    unsigned savedEffective_ = 0;
};

// While it lives, no write may make a file larger than `bytes` (writes fail with EFBIG): a full
// disk for the files this process writes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long savedLimit_ = 0;
    void (*savedHandler_)(int) = nullptr;
};

std::string FileContent(const std::string& path);
void WriteFileContent(const std::string& path, const std::string& content);
unsigned PermissionBits(const std::string& path);
// The names in the folder, sorted and joined by spaces: shows a temporary file left behind.
std::string FolderListing(const std::string& folder);
