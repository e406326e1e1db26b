#pragma once

// The map modes: one colour and one data pixel per province, indexed by province identifier.

#include "model/geo.hpp"
#include "model/world.hpp"
#include "views/colors.hpp"
#include "views/image.hpp"

#include <optional>
#include <vector>

namespace views {

using sim::i64;

enum class MapMode : u8 { Political, States, Terrain, Population, Industry, Supply };

/// A number outside 0 to 5 draws the political map.
MapMode map_mode(i64 number);

/// Per-province images are this many pixels wide; province i sits at (i mod 1024, i div 1024).
inline constexpr u32 INFO_IMAGE_WIDTH = 1024;

/// One colour per province, in identifier order. Only the supply mode looks at the player: it
/// shows the supply of the player's land, or of all controlled land when nobody plays.
std::vector<Color> province_colors(const sim::geo::Geography& geo,
                                   const sim::world::WorldState& world, MapMode mode,
                                   std::optional<sim::CountryId> player);

struct InfoImages {
    Image colors; ///< RGBA8: the mode's colour of each province, opaque; zero past the last one
    /// RGBAF: owner + 1, state + 1, flags (1 land, 2 selected, 4 occupied, the last only in the
    /// political mode), and the occupier's colour packed as R + 256 G + 65536 B.
    Image data;
};

/// `selected` is compared with every province identifier, so a negative one selects none.
InfoImages info_images(const sim::geo::Geography& geo, const sim::world::WorldState& world,
                       MapMode mode, i64 selected, std::optional<sim::CountryId> player);

} // namespace views
