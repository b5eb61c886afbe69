#include "analysis/measured/MeasuredFileInput.h"

#include "analysis/measured/FileMapping.h"
#include "analysis/measured/MeasuredDataError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace {

// Below this a read costs less than a mapping.
constexpr std::uintmax_t kSmallestMappedFile = 1024u * 1024u;

std::string Megabytes(std::uintmax_t bytes) {
    return std::to_string((bytes + 512u * 1024u) / (1024u * 1024u)) + " MB";
}

class Descriptor {
public:
    explicit Descriptor(int opened) : descriptor(opened) {}
    ~Descriptor() {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return descriptor; }

private:
    int descriptor;
};

// Every failure names the file as given.
struct FileFailure {
    std::string name;

    EMeasuredDataError operator()(const std::string& why) const {
        return EMeasuredDataError("ファイル「" + name + "」を読めません: " + why);
    }
};

// The size the file states, when it is a regular file small enough to be a measurement.
std::uintmax_t CheckedSize(const std::filesystem::path& path, const FileFailure& failure) {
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
    return size;
}

// Gives `use` the mapped bytes and returns true; false, having used nothing, when the system
// cannot map the file.
bool UseMapping(int descriptor, std::uintmax_t size,
                const std::function<void(std::string_view bytes)>& use,
                const FileFailure& failure) {
    const FileMapping mapping(descriptor, static_cast<std::size_t>(size));
    if (!mapping.Mapped()) {
        return false;
    }
    const auto shrank = [&] {
        return failure("読み込みの途中でファイルが短くなりました (ほかのプログラムが"
                       "書き換えています)");
    };
    try {
        use(mapping.View());
    } catch (...) {
        if (mapping.Shrank()) {
            throw shrank();
        }
        throw;
    }
    if (mapping.Shrank()) {
        throw shrank();
    }
    return true;
}

// Read to the end, not to the size: files of /proc and some devices say 0 and hold more.
std::string ReadToEnd(int descriptor, std::uintmax_t size, const FileFailure& failure) {
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t length = 0;
    char chunk[64 * 1024];
    while (true) {
        char* const into = length < bytes.size() ? bytes.data() + length : chunk;
        const std::size_t room = length < bytes.size() ? bytes.size() - length : sizeof chunk;
        const ssize_t got = read(descriptor, into, room);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw failure("読み込みの途中で失敗しました");
        }
        if (got == 0) {
            break;
        }
        if (into == chunk) {
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
        length += static_cast<std::size_t>(got);
        if (length > kLargestMeasuredFile) {
            throw failure("大きすぎます (" + Megabytes(kLargestMeasuredFile) +
                          " を超えます。測定データとして読めるのは " +
                          Megabytes(kLargestMeasuredFile) + " までです)");
        }
    }
    bytes.resize(length);
    return bytes;
}

} // namespace

void ReadMeasuredFile(const std::filesystem::path& path,
                      const std::function<void(std::string_view bytes)>& use) {
    const FileFailure failure{path.string()};
    const std::uintmax_t size = CheckedSize(path, failure);
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        throw failure(std::strerror(errno));
    }
    if (size >= kSmallestMappedFile && UseMapping(file.Get(), size, use, failure)) {
        return;
    }
    use(ReadToEnd(file.Get(), size, failure));
}

std::string ReadMeasuredFileBytes(const std::filesystem::path& path) {
    std::string bytes;
    ReadMeasuredFile(path, [&bytes](std::string_view read) { bytes.assign(read); });
    return bytes;
}
