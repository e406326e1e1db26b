#pragma once

// The maps besides the default one whose figures the tests know.

#include "model/map_params.hpp"

namespace sim::reference_maps {

/// 200 × 100 cells; of seed 1936, 51 provinces, 7 states and 2 countries. Quick to generate.
inline constexpr mapgen::MapGenParams SMALL{
    .width = 200, .height = 100, .land_provinces = 40, .sea_provinces = 10, .countries = 4};

/// 4800 × 2400 cells; of seed 1936, 11,199 provinces and 203 countries.
inline constexpr mapgen::MapGenParams LARGE{.width = 4800,
                                            .height = 2400,
                                            .land_provinces = 10'000,
                                            .sea_provinces = 1'200,
                                            .countries = 200};

/// The small map of another seed.
constexpr mapgen::MapGenParams small(u64 seed) {
    mapgen::MapGenParams params = SMALL;
    params.seed = seed;
    return params;
}

} // namespace sim::reference_maps
