#pragma once

#include "model/world.hpp"

namespace sim::population {

/// A day's births in every province.
void grow(world::WorldState& world);

/// A day's new manpower for every country, from the provinces it owns, occupied or not.
void conscript(world::WorldState& world);

} // namespace sim::population
