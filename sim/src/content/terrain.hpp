#pragma once

#include "json/fields.hpp"
#include "support/numbers.hpp"

namespace sim::geo {

/// The map generator fixes the classes of terrain; content gives their effects.
enum class Terrain : u8 { Ocean, Plains, Forest, Hills, Mountains, Desert, Marsh, Tundra };

inline constexpr std::size_t TERRAIN_COUNT = 8;

} // namespace sim::geo

template <>
inline constexpr auto sim::json::value_names<sim::geo::Terrain> =
    names("Ocean", "Plains", "Forest", "Hills", "Mountains", "Desert", "Marsh", "Tundra");
