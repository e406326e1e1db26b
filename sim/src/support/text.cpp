#include "support/text.hpp"

#include <algorithm>
#include <array>

namespace sim {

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
