#pragma once

#include "model/geo.hpp"

namespace sim::mapgen {

/// Expects of a map all that the rules rely on: cells, neighbours, landmasses and states.
void expect_sound_geography(const geo::Geography& geo);

} // namespace sim::mapgen
