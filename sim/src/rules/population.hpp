#pragma once

#include "model/world.hpp"

namespace sim::population {

/// A country's hold on the land it owns.
struct Hold {
    u64 owned_population = 0;
    u64 held_population = 0;
    bool invaded = false; ///< another country controls some of it
};

/// The hold of every country, on the land as it is now.
using Holds = IdList<CountryId, Hold>;
Holds survey_holds(const world::WorldState& world);

/// A day's births in every province.
void grow(world::WorldState& world);

/// The same as `grow` and then `survey_holds`, in one pass over the land.
Holds grow_and_survey(world::WorldState& world);

/// A day's new manpower for every country, from the provinces it owns, occupied or not.
void conscript(world::WorldState& world);

/// The same, with `holds` the survey of the world's land as it is now.
void conscript(world::WorldState& world, const Holds& holds);

} // namespace sim::population
