#pragma once

#include "model/geo.hpp"

namespace sim::mapgen {

/// Expects of a map all that the rules rely on: cells, neighbours, landmasses and states.
void expect_sound_geography(const geo::Geography& geo);

/// The FNV-1a hash of the province map, as little-endian 32-bit numbers: the same on every system.
u64 province_map_hash(const geo::Geography& geo);

} // namespace sim::mapgen
