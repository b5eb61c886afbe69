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
    // Read to the end, not to the size: files of /proc and some devices say 0 and hold more.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    char chunk[64 * 1024];
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(file.gcount()));
        if (bytes.size() > kLargestMeasuredFile) {
            throw failure("大きすぎます (" + Megabytes(kLargestMeasuredFile) +
                          " を超えます。測定データとして読めるのは " +
                          Megabytes(kLargestMeasuredFile) + " までです)");
        }
    }
    if (file.bad()) {
        throw failure("読み込みの途中で失敗しました");
    }
    return bytes;
}
