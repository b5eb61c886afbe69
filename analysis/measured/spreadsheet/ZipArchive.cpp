#include "analysis/measured/spreadsheet/ZipArchive.h"

#include "analysis/measured/spreadsheet/WorkbookError.h"

#include <zip.h>

#include <array>

namespace {

constexpr std::size_t kPiece = 64 * 1024;

std::string Megabytes(std::size_t bytes) {
    return std::to_string((bytes + 512 * 1024) / (1024 * 1024)) + " MB";
}

EWorkbookError Damaged(const std::string& why) {
    return EWorkbookError("ブック (zip) が壊れています: " + why);
}

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

void ZipArchive::Closer::operator()(zip* opened) const {
    zip_discard(opened);
}

ZipArchive::ZipArchive(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        const std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Damaged(why);
    }
    zip* opened = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (opened == nullptr) {
        zip_source_free(source);
        const std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Damaged(why);
    }
    zip_error_fini(&error);
    archive.reset(opened);
}

ZipArchive::~ZipArchive() = default;

bool ZipArchive::Has(const std::string& name) const {
    return zip_name_locate(archive.get(), name.c_str(), 0) >= 0;
}

void ZipArchive::ReadPieces(const std::string& name, std::size_t largest,
                            const std::function<void(std::string_view)>& piece) const {
    const zip_int64_t index = zip_name_locate(archive.get(), name.c_str(), 0);
    if (index < 0) {
        throw Damaged("「" + name + "」がありません");
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
        throw Damaged("「" + name + "」の大きさが読めません");
    }
    if (stat.size > largest) {
        throw EWorkbookError("ブックの「" + name + "」が大きすぎます (展開すると " +
                             Megabytes(stat.size) + "。読めるのは " + Megabytes(largest) +
                             " までです)");
    }
    const std::unique_ptr<zip_file_t, FileCloser> file(
        zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
    if (!file) {
        throw Damaged("「" + name + "」を開けません: " + zip_strerror(archive.get()));
    }
    std::array<char, kPiece> buffer;
    zip_uint64_t total = 0;
    while (true) {
        const zip_int64_t read = zip_fread(file.get(), buffer.data(), buffer.size());
        if (read < 0) {
            throw Damaged("「" + name + "」を展開できません: " + zip_file_strerror(file.get()));
        }
        if (read == 0) {
            break;
        }
        total += static_cast<zip_uint64_t>(read);
        // libzip stops at the declared size; the bound holds even if it did not.
        if (total > stat.size || total > largest) {
            throw Damaged("「" + name + "」が宣言された大きさを超えて展開されます");
        }
        piece(std::string_view(buffer.data(), static_cast<std::size_t>(read)));
    }
    if (total != stat.size) {
        throw Damaged("「" + name + "」が宣言された大きさより短いです");
    }
}

std::string ZipArchive::Read(const std::string& name, std::size_t largest) const {
    std::string data;
    ReadPieces(name, largest, [&data](std::string_view piece) { data.append(piece); });
    return data;
}
