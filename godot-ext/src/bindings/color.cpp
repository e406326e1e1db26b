/*
 * Has the engine check the text before parsing it, so a rejected text gives `nullopt`; both
 * methods are static, hence the null base.
 */
#include "bindings/color.hpp"

#include "bindings/engine.hpp"

#include <array>

namespace quorvel::bindings {

std::optional<Color> color_from_html(const String& text) {
    const std::array<const void*, 1> arguments{text.raw()};
    c::Flag valid = 0;
    engine().color_html_is_valid(nullptr, arguments.data(), &valid, 1);
    if (valid == 0) {
        return std::nullopt;
    }
    Color color;
    engine().color_html(nullptr, arguments.data(), &color, 1);
    return color;
}

} // namespace quorvel::bindings
