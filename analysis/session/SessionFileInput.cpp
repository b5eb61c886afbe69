#include "analysis/session/SessionFileInput.h"

#include "analysis/session/SessionError.h"
#include "analysis/session/SessionFile.h"

#include <fstream>
#include <system_error>

namespace {

std::string Bytes(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw ESessionError("フォルダです");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ESessionError(std::filesystem::exists(path, error) ? "読めません"
                                                                 : "ファイルがありません");
    }
    std::string bytes;
    char chunk[64 * 1024];
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(file.gcount()));
        if (bytes.size() > kSessionBounds.bytes) {
            throw ESessionError("大きすぎます (" + std::to_string(kSessionBounds.bytes) +
                                " バイトまで)");
        }
    }
    if (file.bad()) {
        throw ESessionError("読み込みの途中で失敗しました");
    }
    return bytes;
}

} // namespace

SessionData ReadSessionFile(const std::filesystem::path& path) {
    try {
        return ReadSession(Bytes(path));
    } catch (const ESessionError& failure) {
        throw ESessionError("解析ファイル「" + path.string() +
                            "」を開けません: " + failure.Message());
    }
}
