#include "content/pack_source.hpp"

#include "support/text.hpp"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>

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

/// The names in a folder, as they are written. A file system that ignores case would find
/// "Terrain.toml" when asked for "terrain.toml", and a pack would not read alike on every system.
std::expected<std::set<std::string, std::less<>>, std::error_code>
names_in(const std::filesystem::path& folder) {
    std::set<std::string, std::less<>> names;
    if (std::error_code ignored; !std::filesystem::is_directory(folder, ignored)) {
        return names;
    }
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::u8string name = entry->path().filename().u8string();
        names.emplace(name.begin(), name.end());
    }
    if (error) {
        return std::unexpected(error);
    }
    return names;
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
    const auto names = names_in(root);
    if (!names) {
        return std::unexpected(names.error());
    }
    PackSource source;
    for (const std::string_view name : PACK_FILES) {
        if (!names->contains(name)) {
            continue;
        }
        auto text = read_text(root / name);
        if (!text) {
            return std::unexpected(text.error());
        }
        source.files.emplace(name, std::move(*text));
    }
    return source;
}

} // namespace sim::content
