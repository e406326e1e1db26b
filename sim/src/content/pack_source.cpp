#include "content/pack_source.hpp"

#include "support/text.hpp"

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace sim::content {
namespace {

std::expected<std::string, std::error_code> read_text(const std::filesystem::path& path) {
    // Only a regular file has a size, so this also keeps us from waiting on a pipe or a device.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return std::unexpected(error);
    }
    if (size > MAX_FILE_BYTES) {
        return std::unexpected(std::make_error_code(std::errc::file_too_large));
    }

    std::string text(size, '\0');
    errno = 0;
    if (!std::ifstream(path, std::ios::binary).read(text.data(), std::ssize(text))) {
        return std::unexpected(std::error_code(errno != 0 ? errno : EIO, std::generic_category()));
    }
    if (!is_utf8(text)) {
        return std::unexpected(std::make_error_code(std::errc::illegal_byte_sequence));
    }
    return text;
}

} // namespace

std::expected<PackSource, std::error_code> PackSource::read_dir(std::string_view folder) {
    if (folder.contains('\0')) { // the system would take it for the end, and read another folder
        return std::unexpected(std::make_error_code(std::errc::invalid_argument));
    }
    if (!is_utf8(folder)) {
        return std::unexpected(std::make_error_code(std::errc::illegal_byte_sequence));
    }
    // A path of char8_t is read as UTF-8 on every system; one of char, in the code page on some.
    const std::filesystem::path root(std::u8string(folder.begin(), folder.end()));
    PackSource source;
    for (const std::string_view name : PACK_FILES) {
        const std::filesystem::path path = root / name;
        if (std::error_code ignored; !std::filesystem::exists(path, ignored)) {
            continue;
        }
        auto text = read_text(path);
        if (!text) {
            return std::unexpected(text.error());
        }
        source.files.emplace(name, std::move(*text));
    }
    return source;
}

} // namespace sim::content
