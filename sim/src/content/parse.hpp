#pragma once

#include "content/error.hpp"
#include "content/value.hpp"

#include <string_view>

namespace sim::content {

/// The top-level table of a TOML text, or a `Parse` error with the label `file`. Any bytes at all
/// are safe to pass, and every key and text of the result is valid UTF-8.
Loaded<Table> parse(std::string_view file, std::string_view text);

} // namespace sim::content
