#pragma once

#include <array>
#include <cstddef>
#include <expected>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <system_error>

namespace sim::content {

/// The one file that a pack must have: its manifest, `[scenario]` and `[rules]`.
inline constexpr std::string_view MANIFEST_FILE = "pack.toml";

/// The files that a pack may have, in the order in which they are merged.
inline constexpr auto PACK_FILES = std::to_array<std::string_view>(
    {MANIFEST_FILE, "resources.toml", "equipment.toml", "battalions.toml", "constructions.toml",
     "templates.toml", "terrain.toml", "deposits.toml", "eras.toml"});

inline constexpr std::size_t MAX_FILE_BYTES = std::size_t{16} << 20;

/// One content pack, as texts.
struct PackSource {
    /// File name to TOML text. Names that are not in `PACK_FILES` are ignored.
    std::map<std::string, std::string, std::less<>> files;

    /// Those of `PACK_FILES` that the folder, a path in UTF-8, has under just those names, whether
    /// or not its file system ignores case. It fails on a path that is not UTF-8 or holds a NUL, on
    /// a folder that cannot be listed, and on a file that is there but is no readable file, is
    /// larger than `MAX_FILE_BYTES` or is not UTF-8.
    static std::expected<PackSource, std::error_code> read_dir(std::string_view folder);
};

/// The base pack, which is built into the library.
PackSource base_source();

} // namespace sim::content
