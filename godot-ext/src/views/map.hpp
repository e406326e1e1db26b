#pragma once

// The whole map as images, and what lies under a cell.

#include "model/geo.hpp"
#include "views/image.hpp"

namespace views {

using sim::i64;

/// Each cell's province identifier as a float, exact below 2^24.
Image province_map_image(const sim::geo::Geography& geo);

/// Each cell's elevation byte: water 0 to 127, land 128 to 255.
Image elevation_image(const sim::geo::Geography& geo);

/// The province identifier of cell (x, y), or −1 for any point outside the map.
i64 province_at(const sim::geo::Geography& geo, i64 x, i64 y);

} // namespace views
