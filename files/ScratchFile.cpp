#include "files/ScratchFile.h"

#include "files/FileErrors.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <utility>
#include <variant>

namespace {

constexpr int kNamesTried = 100;
constexpr long kUsualNameMax = 255;

std::string RandomPart() {
    static constexpr std::string_view kCharacters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
    std::string part(6, ' ');
    for (char& character : part) {
        character = kCharacters[pick(device)];
    }
    return part;
}

long NameMaxOf(const std::string& folder) {
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? limit : kUsualNameMax;
}

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The folder takes no new file: the answer of a save that may still write the file in place.
bool RefusesNewFiles(int error) {
    return error == EACCES || error == EPERM || error == EROFS || error == EDQUOT ||
           error == ENOSPC;
}

} // namespace

std::string ScratchName(std::string_view fileName, std::string_view randomPart,
                        std::string_view tag, long nameMax) {
    const std::size_t around = 3 + randomPart.size() + tag.size(); // "." name "." random "." tag
    std::size_t kept = fileName.size();
    if (static_cast<long>(kept + around) > nameMax) {
        kept = nameMax > static_cast<long>(around) ? static_cast<std::size_t>(nameMax) - around : 0;
        while (kept > 0 && IsContinuationByte(fileName[kept])) {
            --kept;
        }
    }
    std::string name = ".";
    name.append(fileName.substr(0, kept));
    name.append(".").append(randomPart).append(".").append(tag);
    return name;
}

std::variant<ScratchFile, int> ScratchFile::Make(const std::string& folder,
                                                 std::string_view fileName, std::string_view tag,
                                                 mode_t permissions) {
    const long nameMax = NameMaxOf(folder);
    for (int attempt = 0; attempt < kNamesTried; ++attempt) {
        std::string path = folder + "/" + ScratchName(fileName, RandomPart(), tag, nameMax);
        const int fd =
            ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, permissions);
        if (fd >= 0) {
            return ScratchFile(std::move(path), FileDescriptor(fd));
        }
        const int error = errno;
        if (error == EEXIST) {
            continue;
        }
        if (RefusesNewFiles(error)) {
            return error;
        }
        throw EFileOpenError(SystemReason(error));
    }
    throw EFileOpenError(SystemReason(EEXIST));
}

std::optional<ScratchFile> ScratchFile::TryCreate(const std::string& folder,
                                                  std::string_view fileName, std::string_view tag,
                                                  mode_t permissions) {
    std::variant<ScratchFile, int> made = Make(folder, fileName, tag, permissions);
    if (ScratchFile* file = std::get_if<ScratchFile>(&made)) {
        return std::move(*file);
    }
    return std::nullopt;
}

ScratchFile ScratchFile::Create(const std::string& folder, std::string_view fileName,
                                std::string_view tag, mode_t permissions) {
    std::variant<ScratchFile, int> made = Make(folder, fileName, tag, permissions);
    if (const int* refusal = std::get_if<int>(&made)) {
        throw EFileOpenError(SystemReason(*refusal));
    }
    return std::move(std::get<ScratchFile>(made));
}

ScratchFile::ScratchFile(std::string name, FileDescriptor descriptor)
    : path(std::move(name)), file(std::move(descriptor)) {}

ScratchFile::ScratchFile(ScratchFile&& other) noexcept
    : path(std::exchange(other.path, {})), file(std::move(other.file)) {}

ScratchFile::~ScratchFile() {
    if (!path.empty()) {
        ::unlink(path.c_str());
    }
}

void ScratchFile::RenameTo(const std::string& target) {
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        throw EFileWriteError(SystemReason(errno));
    }
    path.clear();
}
