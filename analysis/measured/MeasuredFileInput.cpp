#include "analysis/measured/MeasuredFileInput.h"

#include "analysis/measured/MeasuredDataError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace {

std::string Megabytes(std::uintmax_t bytes) {
    return std::to_string((bytes + 512u * 1024u) / (1024u * 1024u)) + " MB";
}

} // namespace

std::string ReadMeasuredFileBytes(const std::filesystem::path& path) {
    const std::string name = path.string();
    const auto failure = [&](const std::string& why) {
        return EMeasuredDataError("ファイル「" + name + "」を読めません: " + why);
    };
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        throw failure(error && error != std::errc::no_such_file_or_directory
                          ? error.message()
                          : "ファイルがありません");
    }
    if (std::filesystem::is_directory(status)) {
        throw failure("フォルダです");
    }
    if (!std::filesystem::is_regular_file(status)) {
        throw failure("通常のファイルではありません");
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        throw failure(error.message());
    }
    if (size > kLargestMeasuredFile) {
        throw failure("大きすぎます (" + Megabytes(size) + "。測定データとして読めるのは " +
                      Megabytes(kLargestMeasuredFile) + " までです)");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw failure(std::strerror(errno));
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(size));
    if (file.bad() || static_cast<std::uintmax_t>(file.gcount()) != size) {
        throw failure("読み込みの途中で失敗しました");
    }
    // A file that grew while it was read is taken as far as its size said.
    return bytes;
}
