#include "support/text.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace sim {

namespace {

/// How many bytes follow this first byte of a character, if it can begin one: 0x80 to 0xBF only
/// follow, 0xC0 and 0xC1 would begin overlong forms, and 0xF5 onwards values beyond U+10FFFF.
std::optional<std::size_t> bytes_after(unsigned char first) {
    if (first < 0x80) {
        return 0;
    }
    if (first < 0xC2 || first >= 0xF5) {
        return std::nullopt;
    }
    if (first < 0xE0) {
        return 1;
    }
    return first < 0xF0 ? 2 : 3;
}

/// Whether a first byte and the bytes after it form a character, in its shortest form.
bool is_character(std::string_view bytes) {
    // The least value of a character with 1, 2 or 3 bytes after its first.
    constexpr std::array<char32_t, 4> SMALLEST = {0, 0x80, 0x800, 0x1'0000};
    const std::size_t after = bytes.size() - 1;
    char32_t code = static_cast<unsigned char>(bytes[0]) & (after == 0 ? 0x7FU : 0x3FU >> after);
    for (const char next : bytes.substr(1)) {
        if ((static_cast<unsigned char>(next) & 0xC0U) != 0x80) {
            return false;
        }
        code = (code << 6) | (static_cast<unsigned char>(next) & 0x3FU);
    }
    return code >= SMALLEST.at(after) && code <= 0x10'FFFF && (code < 0xD800 || code > 0xDFFF);
}

} // namespace

bool is_utf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto after = bytes_after(static_cast<unsigned char>(text[at]));
        if (!after || text.size() - at <= *after || !is_character(text.substr(at, *after + 1))) {
            return false;
        }
        at += *after + 1;
    }
    return true;
}

bool is_blank(std::string_view text) {
    static constexpr auto WHITE_SPACE = std::to_array<std::string_view>(
        {"\t",     "\n",     "\v",     "\f",     "\r",     " ",      "\u0085", "\u00A0", "\u1680",
         "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
         "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"});
    while (!text.empty()) {
        const auto* const space = std::ranges::find_if(
            WHITE_SPACE, [&](std::string_view each) { return text.starts_with(each); });
        if (space == WHITE_SPACE.end()) {
            return false;
        }
        text.remove_prefix(space->size());
    }
    return true;
}

} // namespace sim
