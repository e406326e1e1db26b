#pragma once

#include "support/numbers.hpp"

namespace sim::mapgen {

/// All that a map depends on: a save stores these instead of the map. The initial values are those
/// of the default game.
struct MapGenParams {
    u64 seed = 1936;
    u32 width = 1600;         ///< cells
    u32 height = 800;         ///< cells
    float land_ratio = 0.42F; ///< wanted share of land cells
    // Targets, not guarantees.
    u32 land_provinces = 1100;
    u32 sea_provinces = 140;
    u32 countries = 22;

    friend bool operator==(const MapGenParams&, const MapGenParams&) = default;
};

} // namespace sim::mapgen
