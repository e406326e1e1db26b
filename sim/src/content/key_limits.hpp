#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sim::content {

/// Each segment of a dotted key is a level of tables, and trees are walked by recursion.
inline constexpr std::size_t MAX_KEY_SEGMENTS = 16;

/// toml++ searches a list of the tables that headers and dotted keys open, each time one is opened,
/// which takes quadratic time. Inline tables are not in that list. Nor does it cost anything to
/// repeat a file's first `[[header]]`, which heads the list: a file may have any number of entries.
inline constexpr std::size_t MAX_OPENED_TABLES = 50'000;

struct KeyExcess {
    std::size_t offset = 0; ///< of the `=` or `]` at its end
    std::string problem;
};

/// The first key or header of a TOML text that goes beyond the limits above. The text need not be
/// valid: the scan agrees with the parser up to the first mistake, where the parser stops.
std::optional<KeyExcess> find_key_excess(std::string_view text);

} // namespace sim::content
