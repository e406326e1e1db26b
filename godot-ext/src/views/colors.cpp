#include "views/colors.hpp"

#include "support/numbers.hpp"

#include <algorithm>
#include <array>

namespace views {
namespace {

using sim::u32;
using sim::u8;

/// A three-stop scale: `low` at 0, `middle` at 1 and `high` at 2.
struct Scale {
    Color low;
    Color middle;
    Color high;

    /// Each channel rounds as (b − a) × u + a in 32-bit floats, then truncates.
    static Color between(Color a, Color b, float u) {
        Color color{};
        for (std::size_t channel = 0; channel < color.size(); ++channel) {
            const float from = a[channel];
            const float to = b[channel];
            color[channel] = sim::saturate<u8>(std::clamp((to - from) * u + from, 0.0F, 255.0F));
        }
        return color;
    }

    /// `s` below 1 lies between `low` and `middle`, the rest beyond `middle`.
    /// `s` from 0 to 1 lies between `low` and `middle`, from 1 to 2 between `middle` and `high`.
    Color at(float s) const {
        return s < 1.0F ? between(low, middle, s) : between(middle, high, s - 1);
    }
};

constexpr Scale HEAT{{255, 245, 200}, {240, 150, 60}, {140, 20, 30}};
constexpr Scale SUPPLY{{190, 50, 40}, {220, 190, 70}, {80, 170, 80}};

} // namespace

Color terrain_color(sim::geo::Terrain terrain) {
    using enum sim::geo::Terrain;
    switch (terrain) {
    case Ocean:
        return SEA_COLOR;
    case Plains:
        return {150, 180, 100};
    case Forest:
        return {60, 120, 60};
    case Hills:
        return {160, 140, 90};
    case Mountains:
        return {125, 115, 110};
    case Desert:
        return {220, 200, 140};
    case Marsh:
        return {90, 125, 105};
    case Tundra:
        return {200, 210, 215};
    }
    return SEA_COLOR;
}

Color state_color(sim::StateId state) {
    u32 h = state.value * 0x9E3779B9U;
    h ^= 0x5BD1E995U;
    h ^= h >> 15;
    h *= 0x2C1B3C6DU;
    h ^= h >> 13;
    Color color{};
    for (std::size_t channel = 0; channel < color.size(); ++channel) {
        color[channel] = static_cast<u8>(110 + ((h >> (8 * channel)) & 0xFFU) / 2);
    }
    return color;
}

Color supply_color(u16 permille) {
    const float x = static_cast<float>(std::min<u32>(permille, sim::PERMILLE)) / 1000.0F;
    return SUPPLY.at(2 * x);
}

Color ramp(float t) {
    return HEAT.at(2 * std::clamp(t, 0.0F, 1.0F));
}

} // namespace views
