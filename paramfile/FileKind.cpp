#include "paramfile/FileKind.h"

#include <filesystem>
#include <system_error>

FileKind KindOfFile(const std::string& fileName) {
    if (fileName.empty()) {
        return FileKind::Unusable;
    }
    const std::filesystem::path path(std::u8string(fileName.begin(), fileName.end()));
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    switch (status.type()) {
    case std::filesystem::file_type::not_found:
        return FileKind::Missing;
    case std::filesystem::file_type::regular:
        return FileKind::Regular;
    case std::filesystem::file_type::character:
        return FileKind::CharacterDevice;
    default:
        return FileKind::Unusable;
    }
}
