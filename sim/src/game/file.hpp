#pragma once

// All that saving asks of the operating system. A platform implements it in one file.

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

namespace sim::file {

/// Hundreds of times a large save, and still little enough to hold in memory.
inline constexpr std::size_t MAX_SIZE = std::size_t{1} << 30;

/// A failure is a text for the player; one that the system reported ends in " (os error CODE)".
template <class T>
using Result = std::expected<T, std::string>;

// A path is UTF-8 on every system; where names are bytes, as on POSIX, it is taken as it is, and
// elsewhere one that is not UTF-8 is refused. On Windows, a name that the system takes for a
// device, such as NUL, CON or COM1, names the device in any folder, and a path with one in any of
// its parts, folder or file, is refused as no regular file. A name that ends in a space or a dot,
// which the system drops in some of its calls and not in others, is refused in any part as well.
// There, too, a file that another program holds for a moment, as virus scanners and folder syncs
// do, is waited for, up to 1.4 s each time that the hold stands in the way.

/// The bytes of a regular file. Anything else is refused: a pipe or a device may never end.
Result<std::string> read(const std::string& path);

/// Makes `bytes` the content of the regular file at `path`, creating it and its directories if
/// need be. Whenever this fails, or the process or the machine dies, the file is whole: either as
/// it was or as it was to become. A write-protected file is refused.
///
/// Symbolic links are followed, and the file keeps its permissions. On Windows, a link is followed
/// to a file that exists, and one that leads nowhere is replaced by the file; the file keeps its
/// attributes, hidden or system, and is given the security of a new file in its folder.
Result<void> replace(const std::string& path, std::string_view bytes);

} // namespace sim::file
