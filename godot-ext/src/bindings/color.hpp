#pragma once

#include "bindings/plain.hpp"
#include "bindings/string.hpp"

#include <optional>

namespace quorvel::bindings {

/// The colour of an HTML colour text (an optional `#`, then 3, 4, 6 or 8 hexadecimal digits), as
/// the engine reads it; none for a text that the engine does not accept.
std::optional<Color> color_from_html(const String& text);

} // namespace quorvel::bindings
