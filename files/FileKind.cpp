#include "files/FileKind.h"

#include <filesystem>
#include <system_error>

namespace {

std::filesystem::file_status StatusOf(const std::string& fileName, std::error_code& error) {
    const std::filesystem::path path(std::u8string(fileName.begin(), fileName.end()));
    return std::filesystem::status(path, error);
}

} // namespace

FileKind KindOfFile(const std::string& fileName) {
    if (fileName.empty()) {
        return FileKind::Unusable;
    }
    std::error_code error;
    switch (StatusOf(fileName, error).type()) {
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

std::string WhyNotRegular(const std::string& fileName) {
    if (fileName.empty()) {
        return "ファイル名がありません";
    }
    std::error_code error;
    const std::filesystem::file_status status = StatusOf(fileName, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return "ファイルがありません";
    }
    if (error) {
        return error.message();
    }
    if (status.type() == std::filesystem::file_type::directory) {
        return "フォルダです";
    }
    return "通常のファイルではありません";
}
