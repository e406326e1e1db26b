#pragma once

#include <concepts>
#include <functional>
#include <ranges>
#include <string>
#include <string_view>

namespace sim {

/// Texts, characters and integers, one after the other.
template <class... Pieces>
std::string concat(const Pieces&... pieces) {
    std::string text;
    const auto append = [&text]<class Piece>(const Piece& piece) {
        if constexpr (std::integral<Piece> && !std::same_as<Piece, char>) {
            text += std::to_string(piece);
        } else {
            text += piece;
        }
    };
    (append(pieces), ...);
    return text;
}

/// The text of each item, with `separator` between them.
template <std::ranges::input_range Items, class ToText = std::identity>
std::string join(const Items& items, std::string_view separator, ToText to_text = {}) {
    std::string text;
    std::string_view before;
    for (const auto& item : items) {
        text += before;
        text += std::invoke(to_text, item);
        before = separator;
    }
    return text;
}

/// Whether a text is UTF-8: every sequence complete and in its shortest form, and no surrogate or
/// value beyond U+10FFFF.
bool is_utf8(std::string_view text);

/// Whether a UTF-8 text holds nothing but Unicode white space.
bool is_blank(std::string_view text);

} // namespace sim
