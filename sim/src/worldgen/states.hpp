#pragma once

#include "model/geo.hpp"
#include "support/rng.hpp"
#include "worldgen/provinces.hpp"

namespace sim::mapgen {

/// Gives every land province its landmass, numbered by their lowest provinces, and counts them.
u32 number_landmasses(Provinces& provinces);

/// Divides each of the `landmasses` into states, still without names, and tells the provinces.
IdList<StateId, geo::StateGeo> build_states(Provinces& provinces, u32 landmasses, rng::Rng& rng);

} // namespace sim::mapgen
