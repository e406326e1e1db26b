#pragma once

// The engine keeps text as code points; the interface speaks UTF-8.

#include <string>
#include <string_view>

namespace host::detail {

using Text = std::u32string;

struct Decoded {
    Text text;
    /// False when a byte had to be replaced.
    bool well_formed = true;
};

/// Stops at a NUL, drops a leading byte-order mark and turns each byte that begins no valid
/// sequence into U+FFFD.
Decoded decode_utf8(std::string_view bytes);
std::string encode_utf8(const Text& text);

} // namespace host::detail
